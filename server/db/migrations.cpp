#include "db/migrations.h"

#include "db/query.h"
#include "db/write_transaction.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// Amounts are INTEGER centimes, quantities INTEGER thousandths, times UTC "yyyy-MM-dd HH:mm:ss".
const QStringList kStepOne = {
    uR"(CREATE TABLE shop_categories (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        description TEXT))"_s,
    uR"(CREATE TABLE shops (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        description TEXT,
        slug TEXT NOT NULL UNIQUE,
        telephone TEXT,
        email TEXT,
        address TEXT,
        logo TEXT,
        cachet TEXT,
        category_id INTEGER REFERENCES shop_categories(id),
        created_at TEXT NOT NULL))"_s,
    uR"(CREATE TABLE roles (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL UNIQUE,
        description TEXT))"_s,
    uR"(INSERT INTO roles (name, description) VALUES
        ('Gestionnaire', 'Gérant de la boutique : accès à tous les outils'),
        ('Caissier', 'Caissier : ventes, achats, clients et paiements'))"_s,
    uR"(CREATE TABLE users (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        username TEXT NOT NULL UNIQUE COLLATE NOCASE,
        name TEXT,
        email TEXT,
        telephone TEXT,
        image TEXT,
        password_hash TEXT NOT NULL,
        is_active INTEGER NOT NULL DEFAULT 1,
        created_at TEXT NOT NULL))"_s,
    uR"(CREATE TABLE user_roles (
        user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        role_id INTEGER NOT NULL REFERENCES roles(id),
        PRIMARY KEY (user_id, role_id)))"_s,
    uR"(CREATE TABLE access_tokens (
        id INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        token_hash TEXT NOT NULL UNIQUE,
        created_at TEXT NOT NULL,
        revoked_at TEXT))"_s,
    uR"(CREATE TABLE categories (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        name TEXT NOT NULL,
        description TEXT,
        created_at TEXT NOT NULL))"_s,
    u"CREATE INDEX categories_shop ON categories(shop_id)"_s,
    uR"(CREATE TABLE products (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        category_id INTEGER REFERENCES categories(id),
        name TEXT NOT NULL,
        description TEXT,
        slug TEXT NOT NULL,
        type TEXT NOT NULL CHECK (type IN ('product', 'service')),
        sale_price INTEGER,
        purchase_price INTEGER,
        stock_milli INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL))"_s,
    u"CREATE INDEX products_shop ON products(shop_id)"_s,
    uR"(CREATE TABLE product_images (
        id INTEGER PRIMARY KEY,
        product_id INTEGER NOT NULL REFERENCES products(id),
        file_name TEXT NOT NULL,
        media_type TEXT NOT NULL,
        is_primary INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL))"_s,
    u"CREATE INDEX product_images_product ON product_images(product_id)"_s,
    uR"(CREATE TABLE clients (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        name TEXT NOT NULL,
        telephone TEXT,
        city TEXT,
        address TEXT,
        created_at TEXT NOT NULL))"_s,
    u"CREATE INDEX clients_shop ON clients(shop_id)"_s,
    uR"(CREATE TABLE transactions (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        user_id INTEGER REFERENCES users(id),
        client_id INTEGER REFERENCES clients(id),
        type TEXT NOT NULL CHECK (type IN ('sale', 'purchase')),
        total_amount INTEGER NOT NULL,
        discount INTEGER NOT NULL DEFAULT 0,
        cost_amount INTEGER NOT NULL DEFAULT 0,
        paid_amount INTEGER NOT NULL DEFAULT 0,
        payment_status TEXT NOT NULL,
        canceled_at TEXT,
        created_at TEXT NOT NULL,
        updated_at TEXT NOT NULL))"_s,
    u"CREATE INDEX transactions_shop_date ON transactions(shop_id, created_at)"_s,
    uR"(CREATE TABLE transaction_details (
        id INTEGER PRIMARY KEY,
        transaction_id INTEGER NOT NULL REFERENCES transactions(id),
        product_id INTEGER NOT NULL REFERENCES products(id),
        quantity_milli INTEGER NOT NULL,
        unit_price INTEGER NOT NULL,
        purchase_price INTEGER NOT NULL,
        line_total INTEGER NOT NULL,
        line_cost INTEGER NOT NULL))"_s,
    u"CREATE INDEX details_transaction ON transaction_details(transaction_id)"_s,
    u"CREATE INDEX details_product ON transaction_details(product_id)"_s,
    uR"(CREATE TABLE payments (
        id INTEGER PRIMARY KEY,
        transaction_id INTEGER NOT NULL REFERENCES transactions(id),
        user_id INTEGER REFERENCES users(id),
        amount_paid INTEGER NOT NULL,
        payment_method TEXT,
        payment_date TEXT NOT NULL))"_s,
    u"CREATE INDEX payments_transaction ON payments(transaction_id)"_s,
    uR"(CREATE TABLE mm_providers (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        name TEXT NOT NULL,
        code TEXT,
        initial_balance INTEGER NOT NULL DEFAULT 0,
        current_balance INTEGER NOT NULL DEFAULT 0,
        created_at TEXT NOT NULL))"_s,
    u"CREATE INDEX mm_providers_shop ON mm_providers(shop_id)"_s,
    uR"(CREATE TABLE mm_transactions (
        id INTEGER PRIMARY KEY,
        shop_id INTEGER NOT NULL REFERENCES shops(id),
        provider_id INTEGER NOT NULL REFERENCES mm_providers(id),
        user_id INTEGER REFERENCES users(id),
        transaction_type TEXT NOT NULL,
        amount INTEGER NOT NULL,
        commission INTEGER NOT NULL DEFAULT 0,
        balance_after INTEGER NOT NULL,
        transaction_code TEXT,
        phone_number TEXT,
        canceled_at TEXT,
        created_at TEXT NOT NULL))"_s,
    u"CREATE INDEX mm_transactions_shop ON mm_transactions(shop_id, created_at)"_s,
};

// Steps are only appended: a file's user_version indexes this list, so editing or reordering a
// step some file has already applied would leave that file with a schema unlike a fresh one.
// Appending a step raises latestSchemaVersion by one.
const QList<QStringList> kSteps = { kStepOne };

} // namespace

int latestSchemaVersion()
{
    // The version is the count of steps, so with one step a fully migrated file has user_version
    // 1.
    return static_cast<int>(kSteps.size());
}

// Takes the connection by value like migrate(); QSqlDatabase is a handle, so the copy works on the
// same underlying connection.
int schemaVersion(QSqlDatabase db)
{
    // SQLite starts user_version at 0 in a new file, so a file never migrated reads as version 0
    // and gets every step.
    QSqlQuery q = exec(db, u"PRAGMA user_version"_s);
    // A result with no row is also read as version 0.
    return q.next() ? q.value(0).toInt() : 0;
}

int migrate(QSqlDatabase db)
{
    // Example: a new file reads 0, the loop runs once, applies kSteps.at(0) and stores 1; a file
    // already at 1 skips the loop and returns 1.
    int version = schemaVersion(db);
    while (version < latestSchemaVersion()) {
        // An exception from any statement skips both the version bump and commit(), so
        // user_version never advances past a step that failed and the next call tries that step
        // again.
        WriteTransaction tx(db);
        // kSteps.at(version) is the step leading from version to version + 1, since a version
        // counts the steps already applied.
        for (const QString &statement : kSteps.at(version))
            exec(tx.db(), statement);
        ++version;
        // PRAGMA takes no bound value; the number is ours.
        exec(tx.db(), u"PRAGMA user_version = %1"_s.arg(version));
        // Committing once per step means a file stopped between steps stays at the last finished
        // one, and the next migrate() resumes from there.
        tx.commit();
    }
    // Equals latestSchemaVersion() whenever the loop ran to its end without throwing.
    return version;
}

} // namespace tamsel
