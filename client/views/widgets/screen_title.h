#pragma once

// The title written at the top of a screen: 20 pixels, bold, dark. Sheets, dialogs and bars that
// draw their title themselves take its type with setTitleFont.

#include <QLabel>

// Gives label the titles' type: 20 pixels, bold.
void setTitleFont(QLabel *label);

class ScreenTitle : public QLabel
{
    Q_OBJECT
public:
    explicit ScreenTitle(const QString &text, QWidget *parent = nullptr);
};
