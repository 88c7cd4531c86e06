#pragma once

// A white card that tells the user about a state of the machine (the splash screen's network
// check): an icon in a tinted square, a title in the accent colour (with an optional small
// spinner), a grey message and up to two buttons. The primary button exists only when it has a
// label; the secondary one only when both labels are given, standing to the left of the primary
// with the same width.

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class ProgressRing;

struct StatusBannerContent {
    QString iconName; // an icon of the resources, e.g. "wifi"
    QColor accent;
    QString title;
    QString message;
    bool showSpinner = false;
    QString primaryLabel;
    std::function<void()> primaryAction;
    QString secondaryLabel;
    std::function<void()> secondaryAction;
};

class StatusBanner : public QFrame
{
    Q_OBJECT
public:
    explicit StatusBanner(StatusBannerContent content, QWidget *parent = nullptr);

    QString title() const;
    QString message() const;
    QColor accent() const { return m_content.accent; }
    QString iconName() const { return m_content.iconName; }
    bool hasSpinner() const { return m_spinner != nullptr; }
    QPushButton *primaryButton() const { return m_primary; }
    QPushButton *secondaryButton() const { return m_secondary; }

private:
    QWidget *buildIconTile();
    QWidget *buildButtons();

    StatusBannerContent m_content;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    ProgressRing *m_spinner = nullptr;
    QPushButton *m_primary = nullptr;
    QPushButton *m_secondary = nullptr;
};
