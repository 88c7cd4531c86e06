#pragma once

// The colours of the catalogue grids (the products screen and the sale screen) that the shared
// palette (views/app_colors.h) does not carry: the teal of the search icon, of the "Produit"
// button and of the stock discs, the pink of the search's clear cross, the orange of the loading
// rings and of the cart discs, and the greys of the picture boxes.

#include <QColor>

namespace CatalogueColors
{

inline const QColor teal { 0x00, 0x96, 0x88 };
inline const QColor pink { 0xE9, 0x1E, 0x63 };
inline const QColor orange { 0xFF, 0x98, 0x00 };
// The empty picture box, and the darker box that stands in while a picture loads.
inline const QColor pictureBox { 0xEE, 0xEE, 0xEE };
inline const QColor pictureLoading { 0xE0, 0xE0, 0xE0 };
inline const QColor pictureError { 0x9E, 0x9E, 0x9E };

} // namespace CatalogueColors
