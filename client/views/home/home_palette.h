#pragma once

// The colours of the home screen that no other screen uses: the navy header and the accents of
// its stat cards and menu tiles. The colours shared by every screen are in views/app_colors.h.

#include <QColor>

namespace HomePalette
{

inline const QColor page { 0xF5, 0xF6, 0xFA }; // the very light grey behind the page
inline const QColor navyTop { 0x0B, 0x1F, 0x3A }; // the header's gradient, top to bottom
inline const QColor navyBottom { 0x1B, 0x3A, 0x6B };
inline const QColor navy { 0x1E, 0x3A, 0x8A };
inline const QColor indigo { 0x81, 0x8C, 0xF8 };
inline const QColor pink { 0xF4, 0x72, 0xB6 };
inline const QColor green { 0x34, 0xD3, 0x99 };
inline const QColor darkOrange { 0xEA, 0x58, 0x0C };
inline const QColor darkestOrange { 0xC2, 0x41, 0x0C };
inline const QColor lightBlue { 0x0E, 0xA5, 0xE9 };
inline const QColor blue { 0x25, 0x63, 0xEB };
inline const QColor brown { 0x92, 0x40, 0x0E };
inline const QColor darkRed { 0xB9, 0x1C, 0x1C };
inline const QColor badge { 0xF9, 0x73, 0x16 }; // the cart's orange badge

} // namespace HomePalette
