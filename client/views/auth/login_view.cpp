#include "views/auth/login_view.h"

#include "views/widgets/screen_title.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LoginView::LoginView(ProviderScope &scope, QWidget *parent)
    : Screen(parent)
    , m_scope(scope)
{
    setAccessibleName(u"Connexion"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ScreenTitle(u"Connexion"_s));
    layout->addStretch();
}
