#pragma once

// The WhatsApp addresses that open a conversation with the support, with a prepared text. The
// login screen tries the short link, then the API link; the home screen only the short link.

#include <QString>
#include <QUrl>

class AppSettings;

// https://<short host>/<support phone>?text=<text>
QUrl whatsAppShortLink(const AppSettings &settings, const QString &text);
// https://<API host>/send?phone=<support phone>&text=<text>
QUrl whatsAppApiLink(const AppSettings &settings, const QString &text);
