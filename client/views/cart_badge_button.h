#pragma once

// The home screen's "Nouvelle vente" button. While the cart holds lines, an orange rounded badge
// with a white border overlaps the button's top-right corner with the number of lines (not of
// units). It follows the cart: every change of the cart redraws it.

#include "views/home/big_action_button.h"

class ProviderScope;
class CartNotifier;

class CartBadgeButton : public BigActionButton
{
    Q_OBJECT
public:
    explicit CartBadgeButton(ProviderScope &scope, QWidget *parent = nullptr);

    // The badge's text, the number of lines; empty when the cart is empty (no badge).
    QString badgeText() const;
    // Where the badge is drawn; empty when there is none.
    QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onCartChanged();
    QFont badgeFont() const;

    CartNotifier &m_cart;
};
