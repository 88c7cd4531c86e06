/*
 * Builds the sale screen's top row and switches its middle between a title with a count badge and
 * a search field. A stacked widget holds both: index 0 is the title box and index 1 is the search
 * field. setSearching is the one place that flips between them, swaps the search button's icon and
 * name, and focuses or clears the field. Typed text goes out lower-cased through searchChanged,
 * and the back and add-product buttons only relay their clicks as signals. The badge and the add
 * button start hidden, until setLineCount and setManager show them.
 */
#include "views/actions/sale_title_bar.h"

#include "views/app_colors.h"
#include "views/product/catalogue_colors.h"
#include "views/widgets/icons.h"
#include "views/widgets/screen_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

SaleTitleBar::SaleTitleBar(QWidget *parent)
    : QWidget(parent)
    , m_back(iconToolButton(u"arrow_back"_s, AppColors::textDark, u"Retour"_s))
    , m_centre(new QStackedWidget)
    , m_title(new QLabel(u"Ajouter une vente"_s))
    , m_badge(new QLabel)
    , m_search(new QLineEdit)
    , m_searchButton(iconToolButton(u"search"_s, AppColors::textDark, u"Rechercher"_s))
    , m_addProduct(new QPushButton(u"Produit"_s))
{
    // Signal to signal: the bar itself does nothing on back.
    connect(m_back, &QToolButton::clicked, this, &SaleTitleBar::backRequested);

    setTitleFont(m_title);

    QFont badgeFont = m_badge->font();
    badgeFont.setPixelSize(12);
    badgeFont.setBold(true);
    m_badge->setFont(badgeFont);
    // A rounded orange pill with white text.
    m_badge->setStyleSheet(
        u"QLabel { background: %1; color: white; border-radius: 10px; padding: 2px 8px; }"_s.arg(
            CatalogueColors::orange.name()));
    // Hidden until setLineCount gets a positive count.
    m_badge->hide();

    auto *titleBox = new QWidget;
    auto *titleRow = new QHBoxLayout(titleBox);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(8);
    titleRow->addWidget(m_title);
    titleRow->addWidget(m_badge, 0, Qt::AlignVCenter);
    // The stretch keeps the title and badge at the left.
    titleRow->addStretch(1);

    m_search->setPlaceholderText(u"Recherche produits..."_s);
    m_search->setAccessibleName(u"Recherche produits..."_s);
    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString &text) { Q_EMIT searchChanged(text.toLower()); });

    m_centre->addWidget(titleBox);
    m_centre->addWidget(m_search);
    m_centre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A fixed height keeps the row from changing height when the page switches.
    m_centre->setFixedHeight(40);

    // The same button enters and leaves search mode.
    connect(m_searchButton, &QToolButton::clicked, this, [this] { setSearching(!m_searching); });

    m_addProduct->setIcon(tintedIcon(u"add"_s, CatalogueColors::teal, 18));
    m_addProduct->setCursor(Qt::PointingHandCursor);
    m_addProduct->setStyleSheet(
        u"QPushButton { background: transparent; border: none; color: %1; "
        "padding: 4px 8px; } QPushButton:hover { background: #F0FDFA; }"_s.arg(CatalogueColors::teal.name()));
    // Hidden until setManager(true).
    m_addProduct->hide();
    connect(m_addProduct, &QPushButton::clicked, this, &SaleTitleBar::addProductRequested);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 8, 4);
    row->setSpacing(4);
    row->addWidget(m_back);
    row->addWidget(m_centre, 1);
    row->addWidget(m_searchButton);
    row->addWidget(m_addProduct);
    // Shows the title page and sets the button's icon, name and tooltip. Search was not on, so
    // nothing is cleared.
    setSearching(false);
}

QString SaleTitleBar::articlesText(qsizetype lines)
{
    // 1 gives "1 article" and 2 gives "2 articles". 0 gives "0 article", which the badge never
    // shows.
    return QString::number(lines) + u" article"_s + (lines >= 2 ? u"s"_s : QString());
}

void SaleTitleBar::setLineCount(qsizetype lines)
{
    m_badge->setText(articlesText(lines));
    // The text is set even for 0, but the badge is then hidden.
    m_badge->setVisible(lines > 0);
}

void SaleTitleBar::setManager(bool manager)
{
    m_addProduct->setVisible(manager);
}

void SaleTitleBar::setSearching(bool searching)
{
    // Kept before it is overwritten, so that leaving can tell whether search was really on.
    const bool wasSearching = m_searching;
    m_searching = searching;
    m_centre->setCurrentIndex(searching ? 1 : 0);
    m_searchButton->setIcon(searching ? tintedIcon(u"close"_s, AppColors::red, 24)
                                      : tintedIcon(u"search"_s, AppColors::textDark, 24));
    const QString name = searching ? u"Fermer la recherche"_s : u"Rechercher"_s;
    m_searchButton->setAccessibleName(name);
    m_searchButton->setToolTip(name);
    // Entering focuses the field. Leaving clears it only when search was on, so
    // setSearching(false) in the constructor, or twice in a row, touches nothing.
    if (searching) {
        m_search->setFocus();
    } else if (wasSearching) {
        m_search->clear(); // announces the empty search
    }
}
