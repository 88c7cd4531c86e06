/*
 * Builds the header as three parts: the bar, a clip area under it, and a stack of three pages
 * inside that area (ring, retry, cards). showSummary picks the page from the async state and
 * rebuilds the cards when a value arrives. setExtent only resizes the header; resizeEvent then
 * calls placeParts, which lays the bar, the clip and the sliding summary out from m_extent. The
 * title label is watched through an event filter so its elided text is redone whenever its width
 * changes.
 */
#include "views/home/home_header.h"

#include "core/text_forms.h"
#include "views/home/home_palette.h"
#include "views/home/stat_card.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"
#include "views/widgets/screen_title.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace
{

constexpr int sideMargin = 16;
constexpr int figuresTop = 8; // below the bar, when fully shown

const QColor cardBackground { 255, 255, 255, 28 };

} // namespace

HomeHeader::HomeHeader(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(u"En-tête de l'accueil"_s);
    m_bar = buildBar();
    m_bar->setParent(this);

    // The summary is a child of this clip, so when it slides above the clip's top edge the part
    // above is cut off rather than drawn over the bar.
    m_figuresClip = new QWidget(this);
    m_summary = new QStackedWidget(m_figuresClip);
    m_ringPage = buildRingPage();
    m_retryPage = buildRetryPage();
    // The cards page gets its parent from the stacked widget when it is added below.
    m_cardsPage = new QWidget;
    auto *cards = new QHBoxLayout(m_cardsPage);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    m_summary->addWidget(m_ringPage);
    m_summary->addWidget(m_retryPage);
    m_summary->addWidget(m_cardsPage);

    // placeParts is also called directly, so the parts have their geometry from construction on.
    resize(width(), m_extent);
    placeParts();
}

QWidget *HomeHeader::buildBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(sideMargin, 0, 8, 0);
    row->setSpacing(8);

    m_titleLabel = new QLabel;
    m_titleLabel->setTextFormat(Qt::PlainText);
    // An ignored horizontal policy keeps a long title from widening the bar. The label takes what
    // the row gives and elides to it.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTitleFont(m_titleLabel);
    m_titleLabel->setStyleSheet(u"color: white;"_s);
    // Every resize of the label reaches eventFilter, which elides the title again.
    m_titleLabel->installEventFilter(this);
    row->addWidget(m_titleLabel, 1);

    m_refresh = iconToolButton(u"refresh"_s, Qt::white, u"Rafraîchir"_s);
    connect(m_refresh, &QToolButton::clicked, this, &HomeHeader::refreshRequested);
    row->addWidget(m_refresh);
    return bar;
}

QWidget *HomeHeader::buildRingPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ring = new ProgressRing(24);
    m_ring->setColour(Qt::white);
    m_ring->setStrokeWidth(2.5);
    m_ring->setAccessibleName(u"Chargement des chiffres du jour"_s);
    layout->addWidget(m_ring, 0, Qt::AlignCenter);
    return page;
}

QWidget *HomeHeader::buildRetryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_retry = new QPushButton(tintedIcon(u"refresh"_s, Qt::white, 20), u"Réessayer"_s);
    m_retry->setIconSize(QSize(20, 20));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setAccessibleName(u"Réessayer"_s);
    m_retry->setStyleSheet(u"QPushButton { background: transparent; color: white; border: none; }"
                           u"QPushButton:hover { background: rgba(255, 255, 255, 0.12); }"
                           u"QPushButton:focus { border: 1px solid white; }"_s);
    connect(m_retry, &QPushButton::clicked, this, &HomeHeader::retryRequested);
    layout->addWidget(m_retry, 0, Qt::AlignCenter);
    return page;
}

void HomeHeader::setTitle(const QString &title)
{
    // The full title is kept apart from the elided text shown, so the accessible name and later
    // re-elisions use all of it.
    m_title = title;
    m_titleLabel->setAccessibleName(title);
    elideTitle();
}

void HomeHeader::elideTitle()
{
    // A long name ends with an ellipsis rather than being cut through a letter.
    m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(
        m_title, Qt::ElideRight, qMax(0, m_titleLabel->width())));
}

bool HomeHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the title label are acted on, and every event is still passed on.
    if (watched == m_titleLabel && event->type() == QEvent::Resize)
        elideTitle();
    return QWidget::eventFilter(watched, event);
}

QString HomeHeader::amountText(double amount)
{
    return TextForms::frenchWhole(amount) + u" FCFA"_s;
}

void HomeHeader::showSummary(const AsyncValue<DashboardSummary> &summary)
{
    // A value is checked before an error, so a state holding both shows the cards. A state with
    // neither shows the loading ring.
    if (summary.hasValue()) {
        showCards(summary.value());
        m_summary->setCurrentWidget(m_cardsPage);
    } else if (summary.hasError()) {
        m_summary->setCurrentWidget(m_retryPage);
    } else {
        m_summary->setCurrentWidget(m_ringPage);
    }
}

void HomeHeader::showCards(const DashboardSummary &summary)
{
    // The previous cards are deleted first, so showing a new summary replaces the three cards
    // instead of adding three more.
    qDeleteAll(m_cardsPage->findChildren<StatCard *>(Qt::FindDirectChildrenOnly));
    // The cast relies on the cards page's layout being the QHBoxLayout made in the constructor.
    auto *row = static_cast<QHBoxLayout *>(m_cardsPage->layout());
    row->addWidget(new StatCard(u"Ventes du jour"_s, amountText(summary.todaySales),
        u"trending_up"_s, HomePalette::green, cardBackground));
    row->addWidget(new StatCard(u"Achats du jour"_s, amountText(summary.todayPurchases),
        u"trending_down"_s, HomePalette::pink, cardBackground));
    row->addWidget(new StatCard(u"Transactions"_s, QString::number(summary.todayCount),
        u"receipt_long"_s, HomePalette::indigo, cardBackground));
}

QWidget *HomeHeader::currentSummaryPage() const
{
    return m_summary->currentWidget();
}

QList<StatCard *> HomeHeader::statCards() const
{
    // In the order of the row, left to right.
    QList<StatCard *> cards;
    const QLayout *row = m_cardsPage->layout();
    // Reading the layout's items rather than the children gives the cards in row order. Items that
    // are not StatCards are skipped.
    for (int i = 0; i < row->count(); ++i) {
        if (auto *card = qobject_cast<StatCard *>(row->itemAt(i)->widget()))
            cards.append(card);
    }
    return cards;
}

void HomeHeader::setExtent(int extent)
{
    // Clamps to [56, 180]: 300 becomes 180 and −20 becomes 56. An unchanged extent causes no
    // resize.
    extent = qBound(collapsedHeight, extent, expandedHeight);
    if (extent == m_extent)
        return;
    m_extent = extent;
    resize(width(), m_extent);
}

void HomeHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void HomeHeader::placeParts()
{
    const int w = width();
    m_bar->setGeometry(0, 0, w, collapsedHeight);

    // The figures move up at half the pace of the shrinking header, under the bar.
    const int hidden = expandedHeight - m_extent;
    m_figuresClip->setGeometry(0, collapsedHeight, w, qMax(0, m_extent - collapsedHeight));
    m_summary->setGeometry(
        sideMargin, figuresTop - hidden / 2, qMax(0, w - 2 * sideMargin), StatCard::cardHeight);
    // At extent 56 the clip has no height and is hidden entirely.
    m_figuresClip->setVisible(m_extent > collapsedHeight);
}

void HomeHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient always spans the full expanded height. A shrunk header shows only its upper
    // part instead of a squeezed gradient.
    QLinearGradient gradient(0, 0, 0, expandedHeight);
    gradient.setColorAt(0, HomePalette::navyTop);
    gradient.setColorAt(1, HomePalette::navyBottom);
    painter.fillRect(rect(), gradient);
}
