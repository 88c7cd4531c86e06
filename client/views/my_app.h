#pragma once

// The application's one window: it holds the navigator whose first screen is the splash screen,
// and the notice bar host every screen reports to.

#include "core/navigator.h"

#include <QMainWindow>

class ProviderScope;

class MyApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MyApp(ProviderScope &scope, QWidget *parent = nullptr);

    Navigator &navigator() { return m_navigator; }

private:
    Navigator m_navigator;
};
