#pragma once

// Dates, numbers and the toolkit's own texts (standard buttons, date pickers) in French, the
// language of the shop; English remains the toolkit's built-in fallback.

class QCoreApplication;

// Makes fr_FR the default locale and installs the toolkit's French texts when the system has
// them. Returns whether those texts were found.
bool prepareFrenchLocale(QCoreApplication &app);
