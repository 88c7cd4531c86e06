#pragma once

// A picture drawn at a fixed logical size, scaled about its centre by a factor that can change
// from frame to frame (the splash screen's breathing logo). The widget keeps room for the largest
// scale so the layout never moves.

#include <QPixmap>
#include <QWidget>

class ScaledLogo : public QWidget
{
    Q_OBJECT
public:
    ScaledLogo(
        const QString &imagePath, QSize logicalSize, qreal largestScale, QWidget *parent = nullptr);

    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    bool hasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    QSize m_logicalSize;
    qreal m_largestScale;
    qreal m_scale = 1.0;
};
