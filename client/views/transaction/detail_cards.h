#pragma once

// The building blocks of the detail screen's body: a white card with a heading (and an optional
// chip button at its right), the label/value rows inside the cards, the small chip buttons
// ("Ajouter", "Modifier") and the two large buttons at the bottom ("Imprimer", "Partager").

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// A small rounded button: a sign and a word, in the accent colour on a light tint of it.
class ChipButton : public QPushButton
{
    Q_OBJECT
public:
    ChipButton(const QString &iconName, const QString &text, const QColor &accent,
        QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }

private:
    QString m_iconName;
};

// A large filled button with a sign and a word, white on the given colour.
class ActionButton : public QPushButton
{
    Q_OBJECT
public:
    ActionButton(const QString &iconName, const QString &text, const QColor &fill,
        QWidget *parent = nullptr);

    QColor fill() const { return m_fill; }

private:
    QColor m_fill;
};

// One line of a card: the label at the left in grey, the value at the right.
class InfoRow : public QWidget
{
    Q_OBJECT
public:
    InfoRow(const QString &label, const QString &value, const QColor &valueColour, bool bold,
        QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    QColor valueColour() const { return m_colour; }
    bool isBold() const { return m_bold; }

private:
    QLabel *m_label;
    QLabel *m_value;
    QColor m_colour;
    bool m_bold;
};

// A white card with rounded corners and a heading; its rows go into contentLayout().
class SectionCard : public QFrame
{
    Q_OBJECT
public:
    SectionCard(const QString &title, const QColor &titleColour, QWidget *parent = nullptr);

    QString title() const;
    QColor titleColour() const { return m_titleColour; }
    QVBoxLayout *contentLayout() const { return m_content; }

    // Puts the chip at the right of the heading; the card owns it.
    void setChip(ChipButton *chip);
    ChipButton *chip() const { return m_chip; }

    // Adds a row, a thin divider, or any widget, at the bottom of the card.
    InfoRow *addRow(
        const QString &label, const QString &value, const QColor &valueColour, bool bold = false);
    void addDivider();

    // Every InfoRow of the card, top to bottom.
    QList<InfoRow *> rows() const;

private:
    QLabel *m_title;
    QColor m_titleColour;
    QHBoxLayout *m_heading;
    QVBoxLayout *m_content;
    ChipButton *m_chip = nullptr;
};
