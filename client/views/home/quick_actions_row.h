#pragma once

// The two large buttons of "Actions rapides", side by side with equal bodies and a fixed gap.
// Each button keeps a free strip on its right for a badge; the row lets the last button's strip
// run past its own right edge, so both bodies line up with the rest of the page.

#include <QWidget>

class BigActionButton;

class QuickActionsRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int gap = 12;

    // The row takes both buttons as children.
    QuickActionsRow(BigActionButton *first, BigActionButton *second, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    BigActionButton *m_first;
    BigActionButton *m_second;
};
