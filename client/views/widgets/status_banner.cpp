/*
 * Builds the whole card once, in the constructor. The card is a white rounded frame with an accent
 * border and shadow. It holds a row made of the icon tile and the texts, with a button row below
 * it when a primary label exists. The content is kept whole so that clicks can call its actions
 * later. The labels, spinner and buttons are kept as members for the accessors.
 */
#include "views/widgets/status_banner.h"

#include "views/app_colors.h"
#include "views/widgets/icons.h"
#include "views/widgets/progress_ring.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StatusBanner::StatusBanner(StatusBannerContent content, QWidget *parent)
    : QFrame(parent)
    , m_content(std::move(content))
{
    setObjectName(u"statusBanner"_s);
    // The accessible name and description carry the title and message, so assistive tools describe
    // the card by them.
    setAccessibleName(m_content.title);
    setAccessibleDescription(m_content.message);
    // The selector names this object, so the background, border and radius apply to the frame only
    // and not to the labels and buttons inside it.
    setStyleSheet(
        u"#statusBanner { background: white; border: 1px solid %1; border-radius: 16px; }"_s.arg(
            AppColors::styleRgba(m_content.accent, 90)));

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    // The shadow uses the accent's red, green and blue with its own alpha of 60.
    shadow->setColor(
        QColor(m_content.accent.red(), m_content.accent.green(), m_content.accent.blue(), 60));
    setGraphicsEffect(shadow);

    m_title = new QLabel(m_content.title);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(u"color: %1;"_s.arg(m_content.accent.name()));

    // The spinner follows the title's last word, not the card's edge.
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(m_title);
    if (m_content.showSpinner) {
        // A 14-pixel ring gets the thin 2-pixel stroke. It starts turning only once the card is
        // shown.
        m_spinner = new ProgressRing(14);
        m_spinner->setColour(m_content.accent);
        titleRow->addWidget(m_spinner, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(1);

    m_message = new QLabel(m_content.message);
    QFont messageFont = m_message->font();
    messageFont.setPixelSize(14);
    m_message->setFont(messageFont);
    m_message->setStyleSheet(u"color: %1;"_s.arg(AppColors::textGrey.name()));
    // Word wrap lets a long message make the card taller instead of wider.
    m_message->setWordWrap(true);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addLayout(titleRow);
    texts->addWidget(m_message);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    // Top alignment keeps the tile level with the title when the message wraps onto several lines.
    top->addWidget(buildIconTile(), 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    layout->addLayout(top);
    // buildButtons returns null when there is no primary label, and then no button row is added.
    if (QWidget *buttons = buildButtons())
        layout->addWidget(buttons);
}

QString StatusBanner::title() const
{
    return m_title->text();
}

QString StatusBanner::message() const
{
    return m_message->text();
}

QWidget *StatusBanner::buildIconTile()
{
    auto *tile = new QLabel;
    tile->setFixedSize(44, 44);
    tile->setAlignment(Qt::AlignCenter);
    // The icon is rendered at the device pixel ratio the widget reports at construction, at 24
    // logical pixels.
    tile->setPixmap(tintedPixmap(m_content.iconName, m_content.accent, 24, devicePixelRatioF()));
    tile->setStyleSheet(u"background: %1; border-radius: 12px;"_s.arg(AppColors::styleRgba(m_content.accent, 36)));
    // The icon only repeats the title; screen readers skip it.
    tile->setAccessibleName(QString());
    return tile;
}

QWidget *StatusBanner::buildButtons()
{
    // Without a primary label there are no buttons at all, even when a secondary label is given.
    if (m_content.primaryLabel.isEmpty())
        return nullptr;

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    // The secondary button is added first, so it stands to the left. Both buttons take stretch 1
    // and so share the row's width equally.
    if (!m_content.secondaryLabel.isEmpty()) {
        m_secondary = new QPushButton(m_content.secondaryLabel);
        m_secondary->setAccessibleName(m_content.secondaryLabel);
        m_secondary->setCursor(Qt::PointingHandCursor);
        m_secondary->setMinimumHeight(42);
        m_secondary->setStyleSheet(
            u"QPushButton { background: white; color: %1; border: 1px solid %2;"
            " border-radius: 10px; padding: 8px 12px; font-weight: 600; }"
            "QPushButton:hover { background: #F3F4F6; }"
            "QPushButton:focus { border: 2px solid %1; }"_s.arg(
                AppColors::textDark.name(), AppColors::borderGrey.name()));
        // The action is read from m_content at click time, and an empty std::function is skipped.
        connect(m_secondary, &QPushButton::clicked, this, [this] {
            if (m_content.secondaryAction)
                m_content.secondaryAction();
        });
        layout->addWidget(m_secondary, 1);
    }

    m_primary = new QPushButton(m_content.primaryLabel);
    m_primary->setAccessibleName(m_content.primaryLabel);
    m_primary->setCursor(Qt::PointingHandCursor);
    m_primary->setMinimumHeight(42);
    // On hover the accent is darkened with factor 115. On focus a dark 2-pixel border replaces the
    // borderless look.
    m_primary->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
        " padding: 8px 12px; font-weight: 600; }"
        "QPushButton:hover { background: %2; }"
        "QPushButton:focus { border: 2px solid %3; }"_s.arg(m_content.accent.name(),
            m_content.accent.darker(115).name(), AppColors::textDark.name()));
    connect(m_primary, &QPushButton::clicked, this, [this] {
        if (m_content.primaryAction)
            m_content.primaryAction();
    });
    layout->addWidget(m_primary, 1);
    return row;
}
