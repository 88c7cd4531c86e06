#pragma once

// The drawing surface of the receipt: A5 portrait pages with margins of 24 points, painted in
// points, with a cursor that runs down the page. A block asks for the room it needs before it
// draws; when that room is not left on the page, the block starts on a new page.
//
// Texts are measured and drawn with the same wrapping rules, so a block knows its height before
// drawing it.

#include "views/app_colors.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPdfWriter;

namespace Receipt
{

enum class Face { regular, semiBold, bold };

// The receipt's palette: navy text, two greys, light rules, and the colours of the transaction's
// kind and payment status.
namespace Colour
{
inline const QColor navy = AppColors::textDark;
inline const QColor white { 0xFF, 0xFF, 0xFF };
inline const QColor labelGrey { 0x61, 0x61, 0x61 };
inline const QColor softGrey { 0x75, 0x75, 0x75 };
inline const QColor rule { 0xE2, 0xE8, 0xF0 };
inline const QColor clientFill { 0xF8, 0xFA, 0xFC };
inline const QColor sale = AppColors::sales;
inline const QColor saleLight { 0xEC, 0xFD, 0xF5 };
inline const QColor purchase = AppColors::purchases;
inline const QColor purchaseLight { 0xFF, 0xF1, 0xF2 };
inline const QColor paid = AppColors::sales;
inline const QColor unpaid { 0xEF, 0x44, 0x44 };
inline const QColor amber { 0xF5, 0x9E, 0x0B };
} // namespace Colour

// One text of a block, with its look and the space above it.
struct Text {
    QString text;
    QFont font;
    QColor colour;
    double spaceBefore = 0;
};

// Nunito in the given face and size (points); hinting off so widths are the face's own.
QFont font(Face face, double points);

// Registers the Nunito faces of the resources unless all three are already known; false when
// one of them is still missing.
bool ensureFaces();

class Canvas
{
public:
    // Sets writer to A5 portrait, 24-point margins, one unit per point, and starts painting.
    explicit Canvas(QPdfWriter &writer);

    bool isActive() const { return m_painter.isActive(); }
    // Ends the document; false when the writer failed.
    bool finish();

    QPainter &painter() { return m_painter; }
    double width() const { return m_width; }
    double pageHeight() const { return m_height; }
    int pageCount() const { return m_pages; }

    // The cursor: where the next block starts, from the top of the page's printable area.
    double y() const { return m_y; }
    void moveDown(double points) { m_y += points; }
    // Starts a new page when height does not fit between the cursor and the bottom margin,
    // unless the cursor is already at the top of a page. True when it started one.
    bool keepRoom(double height);

    // The size text takes in font when wrapped at maxWidth.
    QSizeF textSize(const QString &text, const QFont &font, double maxWidth) const;
    // Draws text inside rect from its top, aligned horizontally by align: wrapped at rect's
    // width like textSize, or on one line (badges, amounts) when wrap is false.
    void drawText(const QRectF &rect, const QString &text, const QFont &font, const QColor &colour,
        Qt::Alignment align = Qt::AlignLeft, bool wrap = true);

    // Texts stacked one under the other, each wrapped at width.
    double columnHeight(const QList<Text> &texts, double width) const;
    // The widest of texts when wrapped at maxWidth.
    double columnWidth(const QList<Text> &texts, double maxWidth) const;
    void drawColumn(const QList<Text> &texts, double x, double top, double width,
        Qt::Alignment align = Qt::AlignLeft);

    // A label at the left and its value aligned right on the same row, the value wrapping when
    // it is long (the client and total boxes).
    double pairHeight(const Text &label, const Text &value, double width) const;
    void drawPair(const Text &label, const Text &value, double x, double top, double width);

    // A box with rounded corners; border is drawn inside the rect when its width is not 0.
    void drawBox(const QRectF &rect, double radius, const QColor &fill, const QColor &border = {},
        double borderWidth = 0);
    // A horizontal rule of the given thickness whose top is at y.
    void drawRule(double left, double right, double y, double thickness, const QColor &colour);

private:
    QPdfWriter &m_writer;
    QPainter m_painter;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
    int m_pages = 1;
};

} // namespace Receipt
