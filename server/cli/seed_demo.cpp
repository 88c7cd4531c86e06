/*
 * Creates the demonstration shop in one database transaction. seed migrates the schema and plans
 * the six-month history in memory. Inside a write transaction it then inserts the shop, two users,
 * the customers, the illustrated catalogue with opening stock, three duplicate products, the
 * recorded history and mobile-money operations, and commits. Each step needs ids returned by
 * earlier ones, so the call order must hold. runSeedDemo parses options, settles the two passwords
 * and prints them only after seeding succeeds.
 */
#include "cli/seed_demo.h"

#include "cli/command_support.h"
#include "cli/demo_catalogue.h"
#include "cli/demo_history.h"
#include "cli/demo_pictures.h"
#include "db/account_store.h"
#include "db/catalogue_store.h"
#include "db/customer_store.h"
#include "db/database.h"
#include "db/migrations.h"
#include "db/mobile_money_store.h"
#include "db/query.h"
#include "db/transaction_writer.h"
#include "db/write_transaction.h"
#include "domain/access_token.h"
#include "domain/password_hash.h"
#include "domain/rule_error.h"
#include "domain/timestamps.h"
#include "http/picture_store.h"

#include <QColor>

#include <algorithm>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Given on the command line or generated; used only to hash into the accounts and to print at the
// end.
struct Accounts {
    std::string managerPassword;
    std::string cashierPassword;
};

// Each user gets a single role, and the password is hashed with the interactive cost before
// insertUser sees it.
std::int64_t addUser(QSqlDatabase &db, std::int64_t shopId, const std::string &username,
    const std::string &password, const std::string &role, const std::string &name,
    const std::string &now)
{
    NewUser user;
    user.shopId = shopId;
    user.username = username;
    user.passwordHash = hashPassword(password, PasswordCost::interactive());
    user.roles = { role };
    user.name = name;
    return insertUser(db, user, now);
}

// The catalogue with its pictures; returns the product ids in demoCatalogue() order.
std::vector<std::int64_t> addCatalogue(QSqlDatabase &db, PictureStore &pictures,
    std::int64_t shopId, const std::vector<DemoItem> &items, const std::vector<Milli> &openingStock,
    const std::string &now)
{
    // Categories are inserted in catalogue order, so categoryIds[c] matches DemoItem::category c.
    std::vector<std::int64_t> categoryIds;
    for (const DemoCategory &category : demoCatalogue())
        categoryIds.push_back(insertCategory(db, shopId, category.name, category.description, now));

    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DemoItem &item = items[i];
        ProductFields fields;
        fields.categoryId = categoryIds[item.category];
        fields.name = item.product->name;
        fields.description = item.product->description;
        fields.type = item.product->service ? "service" : "product";
        fields.salePrice = item.product->salePrice;
        fields.purchasePrice = item.product->purchasePrice;
        // Goods start at the planned opening stock, so the replayed history ends at the
        // catalogue's figure.
        fields.stock = item.product->service ? 0 : openingStock[i];
        const std::int64_t id = insertProduct(db, shopId, fields, now);
        ids.push_back(id);
        // The product is inserted before this check, so ids stays aligned with items. Items 6, 13,
        // 20 and so on get no picture.
        if (i % 7 == 6)
            continue; // a few products without a picture
        const DemoCategory &category = demoCatalogue()[item.category];
        const std::string png = drawProductPicture(
            QColor::fromRgb(category.colour), static_cast<int>(item.category), static_cast<int>(i));
        const std::string file
            = pictures.save("products", png, PictureFormat { "image/png", "png" });
        insertImage(db, id, file, "image/png", true, now);
    }
    return ids;
}

// Products typed in twice by the staff, later and slightly differently: the merge tool's work.
void addDuplicates(QSqlDatabase &db, std::int64_t shopId, const std::vector<DemoItem> &items,
    const std::vector<std::int64_t> &ids, const std::string &now)
{
    // The typed name is trimmed and case-folded only for matching. The duplicate is stored exactly
    // as typed, trailing space included. The number is whole units of stock.
    const std::vector<std::pair<std::string, std::int64_t>> typedAgain
        = { { "savon de ménage ", 6 }, { "Piles AA (lot de 4)", 12 }, { "CAHIER 100 PAGES", 20 } };
    for (const auto &[name, stock] : typedAgain) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (QString::fromStdString(items[i].product->name).toCaseFolded()
                != QString::fromStdString(name).trimmed().toCaseFolded())
                continue;
            // The duplicate takes the category stored for the original product, read back by its
            // id.
            QSqlQuery q
                = exec(db, u"SELECT category_id FROM products WHERE id = ?"_s, { sqlInt(ids[i]) });
            q.next();
            ProductFields fields;
            fields.categoryId = optIntAt(q, 0);
            fields.name = name;
            fields.type = "product";
            fields.salePrice = items[i].product->salePrice;
            fields.stock = stock * 1000; // no purchase price: typed in a hurry
            insertProduct(db, shopId, fields, now);
        }
    }
}

void addMobileMoney(QSqlDatabase &db, std::int64_t shopId, std::int64_t userId,
    const QDateTime &start, const QDateTime &now, std::mt19937 &random)
{
    const std::int64_t green
        = insertProvider(db, shopId, "Mobile Money Vert", "MMV", 50000000, storedTime(start));
    const std::int64_t blue
        = insertProvider(db, shopId, "Mobile Money Bleu", "MMB", 30000000, storedTime(start));
    const std::vector<std::string> kinds
        = { "deposit", "withdrawal", "deposit", "withdrawal", "agent_recharge", "agent_decharge" };
    std::vector<std::int64_t> recorded;
    // Covers the 45 days before today, with 2 to 5 operations a day between 8:00 and 20:00. Two in
    // three go to the first provider.
    for (QDateTime day = now.addDays(-45); day < now; day = day.addDays(1)) {
        const int count = 2 + static_cast<int>(random() % 4);
        std::vector<QDateTime> times;
        for (int i = 0; i < count; ++i)
            times.push_back(QDateTime(day.date(), QTime(8, 0)).addSecs(random() % 43200));
        std::sort(times.begin(), times.end()); // balances follow the order of the day
        for (const QDateTime &when : times) {
            if (when > now)
                continue;
            NewOperation op;
            op.providerId = random() % 3 == 0 ? blue : green;
            op.type = kinds[random() % kinds.size()];
            op.amount = static_cast<Cents>(1 + random() % 100) * 50000; // 500 to 50 000 FCFA
            // Agent operations are four times larger, and the commission is 1% of the amount,
            // truncated.
            if (op.type.rfind("agent_", 0) == 0)
                op.amount *= 4;
            op.commission = op.amount / 100;
            op.phone = "7" + std::to_string(60000000 + random() % 9999999);
            op.code = "OP" + std::to_string(100000 + random() % 899999);
            // All draws for this operation are already made, so a refused one leaves later draws
            // unchanged.
            try {
                recorded.push_back(recordOperation(db, shopId, userId, op, storedTime(when)));
            } catch (const RuleError &) {
                // Not enough e-money for this one: the counter would have refused it too.
            }
        }
    }
    // With n operations recorded, this cancels index 7 and, when n is large enough, index 8 + n/2:
    // n = 150 gives 7 and 83. That makes at most two cancellations, and none below eight
    // operations. A refused cancellation is ignored.
    for (std::size_t i = 7; i < recorded.size(); i += recorded.size() / 2 + 1) {
        try {
            cancelOperation(db, shopId, recorded[i], storedTime(now.addSecs(-3600)));
        } catch (const RuleError &) {
        }
    }
}

void seed(Database &database, PictureStore &pictures, const Accounts &accounts)
{
    QSqlDatabase db = database.connection();
    migrate(db);
    const QDateTime now = QDateTime::currentDateTime();
    // start is six months before today at 7:00. It is also the opening date of the shop, users and
    // customers.
    const QDateTime start = QDateTime(now.date().addMonths(-6), QTime(7, 0));
    // A fixed seed makes the draws repeat for a given date range. The same generator then feeds
    // addMobileMoney, whose operations depend on how many draws the plan used.
    std::mt19937 random(20260115);

    const std::vector<DemoItem> items = demoItems();
    const DemoHistory history = planDemoHistory(items, start, now, random);

    WriteTransaction tx(db);
    // Either login already existing aborts with an exception before the new shop is inserted.
    for (const char *username : { "gerant", "caissier" }) {
        if (findLogin(tx.db(), username))
            throw std::runtime_error("la boutique de démonstration existe déjà dans cette base "
                                     "(le compte « "
                + std::string(username) + " » est pris)");
    }
    NewShop shop;
    shop.name = "Boutique Awa & Fils";
    shop.description = "Alimentation générale, hygiène, fournitures et services de quartier "
                       "(boutique de démonstration).";
    shop.telephone = "770000000";
    shop.email = "contact@boutique-demo.example";
    shop.address = "Rue 10, quartier Médina";
    shop.tradeCategory = "Alimentation générale";
    const std::string opened = storedTime(start);
    const std::int64_t shopId = insertShop(tx.db(), shop, opened);
    const std::int64_t managerId = addUser(
        tx.db(), shopId, "gerant", accounts.managerPassword, "Gestionnaire", "Awa Diop", opened);
    const std::int64_t cashierId = addUser(
        tx.db(), shopId, "caissier", accounts.cashierPassword, "Caissier", "Moussa Ba", opened);

    std::vector<std::int64_t> customerIds;
    for (const auto &[name, phone] : demoCustomers())
        customerIds.push_back(findOrCreateCustomer(tx.db(), shopId, name, phone, opened));

    // Must precede recordDemoHistory, which needs these ids and the opening stock. The duplicates
    // are dated 40 days after opening.
    const std::vector<std::int64_t> productIds
        = addCatalogue(tx.db(), pictures, shopId, items, history.openingStock, opened);
    addDuplicates(tx.db(), shopId, items, productIds, storedTime(start.addDays(40)));
    recordDemoHistory(tx.db(), shopId, managerId, cashierId, history, productIds, customerIds, now);
    addMobileMoney(tx.db(), shopId, cashierId, start, now, random);
    tx.commit();

    // The product count adds the three duplicates, which addDuplicates does not return.
    printOut(u"Boutique de démonstration créée (identifiant %1) : %2 produits, %3 transactions."_s
                 .arg(shopId)
                 .arg(productIds.size() + 3)
                 .arg(history.transactions.size()));
}

} // namespace

int runSeedDemo(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Crée la boutique de démonstration : un gérant « gerant », un caissier « caissier », "
        "un catalogue illustré, des clients, six mois de ventes et d'achats et deux comptes "
        "mobile money. Un mot de passe non donné est généré et affiché."_s);
    addDataOptions(parser);
    parser.addOption({ u"manager-password"_s, u"Mot de passe du gérant « gerant »."_s, u"MOT"_s });
    parser.addOption(
        { u"cashier-password"_s, u"Mot de passe du caissier « caissier »."_s, u"MOT"_s });
    // A non-negative code from parseSubcommand ends the command with that exit code.
    if (const int code = parseSubcommand(parser, arguments); code >= 0)
        return code;

    Accounts accounts;
    // A missing password is generated with 10 characters and shown once seeding succeeds.
    accounts.managerPassword = parser.isSet(u"manager-password"_s)
        ? parser.value(u"manager-password"_s).toStdString()
        : randomPassword(10);
    accounts.cashierPassword = parser.isSet(u"cashier-password"_s)
        ? parser.value(u"cashier-password"_s).toStdString()
        : randomPassword(10);
    for (const std::string &password : { accounts.managerPassword, accounts.cashierPassword }) {
        // Length counts QString UTF-16 units. Leading or trailing whitespace is refused, not
        // trimmed. Exit code 2 marks bad arguments, and 1 a seeding failure.
        if (QString::fromStdString(password).size() < 6
            || QString::fromStdString(password).trimmed().toStdString() != password) {
            printError(u"Un mot de passe doit contenir au moins 6 caractères, sans espace au "
                       "début ni à la fin."_s);
            return 2;
        }
    }
    try {
        const DataPaths paths = dataPaths(parser);
        Database database(paths.database);
        PictureStore pictures(paths.storage);
        seed(database, pictures, accounts);
        printOut(u"Gérant   : gerant / %1"_s.arg(QString::fromStdString(accounts.managerPassword)));
        printOut(
            u"Caissier : caissier / %1"_s.arg(QString::fromStdString(accounts.cashierPassword)));
        return 0;
    } catch (const std::exception &error) {
        printError(QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace tamsel
