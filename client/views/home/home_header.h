#pragma once

// The home screen's navy header. Fully shown it is expandedHeight high: a bar with the title and
// the refresh action, and under it the day's figures (a small white ring while they load,
// "Réessayer" when they failed, three StatCards when they are ready). As the page scrolls it
// shrinks to the collapsedHeight bar, which stays pinned at the top; the figures slide up behind
// the bar as it shrinks. The owner sets the extent and places the header over the page.

#include "core/async_value.h"
#include "models/dashboard_summary.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ProgressRing;
class StatCard;

class HomeHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int expandedHeight = 180;
    static constexpr int collapsedHeight = 56;

    explicit HomeHeader(QWidget *parent = nullptr);

    // The title in the bar; an empty title shows nothing.
    void setTitle(const QString &title);
    QString title() const { return m_title; }

    // Shows the figures in the state given.
    void showSummary(const AsyncValue<DashboardSummary> &summary);

    // The header's height, kept between collapsedHeight and expandedHeight.
    void setExtent(int extent);
    int extent() const { return m_extent; }

    // The card texts for the figures, as the header writes them.
    static QString amountText(double amount);

    QToolButton *refreshButton() const { return m_refresh; }
    QPushButton *retryButton() const { return m_retry; }
    ProgressRing *loadingRing() const { return m_ring; }
    // The page of the figures' area on show: the ring's, the retry button's or the cards'.
    QWidget *currentSummaryPage() const;
    QWidget *cardsPage() const { return m_cardsPage; }
    QList<StatCard *> statCards() const;

Q_SIGNALS:
    void refreshRequested();
    void retryRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBar();
    QWidget *buildRingPage();
    QWidget *buildRetryPage();
    void showCards(const DashboardSummary &summary);
    void placeParts();
    void elideTitle();

    QString m_title;
    int m_extent = expandedHeight;

    QWidget *m_bar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QToolButton *m_refresh = nullptr;
    QWidget *m_figuresClip = nullptr; // the area under the bar, cut as the header shrinks
    QStackedWidget *m_summary = nullptr;
    ProgressRing *m_ring = nullptr;
    QWidget *m_ringPage = nullptr;
    QWidget *m_retryPage = nullptr;
    QPushButton *m_retry = nullptr;
    QWidget *m_cardsPage = nullptr;
};
