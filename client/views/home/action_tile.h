#pragma once

// One entry of the home screen's menu grid: a rounded square tinted with the entry's colour with
// its icon in that colour, and the label under it on at most two centred lines. The whole tile
// is a button: a click, Space or Enter runs the entry's action.

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

struct ActionItem {
    QString iconName; // an icon of the resources, e.g. "logout"
    QColor colour;
    QString label;
    std::function<void()> action;
};

class ActionTile : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int squareSize = 52;
    static constexpr int glyphSize = 26;

    explicit ActionTile(ActionItem item, QWidget *parent = nullptr);

    const ActionItem &item() const { return m_item; }
    QString label() const { return m_item.label; }

    // The label broken into at most two lines that fit width, the second cut with an ellipsis.
    static QStringList labelLines(const QString &label, const QFontMetrics &metrics, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont labelFont() const;

    ActionItem m_item;
    bool m_hovered = false;
};
