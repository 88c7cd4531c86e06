// The sale screen's grid over a 20 000-product catalogue: the cost of one keystroke in the search
// field, from the typed character to the visible cells painted (the filter, the grid's layout and
// the repaint). The target is one 16 ms frame. Run on the release build:
//   build/<dir>/bench/bench_sale_filter
//
// The screen is the real AjoutVenteView, shown offscreen, fed by a small local HTTP server that
// answers the catalogue and the pictures (50 distinct pictures, all in the picture cache before
// timing, as after a few minutes of use).

#include "core/app_context.h"
#include "core/app_settings.h"
#include "core/provider_scope.h"
#include "core/timing.h"
#include "platform/network_images.h"
#include "platform/preferences_store.h"
#include "providers/product_provider.h"
#include "views/actions/ajout_vente_view.h"
#include "views/actions/sale_product_area.h"
#include "views/actions/sale_title_bar.h"
#include "views/product/product_list_model.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QNetworkAccessManager>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::StringLiterals;

namespace
{

constexpr int catalogueSize = 20000;
constexpr int pictureCount = 50;

class BenchPreferences : public PreferencesStore
{
public:
    QCoro::Task<QString> token() override { co_return u"bench"_s; }
    QCoro::Task<> setToken(QString) override { co_return; }
    std::optional<qint64> integer(const QString &key) override
    {
        return key == QLatin1String(PreferenceKeys::shopId) ? std::optional<qint64>(3)
                                                            : std::nullopt;
    }
    void setInteger(const QString &, qint64) override { }
    QCoro::Task<> clear() override { co_return; }
};

QByteArray catalogueJson()
{
    const char *kinds[] = { "Riz", "Huile", "Sucre", "Lait", "Savon", "Farine", "Thé", "Café",
        "Sardines", "Tomate", "Pâtes", "Biscuits", "Jus", "Eau", "Sel", "Oignons" };
    const char *details[] = { "parfumé", "local", "en poudre", "concentré", "de Marseille",
        "complet", "vert", "soluble", "à l'huile", "Dolima", "Panzani", "sec" };
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < catalogueSize; ++i) {
        const std::string name = std::string(kinds[i % 16]) + " " + details[(i / 16) % 12] + " "
            + std::to_string(i % 7 + 1) + " kg n°" + std::to_string(i);
        list.push_back({ { "id", i + 1 }, { "name", name }, { "description", nullptr },
            { "sale_price", "1500.00" }, { "purchase_price", "1200.00" }, { "type", "product" },
            { "stock_quantity", 40 }, { "shop_id", 3 }, { "category", nullptr },
            { "images",
                nlohmann::json::array({ { { "id", i + 1 }, { "product_id", i + 1 },
                    { "media_url", "/storage/p" + std::to_string(i % pictureCount) + ".png" },
                    { "is_primary", 1 } } }) } });
    }
    return QByteArray::fromStdString(list.dump());
}

QByteArray pictureBytes(int k)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((k * 37) % 360, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Answers GET /api/products/3 with the catalogue and /storage/p<k>.png with a picture.
class LocalServer : public QTcpServer
{
public:
    LocalServer()
        : m_catalogue(catalogueJson())
    {
        for (int k = 0; k < pictureCount; ++k)
            m_pictures.append(pictureBytes(k));
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

private:
    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        QByteArray body = "{}";
        QByteArray type = "application/json";
        if (path.startsWith("/api/products/")) {
            body = m_catalogue;
        } else if (path.startsWith("/storage/p")) {
            body = m_pictures.value(path.mid(10).split('.').value(0).toInt());
            type = "image/png";
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type
            + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QByteArray m_catalogue;
    QList<QByteArray> m_pictures;
};

// The application's collaborators and the sale screen shown at the largest window size.
struct SaleScreen {
    LocalServer server;
    AppSettings settings;
    QNetworkAccessManager network;
    BenchPreferences preferences;
    Timing timing;
    std::unique_ptr<NetworkImages> images;
    AppContext context;
    std::unique_ptr<ProviderScope> scope;
    std::unique_ptr<AjoutVenteView> view;

    SaleScreen()
    {
        settings.baseUrl = u"http://127.0.0.1:%1"_s.arg(server.serverPort());
        images = std::make_unique<NetworkImages>(network, QString());
        context.settings = &settings;
        context.network = &network;
        context.preferences = &preferences;
        context.timing = &timing;
        context.images = images.get();
        scope = std::make_unique<ProviderScope>(context);
        view = std::make_unique<AjoutVenteView>(*scope);
        view->resize(670, 1020);
        view->show();
        QTest::qWaitFor([this] { return productProvider(*scope).state().hasValue(); }, 30000);
        QTest::qWaitForWindowExposed(view.get());
        view->titleBar()->setSearching(true);
        // Every picture once in the cache, as after a few minutes of use.
        for (const char *query : { "", "riz", "huile", "sucre", "lait" }) {
            search(QString::fromUtf8(query));
            paint();
            QTest::qWait(50);
            QCoreApplication::processEvents();
        }
    }

    ~SaleScreen()
    {
        view.reset();
        scope.reset();
    }

    QListView *grid() const { return view->productArea()->grid(); }

    void search(const QString &text) { view->titleBar()->searchField()->setText(text); }

    // What the event loop does before the next frame: the grid's postponed layout and updates
    // run, then the visible cells are painted.
    void paint()
    {
        QCoreApplication::processEvents();
        QImage frame(grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        grid()->viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

std::unique_ptr<SaleScreen> shownScreen; // built at the first benchmark, gone before the app

SaleScreen &screen()
{
    if (!shownScreen)
        shownScreen = std::make_unique<SaleScreen>();
    return *shownScreen;
}

// Typing "riz parfumé 3" one character at a time, then clearing the field: each iteration is one
// keystroke, cycling through the sequence. The clearing brings back the whole catalogue.
void BM_TypingInTheSearch(benchmark::State &state)
{
    SaleScreen &sale = screen();
    const QString typed = u"riz parfumé 3"_s;
    int step = 0;
    for (auto _ : state) {
        sale.search(typed.left(step % (typed.size() + 1)));
        sale.paint();
        ++step;
    }
    sale.search(QString());
    state.counters["catalogue"] = sale.view->productArea()->model()->rowCount();
}
BENCHMARK(BM_TypingInTheSearch)->Unit(benchmark::kMillisecond);

// The heaviest keystroke: one character in an empty field (the whole catalogue narrowed once),
// then the field emptied again (the whole catalogue back in the grid).
void BM_FirstCharacterAndBack(benchmark::State &state)
{
    SaleScreen &sale = screen();
    bool typed = false;
    for (auto _ : state) {
        sale.search(typed ? QString() : u"s"_s);
        sale.paint();
        typed = !typed;
    }
    sale.search(QString());
}
BENCHMARK(BM_FirstCharacterAndBack)->Unit(benchmark::kMillisecond);

// Scrolling the full grid by one screen: the repaint of a page of new cells.
void BM_ScrollOnePage(benchmark::State &state)
{
    SaleScreen &sale = screen();
    sale.search(QString());
    QScrollBar *bar = sale.grid()->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + sale.grid()->viewport()->height()) % std::max(1, bar->maximum());
        bar->setValue(value);
        sale.paint();
    }
    bar->setValue(0);
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownScreen.reset();
    return 0;
}
