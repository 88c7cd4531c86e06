#pragma once

// The "Payée" switch of the sale's totals: a rounded track with a knob, green when on. It is a
// checkable button: clicked(bool) tells a change made by the user, setChecked does not.

#include <QAbstractButton>

class PaidSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PaidSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
