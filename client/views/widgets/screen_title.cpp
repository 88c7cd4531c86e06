/*
 * Sets the title type on labels, and gives ScreenTitle dark text, 8-pixel side margins and
 * 12-pixel top and bottom margins.
 */
#include "views/widgets/screen_title.h"

#include "views/app_colors.h"

using namespace Qt::StringLiterals;

void setTitleFont(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
}

ScreenTitle::ScreenTitle(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTitleFont(this);
    setStyleSheet(u"color: %1;"_s.arg(AppColors::textDark.name()));
    setContentsMargins(8, 12, 8, 12);
}
