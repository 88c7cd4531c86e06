/*
 * Builds a lowercase ASCII slug from a name. Letters are decomposed and their combining accents
 * dropped, and each run of other characters becomes one dash.
 */
#include "domain/slug.h"

#include <QString>

namespace tamsel
{

std::string slugify(const std::string &name)
{
    // Decomposing separates accents from their letters; the accents are then dropped.
    const QString decomposed
        = QString::fromStdString(name).normalized(QString::NormalizationForm_D);
    std::string slug;
    bool pendingDash = false;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            // A dash is written only before the next kept character and never at the start, so "
            // Été!" gives "ete".
            if (pendingDash && !slug.empty())
                slug += '-';
            pendingDash = false;
            slug += static_cast<char>(u);
        } else {
            pendingDash = true;
        }
    }
    // A name with no ASCII letter or digit left yields "article".
    return slug.empty() ? std::string("article") : slug;
}

} // namespace tamsel
