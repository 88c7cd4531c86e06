// The catalogue as the grids show it: the lower-case "name contains" filter in catalogue order,
// typed letter by letter and taken back, a new catalogue under a kept query, and the picture path
// of the first image only.

#include "views/product/product_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// images is set to an empty list rather than left absent.
Product named(std::optional<QString> name, qint64 id)
{
    Product product;
    product.id = id;
    product.name = std::move(name);
    product.images = QList<ProductImage>();
    return product;
}

// Ids follow catalogue order, so the expected rows read as a list of ids.
QList<Product> catalogue()
{
    return { named(u"Sacoche"_s, 1), named(u"Riz parfumé"_s, 2), named(u"grand SAC"_s, 3),
        named(std::nullopt, 4), named(u"sac"_s, 5), named(u"Sac à dos"_s, 6),
        named(u"RIZ local"_s, 7), named(u"Maïs"_s, 8) };
}

// Reads IdRole in row order, so a filter result compares as a plain list of ids.
QList<qint64> shownIds(const ProductListModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), ProductListModel::IdRole).toLongLong();
    return ids;
}

ProductImage imageAt(std::optional<QString> path)
{
    ProductImage image;
    image.imageUrl = std::move(path);
    return image;
}

} // namespace

class TestProductListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "sac" matches Sacoche, grand SAC, sac and Sac à dos whatever their case. With the trailing
    // space only "Sac à dos" still matches. Taking letters back ends on "r", which also catches
    // "grand SAC". The nameless product 4 appears only when the query is empty.
    void filter_data()
    {
        QTest::addColumn<QStringList>("typed"); // the queries in the order they are set
        QTest::addColumn<QList<qint64>>("expected");

        const QList<qint64> all { 1, 2, 3, 4, 5, 6, 7, 8 };
        QTest::newRow("no query") << QStringList() << all;
        QTest::newRow("sac in any case")
            << QStringList { u"sac"_s } << QList<qint64> { 1, 3, 5, 6 };
        QTest::newRow("trailing space is kept") << QStringList { u"sac "_s } << QList<qint64> { 6 };
        QTest::newRow("accents") << QStringList { u"maï"_s } << QList<qint64> { 8 };
        QTest::newRow("riz") << QStringList { u"riz"_s } << QList<qint64> { 2, 7 };
        QTest::newRow("no match") << QStringList { u"zz"_s } << QList<qint64>();
        QTest::newRow("typed letter by letter")
            << QStringList { u"s"_s, u"sa"_s, u"sac"_s } << QList<qint64> { 1, 3, 5, 6 };
        QTest::newRow("a letter taken back") << QStringList { u"r"_s, u"ri"_s, u"riz"_s, u"ri"_s,
            u"r"_s } << QList<qint64> { 2, 3, 7 };
        QTest::newRow("query emptied") << QStringList { u"sac"_s, QString() } << all;
        QTest::newRow("replaced by another")
            << QStringList { u"sac"_s, u"riz"_s } << QList<qint64> { 2, 7 };
    }
    void filter()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<qint64>, expected);
        ProductListModel model;
        // The tester watches every change signal and row count the model gives while the test
        // runs. Any inconsistency is reported as a QtTest failure.
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCatalogue(catalogue());
        for (const QString &query : typed)
            model.setQuery(query);
        QCOMPARE(shownIds(model), expected);
    }

    void newCatalogueKeepsTheQuery()
    {
        ProductListModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A query set before any catalogue shows no rows. It is kept and applied to each catalogue
        // set later, including a replacement one.
        model.setQuery(u"sac"_s);
        QCOMPARE(model.rowCount(), 0);
        model.setCatalogue(catalogue());
        QCOMPARE(shownIds(model), (QList<qint64> { 1, 3, 5, 6 }));
        model.setCatalogue({ named(u"Savon"_s, 9), named(u"Sac"_s, 10) });
        QCOMPARE(shownIds(model), (QList<qint64> { 10 }));
        // productAt takes a shown row, so row 0 here is the "Sac" product with id 10, not the
        // first one in the catalogue.
        QCOMPARE(model.productAt(0).name, u"Sac"_s);
    }

    // A default Product gives invalid variants for id, stock and picture. A stock of 0 must still
    // come out as a valid qint64 0. ProductRole hands back the whole product, which must compare
    // equal to the one put in.
    void roles()
    {
        Product bare;
        Product full = named(u"Savon"_s, 3);
        full.stock = 0;
        full.images = QList<ProductImage> { imageAt(u"/storage/products/s.png"_s) };
        ProductListModel model;
        model.setCatalogue({ bare, full });

        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(ProductListModel::NameRole).toString(), QString());
        QVERIFY(!first.data(ProductListModel::IdRole).isValid());
        QVERIFY(!first.data(ProductListModel::StockRole).isValid());
        QVERIFY(!first.data(ProductListModel::PicturePathRole).isValid());

        const QModelIndex second = model.index(1);
        QCOMPARE(second.data(ProductListModel::NameRole).toString(), u"Savon"_s);
        QCOMPARE(second.data(ProductListModel::IdRole).toLongLong(), 3);
        QCOMPARE(second.data(ProductListModel::StockRole), QVariant(qint64(0)));
        QCOMPARE(second.data(ProductListModel::PicturePathRole).toString(),
            u"/storage/products/s.png"_s);
        QCOMPARE(second.data(ProductListModel::ProductRole).value<Product>(), full);
    }

    // Absent images and an empty list both give no path. Only the first image counts, so a first
    // image without a path gives none even when the second has one.
    void firstPicturePath_data()
    {
        QTest::addColumn<std::optional<QList<ProductImage>>>("images");
        QTest::addColumn<std::optional<QString>>("expected");

        const std::optional<QString> none;
        QTest::newRow("images absent") << std::optional<QList<ProductImage>>() << none;
        QTest::newRow("no image") << std::optional(QList<ProductImage>()) << none;
        QTest::newRow("first has a path")
            << std::optional(QList<ProductImage> { imageAt(u"/a.png"_s), imageAt(u"/b.png"_s) })
            << std::optional(u"/a.png"_s);
        QTest::newRow("first without path, second with")
            << std::optional(QList<ProductImage> { imageAt(std::nullopt), imageAt(u"/b.png"_s) })
            << none;
    }
    void firstPicturePath()
    {
        QFETCH(std::optional<QList<ProductImage>>, images);
        QFETCH(std::optional<QString>, expected);
        Product product;
        product.images = images;
        QCOMPARE(ProductListModel::firstPicturePath(product), expected);
    }
};

QTEST_GUILESS_MAIN(TestProductListModel)
#include "tst_product_list_model.moc"
