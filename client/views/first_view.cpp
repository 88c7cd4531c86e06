/*
 * Builds the home screen: an "Accueil" title held at the top by a stretch beneath it.
 */
#include "views/first_view.h"

#include "views/widgets/screen_title.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FirstView::FirstView(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
{
    setAccessibleName(u"Accueil"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ScreenTitle(u"Accueil"_s));
    layout->addStretch();
}
