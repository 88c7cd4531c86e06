/*
 * Sets up the application's one window: its title and accessible name come from AppWindow, the
 * navigator's widget fills it, and the splash screen is the first screen pushed.
 */
#include "views/my_app.h"

#include "core/app_context.h"
#include "core/provider_scope.h"
#include "platform/app_window.h"
#include "views/splash_screen.h"
#include "views/widgets/notice_bar.h"

MyApp::MyApp(ProviderScope &scope, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppWindow::title());
    setAccessibleName(AppWindow::title());
    setCentralWidget(m_navigator.widget());
    NoticeBarHost::install(this, *scope.context().timing);
    m_navigator.push(new SplashScreen(scope));
}
