/*
 * Builds the two status widgets from a StatusKind. Each lays a tinted icon and a bold word side by
 * side, takes its words from DetailWords::statusLook and paints its own rounded background in
 * paintEvent. The badge also takes its colours from the look, while the pill is always white.
 * statusIconName gives both widgets the same icon for a kind.
 */
#include "views/transaction/status_marks.h"

#include "views/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace DetailWords
{

QString statusIconName(StatusKind kind)
{
    // Partial breaks out to the return below, which also covers any value outside the three cases.
    switch (kind) {
    case StatusKind::Paid:
        return u"check"_s;
    case StatusKind::Pending:
        return u"close"_s;
    case StatusKind::Partial:
        break;
    }
    return u"hourglass_top"_s;
}

} // namespace DetailWords

namespace
{

QLabel *signLabel(const QString &iconName, const QColor &colour, int size, const QWidget *owner)
{
    auto *sign = new QLabel;
    // The icon is drawn at the owner's device pixel ratio, so it stays sharp on dense screens;
    // owner must not be null.
    sign->setPixmap(tintedPixmap(iconName, colour, size, owner->devicePixelRatioF()));
    sign->setFixedSize(size, size);
    return sign;
}

QLabel *wordLabel(const QString &text, const QColor &colour, int pixelSize)
{
    auto *word = new QLabel(text);
    // The status word is shown as written, never read as rich text.
    word->setTextFormat(Qt::PlainText);
    QFont font = word->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    word->setFont(font);
    QPalette tinted = word->palette();
    tinted.setColor(QPalette::WindowText, colour);
    word->setPalette(tinted);
    return word;
}

} // namespace

StatusPill::StatusPill(DetailWords::StatusKind kind, QWidget *parent)
    : QWidget(parent)
    , m_iconName(DetailWords::statusIconName(kind))
{
    const QString word = DetailWords::statusLook(kind).pillText;
    setAccessibleName(word);
    m_text = wordLabel(word, Qt::white, 13);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(4);
    row->addWidget(signLabel(m_iconName, Qt::white, 16, this));
    row->addWidget(m_text);
    // A fixed size policy keeps the pill at the size of its contents.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString StatusPill::text() const
{
    return m_text->text();
}

void StatusPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A translucent white outline and fill let the colour behind the pill show through.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(QColor(255, 255, 255, 50));
    // Inset by half a pixel so the 1-pixel pen lies wholly inside the widget. A radius of half the
    // height gives fully round ends.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

PaymentStatusBadge::PaymentStatusBadge(DetailWords::StatusKind kind, QWidget *parent)
    : QWidget(parent)
    , m_iconName(DetailWords::statusIconName(kind))
    , m_look(DetailWords::statusLook(kind))
{
    setAccessibleName(m_look.badgeText);
    m_text = wordLabel(m_look.badgeText, m_look.colour, 14);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    row->addWidget(signLabel(m_iconName, m_look.colour, 18, this));
    // A stretch of 1 gives the word the rest of the badge's width.
    row->addWidget(m_text, 1);
}

QString PaymentStatusBadge::text() const
{
    return m_text->text();
}

void PaymentStatusBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.background);
    // No outline: the look's background colour alone, with corners of radius 10.
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}
