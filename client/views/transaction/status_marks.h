#pragma once

// The two marks of a transaction's payment status: the pill of the header (white on the type
// colour: "Payé", "Impayé", "Partiel") and the badge of the Paiement card ("Transaction payée",
// "Non payée", "Partiellement payée", each in its own colour on a light tint).

#include "views/transaction/transaction_words.h"

#include <QWidget>

class QLabel;

class StatusPill : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPill(DetailWords::StatusKind kind, QWidget *parent = nullptr);

    QString text() const;
    QString iconName() const { return m_iconName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    QString m_iconName;
};

class PaymentStatusBadge : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentStatusBadge(DetailWords::StatusKind kind, QWidget *parent = nullptr);

    QString text() const;
    QString iconName() const { return m_iconName; }
    QColor colour() const { return m_look.colour; }
    QColor background() const { return m_look.background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text;
    QString m_iconName;
    DetailWords::StatusLook m_look;
};

namespace DetailWords
{
// The sign of a status: "check", "close" or "hourglass_top".
QString statusIconName(StatusKind kind);
} // namespace DetailWords
