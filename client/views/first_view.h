#pragma once

// The home screen, opened after the splash screen when a session is stored and after a
// successful sign-in. For now it only shows its title.

#include "core/navigator.h"

class ProviderScope;

class FirstView : public Screen
{
    Q_OBJECT
public:
    explicit FirstView(ProviderScope &scope, QWidget *parent = nullptr);

private:
    ProviderScope &m_scope;
};
