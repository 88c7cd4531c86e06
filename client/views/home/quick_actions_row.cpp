/*
 * Places the two buttons by hand instead of through a layout, so that their bodies, not their
 * whole widgets, split the row's width evenly around the gap.
 */
#include "views/home/quick_actions_row.h"

#include "views/home/big_action_button.h"

QuickActionsRow::QuickActionsRow(BigActionButton *first, BigActionButton *second, QWidget *parent)
    : QWidget(parent)
    , m_first(first)
    , m_second(second)
{
    m_first->setParent(this);
    m_second->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tab goes from the first button to the second, as they read.
    setTabOrder(m_first, m_second);
}

QSize QuickActionsRow::sizeHint() const
{
    const QSize button = m_first->sizeHint();
    // With 200-wide buttons: 2 × (200 − 10) + 12 = 392 wide, and 78 high.
    return { 2 * (button.width() - BigActionButton::badgeRoom) + gap, button.height() };
}

QSize QuickActionsRow::minimumSizeHint() const
{
    const QSize button = m_first->minimumSizeHint();
    return { 2 * (button.width() - BigActionButton::badgeRoom) + gap, button.height() };
}

void QuickActionsRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // At width 400: each body is 194, and the second starts at 206. That button is 204 wide, so
    // its badge strip runs to 410, past the row's edge.
    const int body = (width() - gap) / 2;
    const int secondLeft = width() - body;
    m_first->setGeometry(0, 0, body + BigActionButton::badgeRoom, height());
    m_second->setGeometry(secondLeft, 0, body + BigActionButton::badgeRoom, height());
}
