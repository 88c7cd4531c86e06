/*
 * Draws the receipt's products block on a Canvas: a title, a navy heading row and one row per
 * transaction line, in four columns sized from the canvas width. Table measures a row from its
 * tallest wrapped cell before drawing it. It then asks the canvas to keep room for that height,
 * and draws the heading again when keepRoom reports that a new page began. Each row is drawn at
 * the canvas's current y, after which the canvas moves down by the row's height.
 */
#include "views/transaction/receipt_table.h"

#include "core/text_forms.h"
#include "views/transaction/receipt_canvas.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Receipt
{

namespace
{

// The text of one cell, with its font and its horizontal alignment inside its column.
struct Cell {
    QString text;
    QFont font;
    Qt::Alignment align;
};

// Heading cells use the same inset on every side. Line cells have their own across and down
// insets, plus a rule of lineRule thickness under each line.
constexpr double headingInset = 6;
constexpr double lineAcross = 6;
constexpr double lineDown = 5;
constexpr double lineRule = 0.5;

// Product (the rest of the width), quantity, unit price, line total.
QList<double> columnWidths(double width)
{
    // The fixed columns take 180 in all (50 + 60 + 70). For example, a width of 400 leaves 220 for
    // the product column.
    return { width - 180, 50, 60, 70 };
}

QList<Cell> headingCells()
{
    const QFont heading = font(Face::bold, 9);
    return { { u"Produit"_s, heading, Qt::AlignLeft }, { u"Qté"_s, heading, Qt::AlignHCenter },
        { u"P.U."_s, heading, Qt::AlignHCenter }, { u"Total"_s, heading, Qt::AlignRight } };
}

// The cells carry no currency; a quantity is whole when it can be (3, not 3.00).
QList<Cell> lineCells(const TransactionDetail &line)
{
    const QFont regular = font(Face::regular, 9);
    // A line without a product, or whose product has no name, shows a dash.
    const QString name = line.product && line.product->name ? *line.product->name : u"—"_s;
    return { { name, regular, Qt::AlignLeft },
        { TextForms::quantityText(line.quantityValue()), regular, Qt::AlignHCenter },
        { TextForms::frenchWhole(line.unitPriceValue()), regular, Qt::AlignHCenter },
        { TextForms::frenchWhole(line.lineTotal()), font(Face::semiBold, 9), Qt::AlignRight } };
}

class Table
{
public:
    explicit Table(Canvas &canvas)
        : m_canvas(canvas)
        , m_widths(columnWidths(canvas.width()))
    {
    }

    // The height of a row whose cells have insets of across × down.
    double rowHeight(const QList<Cell> &cells, double across, double down) const
    {
        // Cells and widths are matched by index; both lists have four entries. Each cell wraps
        // within its column minus both side insets, and the row takes the tallest result plus the
        // top and bottom insets. Example: texts 11 and 22 high with down 5 give 32.
        double tallest = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const double room = m_widths[i] - 2 * across;
            tallest
                = std::max(tallest, m_canvas.textSize(cells[i].text, cells[i].font, room).height());
        }
        return tallest + 2 * down;
    }

    double headingHeight() const { return rowHeight(headingCells(), headingInset, headingInset); }
    double lineHeight(const TransactionDetail &line) const
    {
        // The rule counts in the line's height, so the next row starts below it.
        return rowHeight(lineCells(line), lineAcross, lineDown) + lineRule;
    }

    void drawHeading()
    {
        const double height = headingHeight();
        const double top = m_canvas.y();
        m_canvas.drawBox(QRectF(0, top, m_canvas.width(), height), 0, Colour::navy);
        drawCells(headingCells(), top, headingInset, headingInset, Colour::white);
        m_canvas.moveDown(height);
    }

    void drawLine(const TransactionDetail &line)
    {
        // The whole line, rule included, is measured before keepRoom, so a line moves to the next
        // page as one piece.
        const double height = lineHeight(line);
        // A continued table starts again with its heading.
        if (m_canvas.keepRoom(height))
            drawHeading();
        const double top = m_canvas.y();
        drawCells(lineCells(line), top, lineAcross, lineDown, Colour::navy);
        // The rule fills the last lineRule of the row's height.
        m_canvas.drawRule(0, m_canvas.width(), top + height - lineRule, lineRule, Colour::rule);
        m_canvas.moveDown(height);
    }

private:
    void drawCells(
        const QList<Cell> &cells, double top, double across, double down, const QColor &colour)
    {
        double x = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // The height of 1e4 leaves wrapped text room to run down. rowHeight measured the same
            // width, so the row's height already covers it.
            m_canvas.drawText(QRectF(x + across, top + down, m_widths[i] - 2 * across, 1e4),
                cells[i].text, cells[i].font, colour, cells[i].align);
            x += m_widths[i];
        }
    }

    Canvas &m_canvas;
    QList<double> m_widths;
};

} // namespace

void drawProductsTable(Canvas &canvas, const QList<TransactionDetail> &lines)
{
    Table table(canvas);
    const Text title { u"Produits"_s, font(Face::bold, 12), Colour::navy };
    const double titleHeight = canvas.textSize(title.text, title.font, canvas.width()).height();
    // With no lines, only the title and the heading have to fit together.
    const double firstLine = lines.isEmpty() ? 0 : table.lineHeight(lines.first());

    // The title never stays alone at the bottom of a page.
    canvas.keepRoom(titleHeight + 6 + table.headingHeight() + firstLine);
    canvas.drawColumn({ title }, 0, canvas.y(), canvas.width());
    // The same 6 below the title that keepRoom counted above.
    canvas.moveDown(titleHeight + 6);
    table.drawHeading();
    for (const TransactionDetail &line : lines)
        table.drawLine(line);
}

} // namespace Receipt
