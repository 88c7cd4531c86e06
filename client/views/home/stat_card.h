#pragma once

// One of the day's figures on the home screen's header: the icon in its accent colour, the value
// in white bold on one line (cut with an ellipsis when the card is too narrow), then the label,
// small and light, all on a translucent card.

#include <QColor>
#include <QString>
#include <QWidget>

class StatCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int cardHeight = 92;

    StatCard(const QString &label, const QString &value, const QString &iconName,
        const QColor &accent, const QColor &background, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    QString iconName() const { return m_iconName; }
    QColor accent() const { return m_accent; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    QString m_iconName;
    QColor m_accent;
    QColor m_background;
};
