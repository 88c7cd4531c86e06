/*
 * Builds the application's look in three steps: it registers the bundled font faces, derives a
 * colour scheme from one seed colour by taking HSL tones of its hue, maps that scheme onto the
 * palette roles, and loads the style sheet from the resources. applyAppTheme runs these in that
 * order and sets the style sheet last. A face or sheet that cannot be loaded only logs a warning.
 */
#include "views/app_theme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace
{

// A tone of the seed's hue, 0 (black) to 100 (white), with the given share of its saturation:
// the tonal palettes of Material 3, approximated in HSL.
QColor tone(const QColor &seed, int toneValue, qreal saturationShare)
{
    // Example: tone 40 with share 1.0 keeps the seed's hue and saturation at lightness 0.40; tone
    // 100 gives white whatever the hue.
    const QColor hsl = seed.toHsl();
    const qreal saturation = hsl.hslSaturationF() * saturationShare;
    return QColor::fromHslF(hsl.hslHueF(), saturation, toneValue / 100.0).toRgb();
}

} // namespace

ColourScheme colourSchemeFromSeed(const QColor &seed)
{
    ColourScheme scheme;
    // The primary roles keep the full saturation; the neutral roles below keep 8 to 35% of it, so
    // surfaces are nearly grey with a hint of the seed.
    scheme.primary = tone(seed, 40, 1.0);
    scheme.onPrimary = tone(seed, 100, 1.0);
    scheme.primaryContainer = tone(seed, 90, 1.0);
    scheme.onPrimaryContainer = tone(seed, 10, 1.0);
    scheme.secondary = tone(seed, 40, 0.35);
    scheme.surface = tone(seed, 99, 0.15);
    scheme.surfaceVariant = tone(seed, 92, 0.12);
    scheme.onSurface = tone(seed, 10, 0.08);
    scheme.onSurfaceVariant = tone(seed, 30, 0.1);
    scheme.outline = tone(seed, 50, 0.08);
    // Error is not derived from the seed: every scheme gets the same red.
    scheme.error = QColor(0xB3, 0x26, 0x1E);
    return scheme;
}

QPalette paletteFor(const ColourScheme &scheme)
{
    QPalette palette;
    palette.setColor(QPalette::Window, scheme.surface);
    palette.setColor(QPalette::WindowText, scheme.onSurface);
    // Base, the fill of text entries and lists, is plain white rather than the tinted surface.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, scheme.surfaceVariant);
    palette.setColor(QPalette::Text, scheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, scheme.onSurfaceVariant);
    palette.setColor(QPalette::Button, scheme.surfaceVariant);
    palette.setColor(QPalette::ButtonText, scheme.primary);
    palette.setColor(QPalette::BrightText, scheme.onPrimary);
    palette.setColor(QPalette::Highlight, scheme.primary);
    palette.setColor(QPalette::HighlightedText, scheme.onPrimary);
    palette.setColor(QPalette::Link, scheme.primary);
    palette.setColor(QPalette::LinkVisited, scheme.secondary);
    palette.setColor(QPalette::ToolTipBase, scheme.onSurface);
    palette.setColor(QPalette::ToolTipText, scheme.surface);
    palette.setColor(QPalette::Light, scheme.surface);
    palette.setColor(QPalette::Midlight, scheme.surfaceVariant);
    palette.setColor(QPalette::Mid, scheme.outline);
    palette.setColor(QPalette::Dark, scheme.onSurfaceVariant);
    palette.setColor(QPalette::Shadow, Qt::black);
    // Only these three roles get a separate disabled colour; every other role keeps the same
    // colour in all groups.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, scheme.outline);
    palette.setColor(QPalette::Disabled, QPalette::Text, scheme.outline);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, scheme.outline);
    return palette;
}

bool registerAppFonts()
{
    // Each face is still tried after a failure, because the load is written before && allLoaded; a
    // single negative id makes the result false.
    bool allLoaded = true;
    for (const QString &face : { u"Nunito-Regular"_s, u"Nunito-SemiBold"_s, u"Nunito-Bold"_s })
        allLoaded
            = QFontDatabase::addApplicationFont(u":/fonts/"_s + face + u".ttf"_s) >= 0 && allLoaded;
    return allLoaded;
}

void applyAppTheme(QApplication &app)
{
    if (!registerAppFonts())
        qWarning("Nunito faces missing from the resources; the system font is used");
    QFont font(u"Nunito"_s);
    font.setPixelSize(14);
    QApplication::setFont(font);

    app.setPalette(paletteFor(colourSchemeFromSeed(deepPurpleSeed)));

    // The sheet comes from the resources loaded at start; without it the font and palette set
    // above still apply.
    QFile sheet(u":/style.qss"_s);
    if (sheet.open(QIODevice::ReadOnly | QIODevice::Text))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    else
        qWarning("The application style sheet is missing from the resources");
}
