#pragma once

// URL-friendly names ("Savon de Marseille 400 g" → "savon-de-marseille-400-g"), used for the
// shop's public page and as the products' slug.

#include <string>

namespace tamsel
{

std::string slugify(const std::string &name);

} // namespace tamsel
