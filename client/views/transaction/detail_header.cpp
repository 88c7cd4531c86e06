/*
 * Draws the coloured top of the detail screen: a fixed bar with back, cancel and edit buttons
 * above a content block holding the type chip, status pill, net amount and date. showTransaction
 * refills the content and recolours the gradient. followScroll shrinks the header from
 * expandedHeight towards barHeight as the body scrolls, fading the content as it goes. The two
 * children are placed by hand in resizeEvent rather than by a layout, so the bar stays pinned at
 * the top while the height changes.
 */
#include "views/transaction/detail_header.h"

#include "models/transaction.h"
#include "views/transaction/status_marks.h"
#include "views/transaction/transaction_words.h"
#include "views/widgets/icons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace
{

QLabel *whiteLabel(int pixelSize, QFont::Weight weight)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette white = label->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(white);
    return label;
}

} // namespace

DetailHeader::DetailHeader(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills the whole rect with the gradient, so Qt does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bar = buildBar();
    m_bar->setParent(this);
    m_content = buildContent();
    m_content->setParent(this);
    // The opacity effect lets followScroll fade the whole content block at once rather than each
    // label.
    m_fade = new QGraphicsOpacityEffect(m_content);
    m_fade->setOpacity(1.0);
    m_content->setGraphicsEffect(m_fade);
    // The header starts fully expanded; followScroll later changes only its height.
    resize(width(), expandedHeight);
}

QWidget *DetailHeader::buildBar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 8, 4);
    m_back = iconToolButton(u"arrow_back"_s, Qt::white, u"Retour"_s);
    connect(m_back, &QToolButton::clicked, this, &DetailHeader::backRequested);
    row->addWidget(m_back);
    row->addStretch();

    m_cancel = new QPushButton(u"Annuler"_s);
    m_cancel->setAccessibleName(u"Annuler"_s);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_cancel->setStyleSheet(u"QPushButton { color: white; background: transparent; border: none;"
                            " padding: 6px 10px; font-weight: 700; }"
                            " QPushButton:hover { background: rgba(255, 255, 255, 40); }"
                            " QPushButton:focus { border: 1px solid white; }"_s);
    connect(m_cancel, &QPushButton::clicked, this, &DetailHeader::cancelRequested);
    row->addWidget(m_cancel);

    m_edit = iconToolButton(u"edit"_s, Qt::white, u"Modifier"_s);
    connect(m_edit, &QToolButton::clicked, this, &DetailHeader::editRequested);
    row->addWidget(m_edit);
    return bar;
}

QWidget *DetailHeader::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 16);
    column->setSpacing(6);

    auto *chipRow = new QHBoxLayout;
    auto *chip = new QWidget;
    chip->setObjectName(u"typeChip"_s);
    chip->setStyleSheet(
        u"QWidget#typeChip { background: rgba(255, 255, 255, 50); border-radius: 12px; }"_s);
    chip->setAttribute(Qt::WA_StyledBackground);
    auto *chipLayout = new QHBoxLayout(chip);
    chipLayout->setContentsMargins(8, 3, 10, 3);
    chipLayout->setSpacing(4);
    m_typeSign = new QLabel;
    m_typeSign->setFixedSize(16, 16);
    m_typeWord = whiteLabel(13, QFont::Bold);
    chipLayout->addWidget(m_typeSign);
    chipLayout->addWidget(m_typeWord);
    chipRow->addWidget(chip);
    chipRow->addStretch();
    // The slot holds the status pill, so showTransaction can swap the pill without rebuilding the
    // row.
    m_pillSlot = new QWidget;
    auto *pillLayout = new QHBoxLayout(m_pillSlot);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    chipRow->addWidget(m_pillSlot);
    column->addLayout(chipRow);

    // The stretch pushes the amount and date to the bottom of the content block.
    column->addStretch();
    m_net = whiteLabel(34, QFont::ExtraBold);
    m_net->setAccessibleName(u"Montant net"_s);
    column->addWidget(m_net);
    m_date = whiteLabel(14, QFont::Medium);
    QPalette soft = m_date->palette();
    soft.setColor(QPalette::WindowText, QColor(255, 255, 255, 215));
    m_date->setPalette(soft);
    column->addWidget(m_date);
    return content;
}

void DetailHeader::showTransaction(const Transaction &transaction, bool editable)
{
    m_colour = DetailWords::typeColour(transaction);
    m_typeIcon = transaction.isSale() ? u"arrow_upward"_s : u"arrow_downward"_s;
    // The sign is rendered at the widget's device pixel ratio so it stays sharp on high-density
    // screens.
    m_typeSign->setPixmap(tintedPixmap(m_typeIcon, Qt::white, 16, devicePixelRatioF()));
    m_typeWord->setText(DetailWords::typeWord(transaction));

    // The previous pill is deleted (nothing is deleted on the first call) and a new one is built
    // for the current status.
    delete m_pill;
    m_pill = new StatusPill(DetailWords::statusKind(transaction.paymentStatus));
    m_pillSlot->layout()->addWidget(m_pill);

    m_net->setText(DetailWords::money(transaction.netAmount()));
    m_date->setText(DetailWords::dateText(transaction));
    // The edit button shows only when the caller passes editable.
    m_edit->setVisible(editable);
    // update repaints the gradient in the new colour.
    update();
}

void DetailHeader::followScroll(int scrolled)
{
    // With scrolled 0 the extent is expandedHeight. Scrolling further than expandedHeight −
    // barHeight pins it at barHeight, and a negative scroll cannot grow it past expandedHeight.
    const int extent = std::clamp(expandedHeight - scrolled, barHeight, expandedHeight);
    const double open = double(extent - barHeight) / (expandedHeight - barHeight);
    // Squaring the open fraction makes the fade start quickly; for example, half open gives
    // opacity 0.25.
    m_fade->setOpacity(open * open);
    // When fully collapsed the content is hidden, so it takes no clicks.
    m_content->setVisible(extent > barHeight);
    resize(width(), extent);
}

QString DetailHeader::typeText() const
{
    return m_typeWord->text();
}

QString DetailHeader::netText() const
{
    return m_net->text();
}

QString DetailHeader::dateText() const
{
    return m_date->text();
}

void DetailHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient spans the expanded height rather than the current one, so its colours do not
    // shift as the header shrinks; a collapsed header shows only the top of it.
    QLinearGradient gradient(0, 0, width(), expandedHeight);
    gradient.setColorAt(0, m_colour);
    gradient.setColorAt(1, m_colour.darker(125));
    painter.fillRect(rect(), gradient);
}

void DetailHeader::resizeEvent(QResizeEvent *)
{
    // The content keeps its full expanded height even when the header is shorter, so it is cut off
    // at the bottom instead of squeezed.
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_content->setGeometry(0, barHeight, width(), expandedHeight - barHeight);
}
