#pragma once

// The sign-in screen: where a user without a stored session lands after the splash screen, and
// where a dropped session leads back to. For now it only shows its title.

#include "core/navigator.h"

class ProviderScope;

class LoginView : public Screen
{
    Q_OBJECT
public:
    explicit LoginView(ProviderScope &scope, QWidget *parent = nullptr);

private:
    ProviderScope &m_scope;
};
