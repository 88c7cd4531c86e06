#pragma once

// The colours that carry meaning across the screens. The style sheet (assets/style.qss) uses the
// same values; keep the two in step.

#include <QColor>
#include <QString>

namespace AppColors
{

// Primary actions, success, the splash screen's background.
inline const QColor brandGreen { 0x16, 0xA3, 0x4A };
// Sales and purchases, wherever a transaction's kind is shown.
inline const QColor sales { 0x05, 0x96, 0x69 };
inline const QColor purchases { 0xFF, 0x4A, 0x73 };
// Warnings and refusals.
inline const QColor amber { 0xD9, 0x77, 0x06 };
// Errors and stock outages.
inline const QColor red { 0xDC, 0x26, 0x26 };
// Icons of menu rows and links.
inline const QColor blue { 0x1E, 0x88, 0xE5 };

inline const QColor textDark { 0x0F, 0x17, 0x2A };
inline const QColor textGrey { 0x6B, 0x72, 0x80 };
inline const QColor chevronGrey { 0x9C, 0xA3, 0xAF };
inline const QColor borderGrey { 0xD1, 0xD5, 0xDB };
// The fill of form fields.
inline const QColor fieldFill { 0xEE, 0xEE, 0xEE };

// Notice bar pairs: success is green text on black, failure red text on black, warnings amber.
inline const QColor noticeBlack { 0x00, 0x00, 0x00 };
inline const QColor noticeGreen { 0x4A, 0xDE, 0x80 };
inline const QColor noticeRed { 0xF8, 0x71, 0x71 };
inline const QColor noticeAmber { 0xFB, 0xBF, 0x24 };

// The colour with an alpha of 0 to 255, as a style sheet writes it: "rgba(r, g, b, alpha)".
inline QString styleRgba(const QColor &colour, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

} // namespace AppColors
