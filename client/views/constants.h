#pragma once

// Presentation pieces every screen shares, so that they all look and behave alike: the notice bar
// that reports an outcome, the look of form fields and the window width used for responsive sizes.
// The colours are in views/app_colors.h. The one access rule, hasRole, lives with the state
// holders whose roles it reads; screens reach it through this header like the rest.

#include "providers/roles.h"
#include "views/app_colors.h"

#include <QColor>
#include <QString>

class QWidget;
class NoticeBar;
class FieldDecoration;

// Shows text at the bottom of the window that holds origin, in textColour on background, for the
// standard notice time; it replaces the notice on show. The usual pairs: success
// AppColors::noticeGreen on AppColors::noticeBlack, failure AppColors::noticeRed on black, warnings
// black on AppColors::noticeAmber. Returns the bar (it deletes itself when its time is up).
NoticeBar *simpleNoticeBarMethod(
    QWidget *origin, const QString &text, const QColor &textColour, const QColor &background);

// Gives editor the form-field look with label inside the field; the returned widget holds the
// editor and goes into the form's layout in its place.
FieldDecoration *inputDecorationMethod(
    const QString &label, QWidget *editor, QWidget *parent = nullptr);

// The width of the window that holds widget, in logical pixels.
int screenWidth(const QWidget *widget);
