#pragma once

// The title written at the top of a screen: 20 pixels, bold, dark.

#include <QLabel>

class ScreenTitle : public QLabel
{
    Q_OBJECT
public:
    explicit ScreenTitle(const QString &text, QWidget *parent = nullptr);
};
