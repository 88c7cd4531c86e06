#pragma once

// The home screen's menu: its tiles in rows of a fixed number of columns, each cell a little
// taller than wide (width / height = aspectRatio), with fixed gaps between rows and columns. The
// grid's height follows its width.

#include <QList>
#include <QWidget>

class ActionTile;

class ActionsGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int columns = 4;
    static constexpr int rowSpacing = 14;
    static constexpr int columnSpacing = 10;
    static constexpr qreal aspectRatio = 0.85;

    explicit ActionsGrid(QWidget *parent = nullptr);

    // The tile becomes a child of the grid, after the ones already added.
    void addTile(ActionTile *tile);
    const QList<ActionTile *> &tiles() const { return m_tiles; }

    // The cell of the index-th tile for the grid's width.
    QRect cellRect(int index, int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal cellWidth(int width) const;
    qreal cellHeight(int width) const;
    void placeTiles();

    QList<ActionTile *> m_tiles;
};
