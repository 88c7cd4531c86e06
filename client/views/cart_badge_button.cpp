/*
 * Adds a cart counter to the big sale button. The constructor subscribes to the cart holder's
 * changed signal, and each change refreshes the accessible description and schedules a repaint.
 * Text, rect and paint are all worked out from the current cart state, so no count is cached.
 */
#include "views/cart_badge_button.h"

#include "providers/cart_provider.h"
#include "views/app_colors.h"
#include "views/home/home_palette.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace
{

constexpr int badgeHeight = 22;
constexpr qreal borderWidth = 2.0;

} // namespace

CartBadgeButton::CartBadgeButton(ProviderScope &scope, QWidget *parent)
    : BigActionButton(u"Nouvelle vente"_s, u"shopping_cart"_s, AppColors::sales, parent)
    , m_cart(cartProvider(scope))
{
    connect(&m_cart, &StateHolderBase::changed, this, &CartBadgeButton::onCartChanged);
    onCartChanged();
}

QString CartBadgeButton::badgeText() const
{
    const CartState &cart = m_cart.state();
    // An empty cart gives an empty string, which badgeRect turns into no badge at all.
    return cart.isEmpty() ? QString() : QString::number(cart.itemCount());
}

QFont CartBadgeButton::badgeFont() const
{
    QFont small = font();
    small.setPixelSize(12);
    small.setWeight(QFont::Bold);
    return small;
}

QRect CartBadgeButton::badgeRect() const
{
    const QString text = badgeText();
    if (text.isEmpty())
        return {};
    // Example: text 8 px wide gives 8 + 14 = 22; text 16 px wide gives 30. The pill widens with
    // the text but is never narrower than it is tall.
    const int width = qMax(badgeHeight, QFontMetrics(badgeFont()).horizontalAdvance(text) + 14);
    // Centred on the body's top-right corner as far as the free strip allows.
    const QRect body = bodyRect();
    const int right = qMin(rect().right(), body.right() + width / 2);
    return QRect(right - width + 1, qMax(0, body.top() - badgeHeight / 2), width, badgeHeight);
}

void CartBadgeButton::onCartChanged()
{
    const QString text = badgeText();
    setAccessibleDescription(
        text.isEmpty() ? u"Panier vide"_s : text + u" ligne(s) dans le panier"_s);
    update();
}

void CartBadgeButton::paintEvent(QPaintEvent *event)
{
    BigActionButton::paintEvent(event);
    const QRect badge = badgeRect();
    if (badge.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the path, so inset by half its width the white border stays inside the
    // badge rect.
    const QRectF shape = QRectF(badge).adjusted(
        borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(QPen(Qt::white, borderWidth));
    painter.setBrush(HomePalette::badge);
    painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
    painter.setFont(badgeFont());
    // The text is drawn in the pen colour set above, white.
    painter.drawText(badge, Qt::AlignCenter, badgeText());
}
