/*
 * Lays the menu tiles out in rows of `columns` equal cells whose height is derived from the grid's
 * width. Each added tile is placed at once, and every resize places all tiles again from their
 * index alone. heightForWidth reports the height the rows need, so a layout gives the grid exactly
 * that much room.
 */
#include "views/home/actions_grid.h"

#include "views/home/action_tile.h"

#include <cmath>

ActionsGrid::ActionsGrid(QWidget *parent)
    : QWidget(parent)
{
    // The height-for-width flag lets the enclosing layout ask heightForWidth for the height at the
    // width it grants.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ActionsGrid::addTile(ActionTile *tile)
{
    tile->setParent(this);
    m_tiles.append(tile);
    tile->show();
    placeTiles();
    updateGeometry();
}

qreal ActionsGrid::cellWidth(int width) const
{
    // At width 400: (400 - 3 × 10) / 4 = 92.5 per cell. Below 30 pixels the gaps alone overflow,
    // and qMax keeps the cell at zero.
    return qMax(0.0, qreal(width - (columns - 1) * columnSpacing) / columns);
}

qreal ActionsGrid::cellHeight(int width) const
{
    return cellWidth(width) / aspectRatio;
}

QRect ActionsGrid::cellRect(int index, int width) const
{
    const int row = index / columns;
    const int column = index % columns;
    const qreal cellW = cellWidth(width);
    const qreal cellH = cellHeight(width);
    // At width 400, column 2 starts at 2 × (92.5 + 10) = 205.
    const qreal left = column * (cellW + columnSpacing);
    const qreal top = row * (cellH + rowSpacing);
    // Rounded edges rather than rounded sizes, so the gaps stay even across the row.
    const int x0 = int(std::lround(left));
    const int y0 = int(std::lround(top));
    return QRect(x0, y0, int(std::lround(left + cellW)) - x0, int(std::lround(top + cellH)) - y0);
}

int ActionsGrid::heightForWidth(int width) const
{
    // Rows are rounded up, so 5 tiles take 2 rows.
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    if (rows == 0)
        return 0;
    // At width 430 with 8 tiles: 2 × 117.65 + 14 = 249.3, and ceil gives 250 so the last row is
    // never cut.
    return int(std::ceil(rows * cellHeight(width) + (rows - 1) * rowSpacing));
}

QSize ActionsGrid::sizeHint() const
{
    const int width = 4 * 100 + (columns - 1) * columnSpacing;
    return { width, heightForWidth(width) };
}

QSize ActionsGrid::minimumSizeHint() const
{
    const int width = columns * 60 + (columns - 1) * columnSpacing;
    return { width, heightForWidth(width) };
}

void ActionsGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void ActionsGrid::placeTiles()
{
    // Each tile's cell comes from its index and the current width.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry(cellRect(i, width()));
}
