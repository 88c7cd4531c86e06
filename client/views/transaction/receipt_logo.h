#pragma once

// The picture in the receipt's header: the shop's logo as the server serves it, or our own logo
// when the shop has none, the server does not give it, or what it gives is not a picture.

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

#include <optional>

class AppSettings;
struct AppContext;

// The logo's address: the server's root (scheme, host and port, without any path of the base
// address) followed by the logo's path, with exactly one slash between them.
QString receiptLogoUrl(const AppSettings &settings, const QString &logoPath);

// Our own logo, "assets/images/Logo_tamsel_pro_trans.png" of the resources.
QImage applicationLogo();

// The shop's logo fetched with a plain GET (no session headers); our own logo when logoPath is
// absent or empty, or when the answer is not a 200 carrying a picture.
QCoro::Task<QImage> fetchReceiptLogo(AppContext &context, std::optional<QString> logoPath);
