#pragma once

// Product pictures for the demonstration shop, drawn by the program itself (no file, no font):
// a gradient in the category's colour with a simple shape that differs from product to product.

#include <QColor>

#include <string>

namespace tamsel
{

// PNG bytes of a 320 × 320 picture.
std::string drawProductPicture(const QColor &categoryColour, int shape, int variant);

} // namespace tamsel
