// Reading the two biggest answers the client receives: the whole catalogue (20 000 products, each
// with its category and a picture) and one page of 60 transactions with their lines, customer
// and payments. Each is measured twice on the same bytes: the JSON library's parse alone, and
// the client's own path (parse, then the strict reading into records), so the cost of the
// records shows as the difference. Run on the release build:
//   build/release/bench/bench_decode --benchmark_min_time=2

#include "core/json_read.h"
#include "models/product.h"
#include "models/record_list.h"
#include "services/transaction/transaction_service.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QByteArray>

namespace
{

using nlohmann::json;

// Builds the nested category object that each product carries; its description is null, so every
// product in both answers holds one null field.
json category(int id)
{
    return { { "id", id }, { "name", "Catégorie " + std::to_string(id) },
        { "description", nullptr } };
}

// The server's own form of a picture and a product (see tamsel-server's record_json).
json picture(int productId)
{
    // The picture reuses the product id as its own id, so each product gets exactly one primary
    // picture with a path unique to it.
    return { { "id", productId }, { "product_id", productId },
        { "media_url", "/storage/products/p" + std::to_string(productId) + ".webp" },
        { "media_type", "image/webp" }, { "is_primary", 1 } };
}

json product(int id)
{
    // Only 40 categories exist because category_id is id % 40 (id 41 → category 1, id 80 →
    // category 0); prices are strings with two decimals, e.g. id 1 → sale "501.00", purchase
    // "401.00", and stock cycles through 0 to 249.
    return { { "id", id }, { "shop_id", 1 }, { "category_id", id % 40 },
        { "name", "Produit numéro " + std::to_string(id) },
        { "description", "Article de la boutique, carton de 12" },
        { "slug", "produit-" + std::to_string(id) }, { "type", "product" },
        { "sale_price", std::to_string(500 + id % 9000) + ".00" },
        { "purchase_price", std::to_string(400 + id % 8000) + ".00" },
        { "stock_quantity", id % 250 }, { "created_at", "2026-06-01T09:00:00.000000Z" },
        { "updated_at", "2026-12-14T10:12:00.000000Z" }, { "category", category(id % 40) },
        { "images", json::array({ picture(id) }) } };
}

QByteArray catalogueAnswer()
{
    json list = json::array();
    // Ids run from 1 to 20 000, so the list holds exactly the 20 000 records that
    // catalogueIntoProducts checks for.
    for (int id = 1; id <= 20'000; ++id)
        list.push_back(product(id));
    // The server answers the catalogue as a bare list.
    return QByteArray::fromStdString(list.dump());
}

json transaction(int id)
{
    json lines = json::array();
    for (int n = 0; n < 4; ++n) {
        lines.push_back({ { "id", id * 10 + n }, { "transaction_id", id }, { "quantity", "2.00" },
            { "unit_price", "1500.00" }, { "purchase_price", "1100.00" },
            { "product", product(id * 4 + n) } });
    }
    // One payment per transaction, sharing the transaction's id.
    json payments = json::array({ { { "id", id }, { "amount_paid", "3000.00" },
        { "payment_date", "2026-12-14T10:12:00.000000Z" }, { "payment_method", "cash" } } });
    // Ids divisible by 3 are purchases and the rest are sales, so 20 of the 60 are purchases; the
    // customer id is id % 50, which is 0 for transaction 50.
    return { { "id", id }, { "user_id", 2 }, { "shop_id", 1 }, { "total_amount", "12000.00" },
        { "discount", "500.00" }, { "type", id % 3 ? "sale" : "purchase" },
        { "payment_status", "partial" }, { "created_at", "2026-12-14T10:12:00.000000Z" },
        { "transaction_details", lines },
        { "customer",
            { { "id", id % 50 }, { "name", "Awa Ndiaye" }, { "telephone", "771234567" },
                { "address", nullptr }, { "city", "Dakar" }, { "shop_id", 1 } } },
        { "payments", payments } };
}

QByteArray transactionPageAnswer()
{
    json list = json::array();
    for (int id = 1; id <= 60; ++id)
        list.push_back(transaction(id));
    // The transactions sit under transactions.data beside pagination fields, and a separate
    // summary object follows, so the page reader has more than a bare list to walk.
    const json body
        = { { "transactions", { { "data", list }, { "current_page", 1 }, { "last_page", 40 } } },
              { "summary",
                  { { "total_sales", 1250000.0 }, { "total_purchases", 830000.0 },
                      { "total_profit", 420000.0 }, { "total_count", 2400 } } } };
    return QByteArray::fromStdString(body.dump());
}

void catalogueParseOnly(benchmark::State &state)
{
    // The bytes are built once, outside the timed loop, so only parseBody is measured.
    const QByteArray bytes = catalogueAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonRead::parseBody(bytes));
    // Reporting the bytes read per iteration lets the library print a throughput next to the time.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void catalogueIntoProducts(benchmark::State &state)
{
    const QByteArray bytes = catalogueAnswer();
    for (auto _ : state) {
        // The same parse as catalogueParseOnly followed by the reading into Product values, so the
        // gap between the two results is the cost of the records.
        const QList<Product> products
            = Records::listOf<Product>(JsonRead::parseBody(bytes), "produits");
        // A short list marks the run as failed instead of reporting a time for incomplete work.
        if (products.size() != 20'000)
            state.SkipWithError("catalogue incomplet");
        // Passing the list's data to DoNotOptimize keeps the compiler from dropping the work that
        // built it.
        benchmark::DoNotOptimize(products.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void transactionPageParseOnly(benchmark::State &state)
{
    const QByteArray bytes = transactionPageAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonRead::parseBody(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void transactionPageIntoRecords(benchmark::State &state)
{
    const QByteArray bytes = transactionPageAnswer();
    for (auto _ : state) {
        // Parse and page reading together; compare with transactionPageParseOnly to get the cost
        // of the records.
        const TransactionsPage page = TransactionsPage::fromJson(JsonRead::parseBody(bytes));
        if (page.transactions.size() != 60)
            state.SkipWithError("page incomplète");
        benchmark::DoNotOptimize(page.transactions.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

// The catalogue cases report in milliseconds and the page cases in microseconds, matching the
// sizes of their answers.
BENCHMARK(catalogueParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(catalogueIntoProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(transactionPageParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(transactionPageIntoRecords)->Unit(benchmark::kMicrosecond);
// Supplies main(), which runs the four registered cases.
BENCHMARK_MAIN();
