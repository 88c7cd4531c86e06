/*
 * Lays out and writes a transaction's receipt as a one- or multi-page A5 PDF held in memory.
 * buildReceiptPdf checks the creation date and the fonts, opens a PDF writer on a byte buffer and
 * wraps it in a Canvas, then a Layout draws the blocks in a fixed top-to-bottom order. Each block
 * first measures its full height, asks keepRoom for it, draws at the cursor and moves the cursor
 * down by that height, with the gaps between blocks added in draw. ReceiptShop::from flattens the
 * shop's optional fields into plain strings, empty when absent.
 */
#include "views/transaction/receipt_document.h"

#include "core/text_forms.h"
#include "views/transaction/receipt_canvas.h"
#include "views/transaction/receipt_table.h"

#include <QBuffer>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>

using namespace Qt::StringLiterals;
using Receipt::Face;
using Receipt::Text;
namespace Colour = Receipt::Colour;

namespace
{

struct Status {
    QString text;
    QColor colour;
};

// An absent status is printed as partly paid, like any status the receipt does not know.
Status statusOf(const std::optional<QString> &paymentStatus)
{
    // Only the exact strings "paid" and "pending" get their own wording and colour; everything
    // else falls through to the partial status.
    if (paymentStatus == u"paid"_s)
        return { u"PAYÉ"_s, Colour::paid };
    if (paymentStatus == u"pending"_s)
        return { u"IMPAYÉ"_s, Colour::unpaid };
    return { u"PARTIELLEMENT PAYÉ"_s, Colour::amber };
}

QString fcfa(double amount)
{
    return TextForms::frenchWhole(amount) + u" FCFA"_s;
}

// A customer's name or telephone, "—" when the server gave none.
QString valueOrDash(const std::optional<QString> &value)
{
    // A blank or whitespace-only value counts as absent; any other value is printed as given,
    // untrimmed.
    return value && !value->trimmed().isEmpty() ? *value : u"—"_s;
}

// Holds references to the canvas, transaction, shop and logo, so it must not outlive them; it is
// built and used in one expression in buildReceiptPdf.
class Layout
{
public:
    Layout(Receipt::Canvas &canvas, const Transaction &transaction, const ReceiptShop &shop,
        const QImage &logo, QDateTime createdAt)
        : m_canvas(canvas)
        , m_transaction(transaction)
        , m_shop(shop)
        , m_logo(logo)
        , m_createdAt(std::move(createdAt))
        , m_typeColour(transaction.isSale() ? Colour::sale : Colour::purchase)
        , m_typeLight(transaction.isSale() ? Colour::saleLight : Colour::purchaseLight)
        , m_width(canvas.width())
    {
    }

    void draw()
    {
        // The order matters: each block starts at the cursor the previous one left, and the
        // moveDown calls are the only gaps between them.
        headerBand();
        m_canvas.moveDown(16);
        badges();
        m_canvas.moveDown(14);
        amountBox();
        m_canvas.moveDown(14);
        // Without a customer, the client box and its 10-point gap are both skipped, so the
        // products table follows the amount box directly.
        if (m_transaction.customer) {
            clientBox(*m_transaction.customer);
            m_canvas.moveDown(10);
        }
        Receipt::drawProductsTable(m_canvas, m_transaction.details);
        m_canvas.moveDown(12);
        totalBox();
        m_canvas.moveDown(20);
        footer();
    }

private:
    // ---- Blocks, top to bottom -----------------------------------------------------------

    void headerBand()
    {
        constexpr double inset = 16, logoSide = 56, gap = 14;
        const double textX = inset + logoSide + gap;
        // On an A5 page about 372 points wide: textX = 16 + 56 + 14 = 86, textWidth ≈ 372 − 86 −
        // 16 = 270.
        const double textWidth = m_width - textX - inset;

        QList<Text> lines { { m_shop.name, Receipt::font(Face::bold, 16), Colour::white } };
        // Empty details are left out instead of printing blank lines; the shop name is always the
        // first line, even when it is empty.
        for (const QString &detail : { m_shop.category, m_shop.address, m_shop.telephone }) {
            if (!detail.isEmpty())
                lines.append({ detail, Receipt::font(Face::regular, 10), Colour::white });
        }
        const double textHeight = m_canvas.columnHeight(lines, textWidth);
        // The band is as tall as the taller of logo and text, and the other is centred vertically
        // against it.
        const double inner = std::max(logoSide, textHeight);
        const double height = 2 * inset + inner;

        m_canvas.keepRoom(height);
        const double top = m_canvas.y();
        m_canvas.drawBox(QRectF(0, top, m_width, height), 10, Colour::navy);

        const QRectF logoBox(inset, top + inset + (inner - logoSide) / 2, logoSide, logoSide);
        // The white square is drawn even without a logo, so the band keeps the same layout either
        // way.
        m_canvas.drawBox(logoBox, 8, Colour::white);
        drawLogo(logoBox);

        m_canvas.drawColumn(lines, textX, top + inset + (inner - textHeight) / 2, textWidth);
        m_canvas.moveDown(height);
    }

    void drawLogo(const QRectF &box)
    {
        // A null logo leaves the white square empty.
        if (m_logo.isNull())
            return;
        // Example: a 200 × 100 logo in a 56 × 56 box fits to 56 × 28 points, centred, and becomes
        // a 224 × 112 pixel picture.
        const QSizeF fitted = QSizeF(m_logo.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(
            box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);

        // Laid on the box's white before it goes into the document: four pixels per point is
        // sharp on paper, a large upload does not bloat the file, and transparent edges leave
        // no dark fringe in viewers that smooth pictures.
        QImage picture((fitted * 4).toSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            // The painter lives in its own scope so it has finished with the picture before the
            // picture goes into the document.
            QPainter onWhite(&picture);
            // The picture already has the fitted aspect ratio, so ignoring the aspect here does
            // not distort the logo.
            onWhite.drawImage(0, 0,
                m_logo.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }

        QPainter &painter = m_canvas.painter();
        painter.save();
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        // Clipped to the box's rounded corners, so a logo that fills the box does not stick out of
        // them.
        painter.setClipPath(clip);
        painter.drawImage(target, picture);
        painter.restore();
    }

    void badges()
    {
        const QFont font = Receipt::font(Face::bold, 11);
        const QString type = m_transaction.isSale() ? u"VENTE"_s : u"ACHAT"_s;
        const Status status = statusOf(m_transaction.paymentStatus);

        const QSizeF typeText = m_canvas.textSize(type, font, m_width);
        const QSizeF statusText = m_canvas.textSize(status.text, font, m_width);
        // 12 points of padding on each side and 6 above and below; with the radius of 20 clamped
        // by drawBox, each badge becomes a capsule.
        const QSizeF typeSize = typeText + QSizeF(24, 12);
        const QSizeF statusSize = statusText + QSizeF(24, 12);
        const double height = std::max(typeSize.height(), statusSize.height());

        m_canvas.keepRoom(height);
        const double top = m_canvas.y();
        const QRectF typeBadge(QPointF(0, top), typeSize);
        m_canvas.drawBox(typeBadge, 20, m_typeLight);
        m_canvas.drawText(
            typeBadge.adjusted(12, 6, -12, -6), type, font, m_typeColour, Qt::AlignLeft, false);

        // The type badge is pinned to the left edge and the status badge to the right edge, both
        // sharing one top.
        const QRectF statusBadge(QPointF(m_width - statusSize.width(), top), statusSize);
        m_canvas.drawBox(statusBadge, 20, QColor(), status.colour, 1.5);
        m_canvas.drawText(statusBadge.adjusted(12, 6, -12, -6), status.text, font, status.colour,
            Qt::AlignLeft, false);
        m_canvas.moveDown(height);
    }

    void amountBox()
    {
        constexpr double inset = 14;
        const double innerWidth = m_width - 2 * inset;
        const QList<Text> right {
            { u"N° Transaction"_s, Receipt::font(Face::regular, 9), Colour::labelGrey },
            { u"#"_s + receiptIdText(m_transaction), Receipt::font(Face::semiBold, 13),
                Colour::navy },
            { TextForms::formatDate(m_createdAt, TextForms::DatePattern::monthNameTime),
                Receipt::font(Face::regular, 9), Colour::softGrey, 4 },
        };
        // The transaction number and date take at most half the inner width; the net amount gets
        // the rest less an 8-point gap. Example: inner width ≈ 344, right column 110 wide →
        // leftWidth ≈ 226.
        const double rightWidth = m_canvas.columnWidth(right, innerWidth / 2);
        const double leftWidth = innerWidth - rightWidth - 8;
        const QList<Text> left {
            { u"Montant net"_s, Receipt::font(Face::regular, 10), Colour::labelGrey },
            { fcfa(m_transaction.netAmount()), Receipt::font(Face::bold, 22), m_typeColour },
        };
        const double leftHeight = m_canvas.columnHeight(left, leftWidth);
        const double rightHeight = m_canvas.columnHeight(right, rightWidth);
        const double inner = std::max(leftHeight, rightHeight);
        const double height = 2 * inset + inner;

        m_canvas.keepRoom(height);
        const double top = m_canvas.y();
        m_canvas.drawBox(QRectF(0, top, m_width, height), 10, m_typeLight);
        // Both columns are centred vertically against the taller one.
        m_canvas.drawColumn(left, inset, top + inset + (inner - leftHeight) / 2, leftWidth);
        m_canvas.drawColumn(right, m_width - inset - rightWidth,
            top + inset + (inner - rightHeight) / 2, rightWidth, Qt::AlignRight);
        m_canvas.moveDown(height);
    }

    void clientBox(const Customer &customer)
    {
        constexpr double inset = 10;
        const double innerWidth = m_width - 2 * inset;
        const Text title { u"Client"_s, Receipt::font(Face::bold, 11), Colour::navy };
        const QList<std::pair<Text, Text>> rows {
            { { u"Nom"_s, Receipt::font(Face::regular, 10), Colour::labelGrey },
                { valueOrDash(customer.name), Receipt::font(Face::bold, 10), Colour::navy } },
            { { u"Téléphone"_s, Receipt::font(Face::regular, 10), Colour::labelGrey },
                { valueOrDash(customer.telephone), Receipt::font(Face::bold, 10), Colour::navy } },
        };
        const double titleHeight = m_canvas.textSize(title.text, title.font, innerWidth).height();
        // The title is followed by a fixed 6-point gap before the name and telephone rows.
        double inner = titleHeight + 6;
        for (const auto &[label, value] : rows)
            inner += m_canvas.pairHeight(label, value, innerWidth);
        const double height = 2 * inset + inner;

        m_canvas.keepRoom(height);
        const double top = m_canvas.y();
        m_canvas.drawBox(QRectF(0, top, m_width, height), 8, Colour::clientFill, Colour::rule, 1);
        double y = top + inset;
        m_canvas.drawColumn({ title }, inset, y, innerWidth);
        y += titleHeight + 6;
        for (const auto &[label, value] : rows) {
            m_canvas.drawPair(label, value, inset, y, innerWidth);
            // Each row advances by the same pairHeight that sized the box, so the rows fill it
            // exactly.
            y += m_canvas.pairHeight(label, value, innerWidth);
        }
        m_canvas.moveDown(height);
    }

    // ---- Totals and footer ---------------------------------------------------------------

    void totalBox()
    {
        constexpr double inset = 12;
        const double innerWidth = m_width - 2 * inset;
        const double gross = m_transaction.grossAmount();
        const double discount = m_transaction.discountAmount();

        const std::pair<Text, Text> subtotal { { u"Sous-total"_s, Receipt::font(Face::regular, 10),
                                                   Colour::labelGrey },
            { fcfa(gross), Receipt::font(Face::semiBold, 10), Colour::navy } };
        const std::pair<Text, Text> reduction { { u"Remise"_s, Receipt::font(Face::regular, 10),
                                                    Colour::labelGrey },
            { u"- "_s + fcfa(discount), Receipt::font(Face::semiBold, 10), Colour::amber } };
        const std::pair<Text, Text> net { { u"NET À PAYER"_s, Receipt::font(Face::bold, 13),
                                              Colour::navy },
            { fcfa(m_transaction.netAmount()), Receipt::font(Face::bold, 13), m_typeColour } };
        // A discount of zero or less leaves the "Remise" row out entirely, gap included.
        const bool showDiscount = discount > 0;
        constexpr double ruleThickness = 0.5;

        const double subtotalHeight
            = m_canvas.pairHeight(subtotal.first, subtotal.second, innerWidth);
        const double discountHeight = showDiscount
            ? 4 + m_canvas.pairHeight(reduction.first, reduction.second, innerWidth)
            : 0;
        const double netHeight = m_canvas.pairHeight(net.first, net.second, innerWidth);
        // Example, no discount, pair heights 14 and 18: 24 + 14 + 0 + 6 + 0.5 + 6 + 18 = 68.5
        // points.
        const double height
            = 2 * inset + subtotalHeight + discountHeight + 6 + ruleThickness + 6 + netHeight;

        m_canvas.keepRoom(height);
        const double top = m_canvas.y();
        m_canvas.drawBox(QRectF(0, top, m_width, height), 8, QColor(), Colour::rule, 1);
        double y = top + inset;
        m_canvas.drawPair(subtotal.first, subtotal.second, inset, y, innerWidth);
        y += subtotalHeight;
        if (showDiscount) {
            // The 4 points drawn above the discount row are the same 4 already counted in
            // discountHeight.
            m_canvas.drawPair(reduction.first, reduction.second, inset, y + 4, innerWidth);
            y += discountHeight;
        }
        y += 6;
        m_canvas.drawRule(inset, m_width - inset, y, ruleThickness, Colour::rule);
        y += ruleThickness + 6;
        m_canvas.drawPair(net.first, net.second, inset, y, innerWidth);
        m_canvas.moveDown(height);
    }

    void footer()
    {
        const Text line { u"Merci pour votre confiance • Tamsel Pro"_s,
            Receipt::font(Face::regular, 9), Colour::softGrey };
        const double height = m_canvas.textSize(line.text, line.font, m_width).height();
        m_canvas.keepRoom(height);
        // One line centred across the full page width.
        m_canvas.drawColumn({ line }, 0, m_canvas.y(), m_width, Qt::AlignHCenter);
        m_canvas.moveDown(height);
    }

    Receipt::Canvas &m_canvas;
    const Transaction &m_transaction;
    const ReceiptShop &m_shop;
    const QImage &m_logo;
    QDateTime m_createdAt;
    QColor m_typeColour;
    QColor m_typeLight;
    double m_width;
};

} // namespace

QString receiptIdText(const Transaction &transaction)
{
    return transaction.id ? QString::number(*transaction.id) : u"null"_s;
}

ReceiptShop ReceiptShop::from(const std::optional<Shop> &shop)
{
    ReceiptShop result;
    if (!shop)
        return result;
    // A shop without a name keeps an empty name; the category name is taken only when both the
    // category and its name are present.
    if (shop->name)
        result.name = *shop->name;
    if (shop->category && shop->category->name)
        result.category = *shop->category->name;
    result.address = shop->address.value_or(QString());
    result.telephone = shop->telephone.value_or(QString());
    return result;
}

std::optional<QByteArray> buildReceiptPdf(
    const Transaction &transaction, const ReceiptShop &shop, const QImage &logo)
{
    // The amount box shows when the transaction was recorded: without that date there is no
    // receipt.
    const std::optional<QDateTime> createdAt = transaction.createdAtTime();
    // Missing fonts also give no receipt, rather than a PDF in other faces.
    if (!createdAt || !Receipt::ensureFaces())
        return std::nullopt;

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(u"Transaction #"_s + receiptIdText(transaction));
        writer.setCreator(u"Tamsel Pro"_s);
        Receipt::Canvas canvas(writer);
        // When painting could not begin, nothing is returned rather than a partial document.
        if (!canvas.isActive())
            return std::nullopt;
        Layout(canvas, transaction, shop, logo, *createdAt).draw();
        if (!canvas.finish())
            return std::nullopt;
    }
    // A writer that produced no bytes counts as a failure, so a returned receipt is never empty.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
