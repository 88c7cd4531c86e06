/*
 * Draws a checkable button as a pill-shaped track with a white knob. On each paint the track
 * colour and the knob side are read from isChecked.
 */
#include "views/actions/paid_switch.h"

#include "views/app_colors.h"

#include <QPainter>

using namespace Qt::StringLiterals;

PaidSwitch::PaidSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(u"Payée"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PaidSwitch::sizeHint() const
{
    return QSize(48, 28);
}

void PaidSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    // Focus shows as a dark outline on the track.
    painter.setPen(hasFocus() ? QPen(AppColors::textDark, 1.5) : Qt::NoPen);
    painter.setBrush(isChecked() ? AppColors::brandGreen : AppColors::borderGrey);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob is the height minus 4, with a 2-pixel margin. At 48 by 28 it is 24 across, at x 2
    // when off and at x 22 when on.
    const qreal knob = height() - 4;
    const qreal x = isChecked() ? width() - knob - 2 : 2;
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}
