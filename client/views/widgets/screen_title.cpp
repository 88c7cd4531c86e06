#include "views/widgets/screen_title.h"

#include "views/app_colors.h"

using namespace Qt::StringLiterals;

ScreenTitle::ScreenTitle(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::Bold);
    setFont(f);
    setStyleSheet(u"color: %1;"_s.arg(AppColors::textDark.name()));
    setContentsMargins(8, 12, 8, 12);
}
