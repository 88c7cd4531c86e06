#pragma once

// One row of the menus: a blue icon, the label, a grey chevron. The whole row is a button: a click
// anywhere, Space or Enter runs its action. Screen readers see a button named after the label.

#include <QAbstractButton>

#include <functional>

class MenuItem : public QAbstractButton
{
    Q_OBJECT
public:
    // `iconName` names an icon of the resources (":/icons/<name>.svg").
    MenuItem(const QString &iconName, const QString &label, std::function<void()> action,
        QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    QString m_iconName;
    std::function<void()> m_action;
    bool m_hovered = false;
};
