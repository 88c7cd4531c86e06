#pragma once

// The grey placeholder shown where content is still loading: a rounded box crossed from left to
// right by a lighter band, again and again. It takes the size its layout gives it. The sweep runs
// only while the placeholder is visible.

#include <QLinearGradient>
#include <QVariantAnimation>
#include <QWidget>

class Timing;

class Shimmer : public QWidget
{
    Q_OBJECT
public:
    // The sweep takes Timing::shimmerSweep, scaled by timing.
    Shimmer(qreal radius, const Timing &timing, QWidget *parent = nullptr);

    // The fill for sweep position v, in a box whose width runs from -1 (left edge) to 1 (right
    // edge): three stops, light / darker / light, laid from v - 1 to v. Outside that span the
    // light grey carries on to the edge.
    static QLinearGradient gradientAt(qreal v, const QRectF &box);

    // The sweep goes from -1.5 to 1.5, then starts again.
    static constexpr qreal sweepStart = -1.5;
    static constexpr qreal sweepEnd = 1.5;

    qreal radius() const { return m_radius; }
    qreal sweepPosition() const;
    bool isSweeping() const { return m_sweep.state() == QAbstractAnimation::Running; }
    int sweepDuration() const { return m_sweep.duration(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    qreal m_radius;
    QVariantAnimation m_sweep;
};
