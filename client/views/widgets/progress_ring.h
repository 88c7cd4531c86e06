#pragma once

// The indeterminate progress ring shown while something loads or a request is on its way
// (lists, busy buttons, the splash screen's "Vérification du réseau…").
// It turns only while it is visible, so a hidden ring costs nothing.

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class ProgressRing : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressRing(int diameter = 36, QWidget *parent = nullptr);

    void setColour(const QColor &colour);
    void setStrokeWidth(qreal width);
    bool isSpinning() const { return m_rotation.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_diameter;
    qreal m_strokeWidth;
    QColor m_colour;
    QVariantAnimation m_rotation;
};
