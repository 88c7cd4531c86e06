#pragma once

// The ease-in-out curve shared by the application's animations (the breathing splash logo and the
// loading placeholders): slow start, quick middle, slow end, the classic cubic (0.42, 0, 0.58, 1).

#include <QEasingCurve>

inline QEasingCurve easeInOutCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}
