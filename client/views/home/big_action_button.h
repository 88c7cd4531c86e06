#pragma once

// A large filled button of the home screen's quick actions: the icon in a light disc, then the
// label, white on the button's colour. Its body leaves a strip free along the top and the right
// edge so that a badge can overlap the body's top-right corner (CartBadgeButton); buttons set
// side by side stay the same size whether they carry a badge or not.

#include <QAbstractButton>
#include <QColor>
#include <QString>

class BigActionButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int bodyHeight = 68;
    static constexpr int badgeRoom = 10;

    BigActionButton(const QString &label, const QString &iconName, const QColor &colour,
        QWidget *parent = nullptr);

    QString label() const { return text(); }
    QString iconName() const { return m_iconName; }
    QColor colour() const { return m_colour; }
    // Where the button itself is drawn, inside the widget.
    QRect bodyRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_iconName;
    QColor m_colour;
};
