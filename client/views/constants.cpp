#include "views/constants.h"

#include "core/timing.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/notice_bar.h"

#include <QWidget>

NoticeBar *simpleNoticeBarMethod(
    QWidget *origin, const QString &text, const QColor &textColour, const QColor &background)
{
    NoticeBarHost *host = NoticeBarHost::of(origin);
    // A screen shown on its own (a test, a tool window) gets a host with the standard timing.
    if (!host)
        host = NoticeBarHost::install(origin->window(), Timing());
    return host->show(text, textColour, background);
}

FieldDecoration *inputDecorationMethod(const QString &label, QWidget *editor, QWidget *parent)
{
    return new FieldDecoration(label, editor, parent);
}

int screenWidth(const QWidget *widget)
{
    return widget->window()->width();
}
