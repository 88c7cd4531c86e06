/*
 * Shows the catalogue held by the shared product notifier as a wrapping grid. The screen calls
 * showCatalogue, which switches the stacked body between ring, message and grid; this class does
 * not listen to the notifier itself. setQuery narrows the model, and showCart hands cart
 * quantities to the delegate, which paints them on the cells. The cell size is recomputed from the
 * grid's width whenever the grid is resized or shown, and the delegate stores it so every cell has
 * the same size.
 */
#include "views/actions/sale_product_area.h"

#include "core/app_context.h"
#include "providers/notifiers/product_notifier.h"
#include "views/actions/pull_down_reload.h"
#include "views/actions/sale_product_delegate.h"
#include "views/constants.h"
#include "views/product/product_list_model.h"
#include "views/widgets/progress_ring.h"

#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

SaleProductArea::SaleProductArea(ProductNotifier &catalogue, AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_model(new ProductListModel(this))
    , m_grid(new QListView)
    , m_delegate(new SaleProductDelegate(*context.settings, context.images, m_grid))
    , m_pull(new PullDownReload(m_grid))
    , m_body(new QStackedWidget)
    , m_loading(new QWidget)
    , m_message(new QLabel)
    , m_empty(new QLabel(u"Aucun produit trouvé"_s))
{
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    // Icon mode with left-to-right flow and wrapping fills rows of cells. Adjust lays them out
    // again on resize, and Static stops items from being dragged.
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setMouseTracking(true);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalScrollBar()->setSingleStep(24);
    m_grid->setAccessibleName(u"Produits"_s);
    // The filter sits on the grid itself, not its viewport, to catch the grid's Resize and Show
    // for layoutCells.
    m_grid->installEventFilter(this);
    connect(m_grid, &QListView::clicked, this, &SaleProductArea::onCellTapped);
    connect(m_grid, &QListView::activated, this, &SaleProductArea::onCellTapped);
    connect(
        m_pull, &PullDownReload::reloadRequested, this, [this] { m_catalogue.getAllProducts(); });

    // The empty text lies on the grid's viewport, so pulling it down still reloads.
    m_empty->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label to the viewport, where the pull-down filter sees them.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *emptyLayout = new QVBoxLayout(m_grid->viewport());
    emptyLayout->addWidget(m_empty, 0, Qt::AlignCenter);
    m_empty->hide();

    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new ProgressRing(36), 0, Qt::AlignCenter);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    m_body->addWidget(m_loading);
    m_body->addWidget(m_message);
    m_body->addWidget(m_grid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    showCatalogue();
}

void SaleProductArea::showCatalogue()
{
    const auto &state = m_catalogue.state();
    if (state.isLoading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    if (state.hasError()) {
        m_message->setText(u"Erreur: "_s + state.error());
        m_body->setCurrentWidget(m_message);
        return;
    }
    m_model->setCatalogue(state.value());
    // An empty result keeps the grid page current with the label over it, so the grid can still be
    // pulled to reload.
    m_empty->setVisible(m_model->rowCount() == 0);
    m_body->setCurrentWidget(m_grid);
}

void SaleProductArea::setQuery(const QString &lowerCaseText)
{
    m_model->setQuery(lowerCaseText);
    m_empty->setVisible(m_model->rowCount() == 0);
}

void SaleProductArea::showCart(const CartState &cart)
{
    QHash<qint64, double> quantities;
    for (const CartItem &line : cart.items) {
        if (!quantities.contains(line.id)) // the first line of a product is the one counted
            quantities.insert(line.id, line.quantity);
    }
    m_delegate->setCartQuantities(std::move(quantities));
    // Only a repaint is needed: the rows are unchanged, and the delegate draws the new quantities.
    m_grid->viewport()->update();
}

QWidget *SaleProductArea::currentBody() const
{
    return m_body->currentWidget();
}

bool SaleProductArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        layoutCells();
    // The base filter still runs, and its result is returned, so the events go on to the grid.
    return QWidget::eventFilter(watched, event);
}

void SaleProductArea::layoutCells()
{
    // Room is kept for the scroll bar whether it shows or not, so the cells keep their size when
    // a search brings it or takes it away.
    const int scrollBar = m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: a grid 400 wide with no frame and a 16-pixel scroll bar leaves 384; the width is
    // 383 / 3 = 127 and the height is round(127 / 1.2) = 106.
    const int usable = m_grid->width() - 2 * m_grid->frameWidth() - scrollBar;
    // The list view wraps a cell that would end on the last pixel of its area, hence the 1.
    const int width = std::max(1, (usable - 1) / columns);
    const int height = std::max(1, qRound(width / widthPerHeight));
    // The window width is passed to the delegate too, and a change in it alone also triggers a new
    // layout.
    const int windowWidth = screenWidth(this);
    // With nothing changed, the items are not laid out again.
    if (m_delegate->cellSize() == QSize(width, height) && m_delegate->windowWidth() == windowWidth)
        return;
    m_delegate->setWindowWidth(windowWidth);
    m_delegate->setCellSize(QSize(width, height));
    // Makes the view place every item again with the delegate's new cell size.
    m_grid->doItemsLayout();
}

void SaleProductArea::onCellTapped(const QModelIndex &index)
{
    // Ignores the click that ends a pull, so a reload does not also add a product.
    if (!index.isValid() || m_pull->pulled())
        return;
    Q_EMIT productTapped(m_model->productAt(index.row()));
}
