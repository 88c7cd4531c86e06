// Building one receipt PDF with the shop and its logo already in hand: the work between a press
// on "Imprimer" or "Partager" and the print dialog or the share sheet, once the server answered.
// Target: a one-page receipt (two lines, a customer, a discount: a short sale that fits one A5
// page under the full shop header; about four lines do) in under 100 ms. The second case shows how a long sale (120 lines, seven
// pages) grows. The "pages" counter checks what each case really built.
//
// Run on the release build: QT_QPA_PLATFORM=offscreen build/<you>-rel/bench/bench_receipt

#include "views/transaction/receipt_document.h"
#include "views/transaction/receipt_logo.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

Transaction saleOf(int lines)
{
    Transaction sale;
    sale.id = 1842;
    sale.type = u"sale"_s;
    sale.paymentStatus = u"partial"_s;
    sale.createdAt = u"2026-03-05T14:30:00"_s;
    sale.discount = u"1500"_s;
    sale.customer = Customer { 9, u"Awa Ndiaye"_s, u"770001122"_s };
    double total = 0;
    for (int i = 0; i < lines; ++i) {
        TransactionDetail line;
        line.quantity = i % 3 == 0 ? u"2.5"_s : u"3"_s;
        line.unitPrice = QString::number(1250 + 75 * i);
        line.product = Product {};
        line.product->name = u"Article de rayon numéro %1"_s.arg(i + 1);
        total += line.lineTotal();
        sale.details.append(line);
    }
    sale.totalAmount = QString::number(total, 'f', 2);
    return sale;
}

int pagesOf(QByteArray pdf)
{
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

const ReceiptShop shop { u"Boutique Diallo"_s, u"Alimentation générale"_s,
    u"Rue 10 x Avenue Blaise Diagne, Dakar"_s, u"+221 33 821 00 00"_s };

void receipt(benchmark::State &state)
{
    const Transaction sale = saleOf(int(state.range(0)));
    const QImage logo = applicationLogo();
    qint64 bytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> pdf = buildReceiptPdf(sale, shop, logo);
        if (!pdf) {
            state.SkipWithError("the receipt could not be built");
            return;
        }
        bytes = pdf->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["kB"] = double(bytes) / 1024;
    state.counters["pages"]
        = double(pagesOf(buildReceiptPdf(sale, shop, logo).value_or(QByteArray())));
}

} // namespace

BENCHMARK(receipt)->Name("receipt/one page, 2 lines")->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(receipt)->Name("receipt/seven pages, 120 lines")->Arg(120)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Q_INIT_RESOURCE(assets);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
