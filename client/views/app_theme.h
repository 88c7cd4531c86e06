#pragma once

// The application's look, applied once at start: the Nunito faces, a Material-like palette grown
// from a deep-purple seed colour, and the style sheet of assets/style.qss. Needs the resources
// (Q_INIT_RESOURCE(assets)) to be loaded first.

#include <QColor>
#include <QPalette>

class QApplication;

// The colour roles of a light Material 3 scheme, derived from one seed colour.
struct ColourScheme {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor surface;
    QColor surfaceVariant;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor error;
};

inline const QColor deepPurpleSeed { 0x67, 0x3A, 0xB7 };

ColourScheme colourSchemeFromSeed(const QColor &seed);
QPalette paletteFor(const ColourScheme &scheme);

// Registers the Nunito faces of the resources; false when one could not be loaded.
bool registerAppFonts();

void applyAppTheme(QApplication &app);
