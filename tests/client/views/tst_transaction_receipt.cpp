// The receipt read back from its PDF: the texts of every block in order, the colours of the kind
// and status, where the blocks sit, the header band for each shop, long sales over several pages,
// the logo (the shop's or ours), the transactions that cannot give a receipt, and what printing
// and sharing hand to their layers.

#include "core/text_forms.h"
#include "platform/printing.h"
#include "platform/share_sheet.h"
#include "providers/shop_with_roles_provider.h"
#include "screen_rig.h"
#include "support/await_task.h"
#include "views/transaction/receipt_document.h"
#include "views/transaction/receipt_logo.h"
#include "views/transaction/receipt_outlets.h"
#include "views/transaction/transaction_receipt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using ScreenTest::bytes;
using Json = nlohmann::json;

namespace
{

const QString shopPath = u"/api/shop"_s;
// Printable area of an A5 page with margins of 24 points.
constexpr double pageWidth = 148 / 25.4 * 72;
constexpr double pageHeight = 210 / 25.4 * 72;
constexpr double margin = 24;

// Removes every whitespace character, the plain and the narrow spaces in amounts alike, so texts
// that QtPdf reads back with varying spacing still compare; "Rue 10, Dakar" becomes "Rue10,Dakar".
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(u"\\s"_s));
    return text;
}

// Wraps one shop in the body the shop address answers with. The single role never changes; only
// the shop varies between cases.
Json shopAnswer(Json shop)
{
    return { { "shop", std::move(shop) },
        { "roles", Json::array({ { { "id", 1 }, { "name", "Gestionnaire" } } }) } };
}

// Sets every header field, so the band shows the name, the category, the address and the
// telephone. The logo defaults to JSON null.
Json fullShop(Json logo = nullptr)
{
    return { { "id", 3 }, { "name", "Boutique Diallo" }, { "telephone", "338210000" },
        { "address", "Rue 10, Dakar" }, { "logo", std::move(logo) },
        { "category", { { "id", 2 }, { "name", "Alimentation" } } } };
}

// Holds only id, name and logo, so the band should hold just the name.
Json bareShop(Json logo = nullptr)
{
    return { { "id", 3 }, { "name", "Chez Awa" }, { "logo", std::move(logo) } };
}

// Quantity and price stay strings, as a transaction carries them. The product is assigned an empty
// Product first, so the optional holds a value before its name is written.
TransactionDetail line(const QString &name, const QString &quantity, const QString &unitPrice)
{
    TransactionDetail detail;
    detail.quantity = quantity;
    detail.unitPrice = unitPrice;
    detail.product = Product {};
    detail.product->name = name;
    return detail;
}

// The baseline paid sale #42. Its lines, 2 × 5000 + 1 × 5000, add up to its total of 15000.
// "5000.00" and "5000" both have to print as "5 000". The other builders copy it and change only
// what their case needs.
Transaction sale()
{
    Transaction t;
    t.id = 42;
    t.type = u"sale"_s;
    t.paymentStatus = u"paid"_s;
    t.totalAmount = u"15000.00"_s;
    t.discount = u"0.0"_s;
    t.createdAt = u"2026-03-05T14:30:00"_s;
    t.customer = Customer { 9, u"Awa Ndiaye"_s, u"770001122"_s };
    t.details = { line(u"Riz"_s, u"2"_s, u"5000.00"_s), line(u"Huile"_s, u"1"_s, u"5000"_s) };
    return t;
}

// totalAmount is the gross here: 4 × 5000 = 20000. The texts test expects 20000 less the 2500
// discount, 17 500, as the net. With no customer, the client block must be left out.
Transaction pendingPurchase()
{
    Transaction t = sale();
    t.type = u"purchase"_s;
    t.paymentStatus = u"pending"_s;
    t.totalAmount = u"20000"_s;
    t.discount = u"2500"_s;
    t.customer.reset();
    t.details = { line(u"Sucre"_s, u"4"_s, u"5000"_s) };
    return t;
}

// A partial status and a customer with no telephone, for the dash that stands in for the number.
Transaction withoutTelephone()
{
    Transaction t = sale();
    t.paymentStatus = u"partial"_s;
    t.customer = Customer { 9, u"Moussa"_s, std::nullopt };
    return t;
}

// 2.5 × 5000 = 12500 and 3.00 × 1000 = 3000 make the 17500 total. The receipt must keep "2.5" with
// a point and print "3.00" as "3".
Transaction fractional()
{
    Transaction t = sale();
    t.totalAmount = u"17500"_s;
    t.details = { line(u"Riz"_s, u"2.5"_s, u"5000"_s), line(u"Sucre"_s, u"3.00"_s, u"1000"_s) };
    return t;
}

// Encodes a 16×16 square of one colour as PNG bytes, served as the shop's logo. The logo test
// later looks for this red inside the logo box.
QByteArray picture(const QColor &colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The receipt read back with QtPdf: pages, texts in drawing order, where each character sits,
// and the page as a picture.
class ReadBack
{
public:
    // m_bytes is declared before m_buffer, so it is built first and the buffer points at a live
    // array. The document, declared last, is destroyed before the buffer it reads.
    explicit ReadBack(const QByteArray &pdf)
        : m_bytes(pdf)
        , m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
    }

    // Tests check this before reading any text, because a failed receipt reaches ReadBack as an
    // empty array.
    bool isReady() const { return m_document.status() == QPdfDocument::Status::Ready; }
    int pages() const { return m_document.pageCount(); }
    // The tests treat QtPdf's text order as the drawing order.
    QString text(int page) { return m_document.getAllText(page).text(); }

    // Where the occurrence-th needle sits on page; null when it is not there.
    QRectF box(int page, const QString &needle, int occurrence = 0)
    {
        const QString all = text(page);
        qsizetype at = -1;
        // Each pass searches from one past the previous hit, so occurrence 2 of "15 000 FCFA" on a
        // sale is its third appearance. A miss on any pass returns an empty rectangle, which
        // callers test with isNull.
        for (int i = 0; i <= occurrence; ++i) {
            at = all.indexOf(needle, at + 1);
            if (at < 0)
                return {};
        }
        // The index found in the page text is reused as the selection's start, with the needle's
        // length as its count.
        return m_document.getSelectionAtIndex(page, int(at), int(needle.size()))
            .boundingRectangle();
    }

    // The characters whose centre lies in area, in drawing order, blanks left out.
    QString textIn(int page, const QRectF &area)
    {
        // Each page's characters are selected one by one only on the first call. Later areas on
        // the same page reuse the cached list.
        if (!m_characters.contains(page)) {
            QList<std::pair<QString, QRectF>> &characters = m_characters[page];
            const qsizetype length = text(page).size();
            for (int i = 0; i < length; ++i) {
                const QPdfSelection one = m_document.getSelectionAtIndex(page, i, 1);
                // Blank characters are dropped here, so text found in an area never contains
                // spaces.
                if (one.isValid() && !one.text().trimmed().isEmpty())
                    characters.append({ one.text(), one.boundingRectangle() });
            }
        }
        QString found;
        // Testing the centre puts each character in at most one of two side-by-side areas, even
        // when its box spills over their edge.
        for (const auto &[character, box] : m_characters.value(page)) {
            if (area.contains(box.center()))
                found += character;
        }
        return found;
    }

    // The lowest bottom edge of the text on page.
    double lowestText(int page) { return m_document.getAllText(page).boundingRectangle().bottom(); }

    // Three pixels per point: a 20-point square becomes 60×60 pixels. inks and the logo box both
    // convert points with this factor.
    static constexpr double pixelsPerPoint = 3;
    QImage picture(int page)
    {
        // For example, an A5 page of about 419.5 × 595.3 points becomes a 1259 × 1786 image after
        // rounding by toSize.
        const QSize size = (m_document.pagePointSize(page) * pixelsPerPoint).toSize();
        // Pages render on a transparent ground: lay them on white paper.
        QImage paper(size, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter painter(&paper);
        painter.drawImage(0, 0, m_document.render(page, size));
        return paper;
    }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument m_document;
    // Cache for textIn, keyed by page and filled on first use.
    QHash<int, QList<std::pair<QString, QRectF>>> m_characters;
};

// Whether some pixel of area (in points) has colour, give or take antialiasing.
bool inks(const QImage &page, const QRectF &area, const QColor &colour)
{
    // The area in points is scaled to pixels and widened to whole pixels. It is then clipped to
    // the image, so an area reaching past the page reads no pixel outside it.
    const QRect pixels
        = QRectF(area.topLeft() * ReadBack::pixelsPerPoint, area.size() * ReadBack::pixelsPerPoint)
              .toAlignedRect()
              .intersected(page.rect());
    // The bounds are inclusive, because a QRect's bottom and right are its last pixels.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Each channel may differ by up to 6, and one close pixel is enough. A false result
            // therefore means no pixel in the area came near the colour.
            if (std::abs(c.red() - colour.red()) <= 6 && std::abs(c.green() - colour.green()) <= 6
                && std::abs(c.blue() - colour.blue()) <= 6)
                return true;
        }
    }
    return false;
}

// Where the printer and the share sheet would have sent the receipt.
class RecordingPrinter : public DocumentPrinter
{
public:
    // Every PDF handed over, in call order, with the title of each call kept at the same index in
    // titles.
    QList<QByteArray> printed;
    QStringList titles;
    // What printPdf reports. Setting it to false acts as a cancelled dialog.
    bool answer = true;

    QCoro::Task<bool> printPdf(QByteArray pdf, QString title, QWidget *) override
    {
        printed.append(pdf);
        titles.append(title);
        co_return answer;
    }
};

class RecordingShareSheet : public ShareSheet
{
public:
    QList<ShareContent> shared;
    // The file's content at the moment of sharing. It shows whether the file was complete when
    // handed over, and stays empty if the file cannot be opened.
    QByteArray fileAtShare;

    QCoro::Task<> shareFile(ShareContent content, QWidget *) override
    {
        QFile file(content.filePath);
        if (file.open(QIODevice::ReadOnly))
            fileAtShare = file.readAll();
        shared.append(content);
        co_return;
    }
};

// Each test builds its own fixture, so served answers, printed PDFs and shared files never carry
// over between cases.
struct Fixture {
    ScreenTest::Rig rig;
    RecordingPrinter printer;
    RecordingShareSheet share;

    // The default answer is the full shop. Tests that need another shop serve the same path again
    // after construction.
    explicit Fixture(const Json &shop = shopAnswer(fullShop()))
    {
        rig.serve("GET", shopPath, 200, bytes(shop));
        // The receipt outlets are given this fixture's printer and share sheet, which live exactly
        // as long as the fixture.
        receiptOutlets(rig.scope).setPrinter(&printer);
        receiptOutlets(rig.scope).setShareSheet(&share);
    }

    QByteArray receipt(const Transaction &transaction)
    {
        // awaitTask runs the coroutine to its end. A missing receipt becomes an empty array, so
        // callers always get bytes and detect failure through ReadBack.
        const std::optional<QByteArray> pdf = awaitTask(generatePDF(rig.scope, transaction));
        return pdf.value_or(QByteArray());
    }
};

} // namespace

class TstTransactionReceipt : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temporary;

private Q_SLOTS:
    void initTestCase()
    {
        // Makes the assets resource available before any receipt is built or the application logo
        // is read.
        Q_INIT_RESOURCE(assets);
        // The receipts go to the temporary folder: this test's own.
        QVERIFY(m_temporary.isValid());
        // Points QDir::tempPath into this test's own folder, where shared receipts land. The
        // comparison confirms Qt picked up the variable.
        qputenv("TMPDIR", m_temporary.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), m_temporary.path());
    }

    // Amounts group thousands with a narrow no-break space. Nunito has no glyph for it, so the
    // shaper draws Nunito's space, narrower, and the text reads back with a plain space.
    void texts_data()
    {
        QTest::addColumn<Transaction>("transaction");
        QTest::addColumn<QStringList>("inOrder");
        // Texts that must not appear anywhere on the page.
        QTest::addColumn<QStringList>("absent");

        const QStringList band { u"Boutique Diallo"_s, u"Alimentation"_s, u"Rue 10, Dakar"_s,
            u"338210000"_s };
        const QStringList heading { u"Produits"_s, u"Produit"_s, u"Qté"_s, u"P.U."_s, u"Total"_s };
        const QString footer = u"Merci pour votre confiance • Tamsel Pro"_s;

        // No discount, so "Remise" must not appear. For the oil line, "5 000" is both the unit
        // price and the line total.
        QTest::newRow("sale without discount")
            << sale()
            << band
                + QStringList { u"VENTE"_s, u"PAYÉ"_s, u"Montant net"_s, u"15 000 FCFA"_s,
                      u"N° Transaction"_s, u"#42"_s, u"05 mars 2026 · 14:30"_s, u"Client"_s,
                      u"Nom"_s, u"Awa Ndiaye"_s, u"Téléphone"_s, u"770001122"_s }
                + heading
                + QStringList { u"Riz"_s, u"2"_s, u"5 000"_s, u"10 000"_s, u"Huile"_s, u"1"_s,
                      u"5 000"_s, u"5 000"_s, u"Sous-total"_s, u"15 000 FCFA"_s, u"NET À PAYER"_s,
                      u"15 000 FCFA"_s, footer }
            << QStringList { u"Remise"_s, u"ACHAT"_s, u"IMPAYÉ"_s, u"PARTIELLEMENT"_s };

        // With no customer, the client block is absent. The discount is printed as "- 2 500 FCFA"
        // between the sub-total and the net.
        QTest::newRow("pending purchase with a discount")
            << pendingPurchase()
            << QStringList { u"ACHAT"_s, u"IMPAYÉ"_s, u"Montant net"_s, u"17 500 FCFA"_s } + heading
                + QStringList { u"Sucre"_s, u"4"_s, u"5 000"_s, u"20 000"_s, u"Sous-total"_s,
                      u"20 000 FCFA"_s, u"Remise"_s, u"- 2 500 FCFA"_s, u"NET À PAYER"_s,
                      u"17 500 FCFA"_s, footer }
            << QStringList { u"VENTE"_s, u"Client"_s, u"Téléphone"_s };

        // The missing telephone shows as a dash. The baseline customer's number must not survive
        // the change of customer.
        QTest::newRow("customer without telephone")
            << withoutTelephone()
            << QStringList { u"VENTE"_s, u"PARTIELLEMENT PAYÉ"_s, u"Client"_s, u"Nom"_s,
                   u"Moussa"_s, u"Téléphone"_s, u"—"_s, u"Produits"_s }
            << QStringList { u"770001122"_s };

        // "2,5" and "3.00" being absent proves the decimal point is kept and trailing zeros are
        // dropped.
        QTest::newRow("fractional quantity")
            << fractional()
            << QStringList { u"Riz"_s, u"2.5"_s, u"5 000"_s, u"12 500"_s, u"Sucre"_s, u"3"_s,
                   u"1 000"_s, u"3 000"_s, u"Sous-total"_s, u"17 500 FCFA"_s }
            << QStringList { u"3.00"_s, u"2,5"_s };
    }

    void texts()
    {
        QFETCH(Transaction, transaction);
        QFETCH(QStringList, inOrder);
        QFETCH(QStringList, absent);
        Fixture fixture;
        ReadBack pdf(fixture.receipt(transaction));
        QVERIFY(pdf.isReady());
        QCOMPARE(pdf.pages(), 1);

        const QString all = pdf.text(0);
        qsizetype from = 0;
        // Each expected text is searched from the end of the previous match, so the list checks
        // order as well as presence. On the sale, "15 000 FCFA" must be found three times in turn.
        for (const QString &expected : inOrder) {
            const qsizetype at = all.indexOf(expected, from);
            if (at < 0)
                QFAIL(qPrintable(u"\""_s + expected + u"\" missing after position "_s
                    + QString::number(from) + u" in:\n"_s + all));
            from = at + expected.size();
        }
        for (const QString &unexpected : absent)
            QVERIFY2(!all.contains(unexpected), qPrintable(unexpected));
    }

    void colours_data()
    {
        QTest::addColumn<QString>("type");
        // A status of "<absent>" becomes an empty optional in the colours test.
        QTest::addColumn<QString>("status"); // "<absent>" for none
        QTest::addColumn<QString>("typeWord");
        QTest::addColumn<QColor>("typeColour");
        QTest::addColumn<QString>("statusWord");
        QTest::addColumn<QColor>("statusColour");

        const QColor green(0x05, 0x96, 0x69), pink(0xFF, 0x4A, 0x73), red(0xEF, 0x44, 0x44),
            amber(0xF5, 0x9E, 0x0B);
        QTest::newRow("paid sale")
            << u"sale"_s << u"paid"_s << u"VENTE"_s << green << u"PAYÉ"_s << green;
        QTest::newRow("pending purchase")
            << u"purchase"_s << u"pending"_s << u"ACHAT"_s << pink << u"IMPAYÉ"_s << red;
        QTest::newRow("partial sale")
            << u"sale"_s << u"partial"_s << u"VENTE"_s << green << u"PARTIELLEMENT PAYÉ"_s << amber;
        // A missing status is drawn like a partial one: the same words in amber.
        QTest::newRow("status absent") << u"sale"_s << u"<absent>"_s << u"VENTE"_s << green
                                       << u"PARTIELLEMENT PAYÉ"_s << amber;
        // An unknown status also falls back to the partial wording and amber, and any type other
        // than a sale reads and colours as a purchase.
        QTest::newRow("other type, other status") << u"refund"_s << u"cancelled"_s << u"ACHAT"_s
                                                  << pink << u"PARTIELLEMENT PAYÉ"_s << amber;
    }

    void colours()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, typeWord);
        QFETCH(QColor, typeColour);
        QFETCH(QString, statusWord);
        QFETCH(QColor, statusColour);

        Transaction transaction = sale();
        transaction.type = type;
        transaction.paymentStatus
            = status == u"<absent>"_s ? std::optional<QString>() : std::optional(status);
        Fixture fixture;
        ReadBack pdf(fixture.receipt(transaction));
        QVERIFY(pdf.isReady());
        // The page is rendered once, and every colour check reads the same picture.
        const QImage page = pdf.picture(0);

        const QRectF typeBox = pdf.box(0, typeWord);
        QVERIFY(!typeBox.isNull());
        QVERIFY(inks(page, typeBox, typeColour));
        const QRectF statusBox = pdf.box(0, statusWord);
        QVERIFY(!statusBox.isNull());
        QVERIFY(inks(page, statusBox, statusColour));
        // The status badge may carry the kind's colour only when both colours are the same, as on
        // a paid sale.
        QVERIFY(!inks(page, statusBox, typeColour) || statusColour == typeColour);
        // The net amount in the amount box and after "NET À PAYER" take the kind's colour;
        // the sub-total does not.
        const QString net = u"15 000 FCFA"_s;
        // Occurrences 0, 1 and 2 are the amount box, the sub-total and the net line.
        QVERIFY(inks(page, pdf.box(0, net, 0), typeColour));
        QVERIFY(!inks(page, pdf.box(0, net, 1), typeColour));
        QVERIFY(inks(page, pdf.box(0, net, 2), typeColour));
    }

    void layout()
    {
        Fixture fixture;
        ReadBack pdf(fixture.receipt(fractional()));
        QVERIFY(pdf.isReady());
        // About 419.5 − 24 = 395.5 points from the left edge.
        const double right = pageWidth - margin;

        // Blocks top to bottom.
        const QStringList blocks { u"Boutique Diallo"_s, u"VENTE"_s, u"Montant net"_s, u"Client"_s,
            u"Produits"_s, u"Riz"_s, u"Sucre"_s, u"Sous-total"_s, u"NET À PAYER"_s,
            u"Merci pour"_s };
        // Each block's bottom lies at or above the next block's top, so the blocks neither overlap
        // nor swap places.
        for (qsizetype i = 1; i < blocks.size(); ++i)
            QVERIFY2(pdf.box(0, blocks[i - 1]).bottom() <= pdf.box(0, blocks[i]).top(),
                qPrintable(blocks[i - 1] + u" / "_s + blocks[i]));

        // Badges at both ends of their row, the transaction number right-aligned.
        QVERIFY(pdf.box(0, u"VENTE"_s).left() < margin + 20);
        QVERIFY(pdf.box(0, u"PAYÉ"_s).right() > right - 20);
        const QRectF number = pdf.box(0, u"#42"_s);
        // The number ends 14 points inside the right edge, within 2 points to the left and 1 to
        // the right: between about 379.5 and 382.5.
        QCOMPARE_GE(number.right(), right - 14 - 2);
        QCOMPARE_LE(number.right(), right - 14 + 1);
        // The label and the number share a right edge, within 1.5 points.
        QCOMPARE_LE(std::abs(pdf.box(0, u"N° Transaction"_s).right() - number.right()), 1.5);

        // The quantity column holds 2.5 on the rice line and 3 on the sugar line, centred.
        const double quantityLeft = right - 180;
        // The 50-point band starting 180 points before the right edge (about 215.5) must hold
        // exactly the quantity. The 20-point band from 230.5 to 250.5 must hold it too, which
        // proves it sits in the middle of the column.
        for (const auto &[product, quantity] :
            { std::pair(u"Riz"_s, u"2.5"_s), std::pair(u"Sucre"_s, u"3"_s) }) {
            const QRectF row = pdf.box(0, product);
            QCOMPARE(pdf.textIn(0, QRectF(quantityLeft, row.top(), 50, row.height())), quantity);
            QCOMPARE(
                pdf.textIn(0, QRectF(quantityLeft + 15, row.top(), 20, row.height())), quantity);
        }

        // Line totals at the right edge of the table, the footer centred on the page.
        QCOMPARE_GE(pdf.box(0, u"12 500"_s).right(), right - 6 - 1.5);
        // The centre must lie within 1.5 points of half the page width, about 209.8.
        const QRectF footer = pdf.box(0, u"Merci pour votre confiance • Tamsel Pro"_s);
        QCOMPARE_LE(std::abs(footer.center().x() - pageWidth / 2), 1.5);
    }

    void customerDash()
    {
        Fixture fixture;
        ReadBack pdf(fixture.receipt(withoutTelephone()));
        const QRectF label = pdf.box(0, u"Téléphone"_s);
        const QRectF dash = pdf.box(0, u"—"_s);
        QVERIFY(!dash.isNull());
        // The dash sits on the label's row, within 1.5 points.
        QCOMPARE_LE(std::abs(dash.center().y() - label.center().y()), 1.5);
        // It ends near the right edge: at or past about 384.0 points.
        QCOMPARE_GE(dash.right(), pageWidth - margin - 10 - 1.5);
    }

    void headerBand_data()
    {
        QTest::addColumn<int>("shopStatus");
        QTest::addColumn<QByteArray>("shopBody");
        QTest::addColumn<QString>("bandText");

        QTest::newRow("full shop") << 200 << bytes(shopAnswer(fullShop()))
                                   << u"BoutiqueDialloAlimentationRue10,Dakar338210000"_s;
        // Without category, address or telephone, the band holds only the name.
        QTest::newRow("no category, address, telephone")
            << 200 << bytes(shopAnswer(bareShop())) << u"ChezAwa"_s;
        // Empty strings and a null category name count as missing, not as blank lines.
        QTest::newRow("empty details left out")
            << 200
            << bytes(shopAnswer({ { "name", "Chez Awa" }, { "address", "" }, { "telephone", "" },
                   { "category", { { "name", nullptr } } } }))
            << u"ChezAwa"_s;
        // A shop with no name is shown as "Boutique". So is a shop that fails to load, in the next
        // row.
        QTest::newRow("shop without name")
            << 200 << bytes(shopAnswer({ { "id", 3 } })) << u"Boutique"_s;
        QTest::newRow("shop cannot be loaded") << 500 << QByteArray("{}") << u"Boutique"_s;
    }

    void headerBand()
    {
        QFETCH(int, shopStatus);
        QFETCH(QByteArray, shopBody);
        QFETCH(QString, bandText);
        Fixture fixture;
        // Serving the path again replaces the fixture's answer before the receipt asks for the
        // shop.
        fixture.rig.serve("GET", shopPath, shopStatus, shopBody);
        ReadBack pdf(fixture.receipt(sale()));
        QVERIFY(pdf.isReady());
        // The band is drawn first: its texts are all that comes before the badges.
        const QString text = pdf.text(0);
        // Everything before the first "VENTE" is compared exactly, blanks stripped, so any extra
        // text in the band fails the comparison.
        QCOMPARE(withoutBlanks(text.left(text.indexOf(u"VENTE"_s))), bandText);
    }

    void shopAskedAgainAfterFailure()
    {
        Fixture fixture;
        fixture.rig.serve("GET", shopPath, 500, "{}");
        ShopWithRolesNotifier &shop = shopWithRolesProvider(fixture.rig.scope);
        // Waits until the first request has failed and the provider holds the error.
        QTRY_VERIFY(shop.state().hasError());

        // The receipt must ask again rather than reuse the error. That makes two requests in total
        // and puts the new shop's name in the band.
        fixture.rig.serve("GET", shopPath, 200, bytes(shopAnswer(bareShop())));
        ReadBack pdf(fixture.receipt(sale()));
        QVERIFY(pdf.text(0).contains(u"Chez Awa"_s));
        QCOMPARE(fixture.rig.requestsTo(shopPath).size(), 2);
    }

    void longSale()
    {
        // Zero-padded names such as "Article 01" and "Article 60": no name is contained in
        // another, whereas "Article1" would also be counted inside "Article10".
        const auto name = [](int i) { return u"Article %1"_s.arg(i, 2, 10, QChar(u'0')); };
        Transaction transaction = sale();
        transaction.details.clear();
        for (int i = 1; i <= 60; ++i)
            transaction.details.append(line(name(i), u"1"_s, u"100"_s));
        // 60 lines × 100 = 6000.
        transaction.totalAmount = u"6000"_s;
        Fixture fixture;
        ReadBack pdf(fixture.receipt(transaction));
        QVERIFY(pdf.isReady());
        QCOMPARE_GE(pdf.pages(), 3);

        // A page holding only the table reads back one character a line in QtPdf (its text
        // runs in columns), so the pages are compared without blanks.
        QString all;
        // The "|" between pages keeps a name from being matched across a page break.
        for (int page = 0; page < pdf.pages(); ++page)
            all += withoutBlanks(pdf.text(page)) + u'|';
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(all.count(withoutBlanks(name(i))), 1);
        const int last = pdf.pages() - 1;
        for (int page = 0; page < pdf.pages(); ++page) {
            const QString text = withoutBlanks(pdf.text(page));
            // Each page carries the table's heading, is filled before the next one starts, and
            // nothing runs into the bottom margin.
            QVERIFY(text.contains(u"ProduitQtéP.U.Total"_s));
            // Nothing goes lower than half a point past the bottom margin, about 571.8 points.
            QCOMPARE_LE(pdf.lowestText(page), pageHeight - margin + 0.5);
            if (page < last)
                QCOMPARE_GE(pdf.lowestText(page), pageHeight - margin - 36); // less than a row left
            // The totals and the footer appear on the last page only; the band appears on the
            // first page only.
            QCOMPARE(text.contains(u"NETÀPAYER"_s), page == last);
            QCOMPARE(text.contains(u"Mercipourvotreconfiance"_s), page == last);
            QCOMPARE(text.contains(u"BoutiqueDiallo"_s), page == 0);
        }
    }

    void logo_data()
    {
        QTest::addColumn<QByteArray>("shopBody");
        QTest::addColumn<int>("logoStatus");
        QTest::addColumn<QByteArray>("logoBody");
        // asked says whether the logo is requested; shopLogoShown says whether the shop's picture
        // or the application logo fills the box.
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("shopLogoShown");

        const QByteArray red = picture(Qt::red);
        const Json path = "/storage/logos/3.png";
        QTest::newRow("shop's logo")
            << bytes(shopAnswer(bareShop(path))) << 200 << red << true << true;
        // A path without a leading slash is fetched at the same address as one with it.
        QTest::newRow("path without a leading slash")
            << bytes(shopAnswer(bareShop("storage/logos/3.png"))) << 200 << red << true << true;
        // A 404, or a body that is not a picture, is still requested once, but the application
        // logo is drawn instead.
        QTest::newRow("logo not found")
            << bytes(shopAnswer(bareShop(path))) << 404 << red << true << false;
        QTest::newRow("answer is not a picture") << bytes(shopAnswer(bareShop(path))) << 200
                                                 << QByteArray("<html></html>") << true << false;
        // No logo, or an empty path, makes no request at all.
        QTest::newRow("no logo") << bytes(shopAnswer(bareShop())) << 200 << red << false << false;
        QTest::newRow("empty logo path")
            << bytes(shopAnswer(bareShop(""))) << 200 << red << false << false;
    }

    void logo()
    {
        QFETCH(QByteArray, shopBody);
        QFETCH(int, logoStatus);
        QFETCH(QByteArray, logoBody);
        QFETCH(bool, asked);
        QFETCH(bool, shopLogoShown);

        Fixture fixture;
        fixture.rig.serve("GET", shopPath, 200, shopBody);
        // A 200 answer is sent as PNG; any other status is sent as HTML.
        fixture.rig.server.answer("GET", u"/storage/logos/3.png"_s,
            { logoStatus, logoBody, logoStatus == 200 ? "image/png" : "text/html" });
        ReadBack pdf(fixture.receipt(sale()));
        QVERIFY(pdf.isReady());

        const QList<RecordedRequest> requests = fixture.rig.requestsTo(u"/storage/logos/3.png"_s);
        QCOMPARE(requests.size(), asked ? 1 : 0);
        // The logo is fetched without an authorization header.
        if (asked)
            QVERIFY(!requests.first().hasHeader("authorization"));

        // The logo box (16 points into the band, 56 points square) looks as it does on a
        // receipt built with the expected picture in hand.
        const QImage expected = shopLogoShown ? QImage::fromData(logoBody) : applicationLogo();
        QVERIFY(!expected.isNull());
        // The reference is built straight from buildReceiptPdf, for a shop holding only the name,
        // as bareShop does. value() requires that building succeeds.
        ReadBack reference(
            buildReceiptPdf(sale(), ReceiptShop { u"Chez Awa"_s, {}, {}, {} }, expected).value());
        // The box starts 40 points in from the page's top-left corner and spans 56 points, which
        // is pixels 120 to 288 on each axis.
        const QRect logoBox = QRectF(QPointF(margin + 16, margin + 16) * ReadBack::pixelsPerPoint,
            QSizeF(56, 56) * ReadBack::pixelsPerPoint)
                                  .toAlignedRect();
        const QImage page = pdf.picture(0);
        QCOMPARE(page.copy(logoBox), reference.picture(0).copy(logoBox));
        // The inner square at 58 points shows red only for the shop's logo. When the application
        // logo is used, it must put no red there.
        QCOMPARE(inks(page, QRectF(margin + 34, margin + 34, 20, 20), Qt::red), shopLogoShown);
    }

    void logoAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("leading slash") << u"https://api.example.com"_s << u"/storage/a.png"_s
                                       << u"https://api.example.com/storage/a.png"_s;
        QTest::newRow("no leading slash") << u"https://api.example.com"_s << u"storage/a.png"_s
                                          << u"https://api.example.com/storage/a.png"_s;
        // The base URL's "/api/" path is dropped and its port kept: the logo path joins scheme,
        // host and port only.
        QTest::newRow("base with a path and a port")
            << u"http://10.0.0.2:8080/api/"_s << u"/storage/a.png"_s
            << u"http://10.0.0.2:8080/storage/a.png"_s;
    }

    void logoAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QFETCH(QString, address);
        AppSettings settings;
        settings.baseUrl = base;
        QCOMPARE(receiptLogoUrl(settings, path), address);
    }

    void noReceipt_data()
    {
        QTest::addColumn<std::optional<QString>>("createdAt");
        QTest::newRow("no date") << std::optional<QString>();
        QTest::newRow("unreadable date") << std::optional<QString>(u"hier"_s);
    }

    void noReceipt()
    {
        QFETCH(std::optional<QString>, createdAt);
        Transaction transaction = sale();
        transaction.createdAt = createdAt;
        Fixture fixture;
        // Removes any file left by an earlier case, so the final check proves this case wrote
        // nothing.
        QFile::remove(receiptFilePath(transaction));

        // Without a readable date, generating, printing and sharing all give no result, and
        // neither layer receives anything.
        QVERIFY(!awaitTask(generatePDF(fixture.rig.scope, transaction)));
        QVERIFY(!awaitTask(printTransaction(fixture.rig.scope, transaction)));
        QVERIFY(!awaitTask(shareTransaction(fixture.rig.scope, transaction)));
        QVERIFY(fixture.printer.printed.isEmpty());
        QVERIFY(fixture.share.shared.isEmpty());
        QVERIFY(!QFile::exists(receiptFilePath(transaction)));
    }

    void share()
    {
        Fixture fixture;
        const QString expected = QDir(m_temporary.path()).filePath(u"transaction_42.pdf"_s);
        {
            // A stale file already sits at the target path. After sharing, that path must hold a
            // PDF of this receipt.
            QFile stale(expected);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("an older receipt that is much longer than nothing at all");
        }

        // Sharing returns the path of the file it wrote.
        const std::optional<QString> path = awaitTask(shareTransaction(fixture.rig.scope, sale()));
        QCOMPARE(path, expected);
        QCOMPARE(fixture.share.shared.size(), 1);
        QCOMPARE(fixture.share.shared.first().filePath, expected);
        QCOMPARE(fixture.share.shared.first().text, u"Détails de la transaction #42"_s);

        // The file was complete when it was handed over, and it is the receipt.
        QFile file(expected);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // What the share sheet read equals the final content, so writing had finished before the
        // path was handed over.
        QCOMPARE(fixture.share.fileAtShare, written);
        QVERIFY(written.startsWith("%PDF-"));
        ReadBack pdf(written);
        QVERIFY(pdf.text(0).contains(u"#42"_s));
    }

    void print_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("printed") << true;
        QTest::newRow("dialog cancelled") << false;
    }

    void print()
    {
        QFETCH(bool, answer);
        Fixture fixture;
        fixture.printer.answer = answer;
        // The result mirrors the printer's answer, yet the PDF is handed over once even when the
        // dialog is cancelled.
        QCOMPARE(awaitTask(printTransaction(fixture.rig.scope, pendingPurchase())), answer);
        QCOMPARE(fixture.printer.printed.size(), 1);
        // The title is the file's base name, with no extension.
        QCOMPARE(fixture.printer.titles.first(), u"transaction_42"_s);
        ReadBack pdf(fixture.printer.printed.first());
        QVERIFY(pdf.text(0).contains(u"ACHAT"_s));
        // Printing never goes through the share sheet.
        QVERIFY(fixture.share.shared.isEmpty());
    }

    void printAfterScreenClosed()
    {
        Fixture fixture;
        auto *screen = new QWidget;
        // The screen is deleted after the print task is created but before it is awaited. The task
        // then gives false, and the printer receives nothing.
        auto task = printTransaction(fixture.rig.scope, sale(), screen);
        delete screen;
        QVERIFY(!awaitTask(std::move(task)));
        QVERIFY(fixture.printer.printed.isEmpty());
    }
};

QTEST_MAIN(TstTransactionReceipt)
#include "tst_transaction_receipt.moc"
