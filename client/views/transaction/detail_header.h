#pragma once

// The top of the detail screen, in the transaction's type colour: a bar that stays pinned (back
// arrow, "Annuler", and "Modifier" for a sale still open) and, while the body is scrolled to its
// top, the header below it: the type chip with its arrow, the status pill, the net amount in large
// white figures and the date. Scrolling the body folds the header away until only the bar stays.

#include <QColor>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QToolButton;
class StatusPill;
struct Transaction;

class DetailHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 56;
    static constexpr int expandedHeight = 200;

    explicit DetailHeader(QWidget *parent = nullptr);

    // Draws the transaction; the edit button is shown only when editable.
    void showTransaction(const Transaction &transaction, bool editable);

    // The height the header takes for a body scrolled by `scrolled` pixels: from expandedHeight at
    // the top down to barHeight.
    void followScroll(int scrolled);

    QColor colour() const { return m_colour; }
    QString typeText() const;
    QString typeIconName() const { return m_typeIcon; }
    QString netText() const;
    QString dateText() const;
    StatusPill *pill() const { return m_pill; }
    QToolButton *backButton() const { return m_back; }
    QPushButton *cancelButton() const { return m_cancel; }
    QToolButton *editButton() const { return m_edit; }

Q_SIGNALS:
    void backRequested();
    void cancelRequested();
    void editRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBar();
    QWidget *buildContent();

    QColor m_colour;
    QString m_typeIcon;
    QWidget *m_bar = nullptr;
    QWidget *m_content = nullptr;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QToolButton *m_back = nullptr;
    QPushButton *m_cancel = nullptr;
    QToolButton *m_edit = nullptr;
    QLabel *m_typeSign = nullptr;
    QLabel *m_typeWord = nullptr;
    QWidget *m_pillSlot = nullptr;
    StatusPill *m_pill = nullptr;
    QLabel *m_net = nullptr;
    QLabel *m_date = nullptr;
};
