/*
 * Makes fr_FR the default locale, then loads the toolkit's French texts into a translator the
 * application owns.
 */
#include "views/app_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool prepareFrenchLocale(QCoreApplication &app)
{
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);

    auto *translator = new QTranslator(&app);
    if (!translator->load(
            french, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // On failure the locale stays French; only the toolkit texts fall back.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
