/*
 * Implements the receipt's drawing surface on a PDF writer: fonts, text measurement, columns of
 * texts, label/value pairs, boxes and rules, all in points. Callers measure a block with textSize,
 * columnHeight or pairHeight, call keepRoom with that height, draw at y(), then moveDown by the
 * same height. Measuring and drawing share textFlags and the same width arithmetic, which is what
 * lets a measured block fit its drawing exactly. The constructor must succeed (isActive) before
 * any drawing, and finish ends the document.
 */
#include "views/transaction/receipt_canvas.h"

#include "views/app_theme.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Receipt
{

namespace
{

const QString family = u"Nunito"_s;

bool facesKnown()
{
    // All three weights must be present as named styles; a family with only some of them counts as
    // unknown.
    const QStringList styles = QFontDatabase::styles(family);
    return styles.contains(u"Regular"_s) && styles.contains(u"SemiBold"_s)
        && styles.contains(u"Bold"_s);
}

constexpr int textFlags(Qt::Alignment align, bool wrap = true)
{
    // Text always hangs from the top of its rect, so a rect taller than the text, such as a
    // 1e4-high one, leaves the text where a measured rect would put it.
    return int(align | Qt::AlignTop) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

} // namespace

QFont font(Face face, double points)
{
    QFont result(family);
    result.setPointSizeF(points);
    switch (face) {
    case Face::regular:
        result.setWeight(QFont::Normal);
        break;
    case Face::semiBold:
        result.setWeight(QFont::DemiBold);
        break;
    case Face::bold:
        result.setWeight(QFont::Bold);
        break;
    }
    // Without hinting, glyph widths come from the face's own metrics, so the widths measured here
    // match those the PDF draws.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

bool ensureFaces()
{
    if (facesKnown())
        return true;
    // Registration is attempted only once per call and then checked again; false means the receipt
    // would fall back to other faces.
    registerAppFonts();
    return facesKnown();
}

Canvas::Canvas(QPdfWriter &writer)
    : m_writer(writer)
{
    // At 72 dots per inch one unit is one point, the unit every size of the receipt is given in.
    m_writer.setResolution(72);
    // A5 is about 420 × 595 points, so the printable area inside the 24-point margins is about 372
    // × 547 points.
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait,
        QMarginsF(24, 24, 24, 24), QPageLayout::Point));
    // When painting cannot start, width and height stay 0 and isActive reports false; callers must
    // check before drawing.
    if (!m_painter.begin(&m_writer))
        return;
    m_painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = m_writer.pageLayout().paintRect(QPageLayout::Point);
    m_width = area.width();
    m_height = area.height();
}

bool Canvas::finish()
{
    return m_painter.end();
}

bool Canvas::keepRoom(double height)
{
    // A block taller than a whole page at the top of a page is drawn there anyway instead of
    // looping through empty pages; a cursor at 0 or above always keeps the current page.
    if (m_y <= 0 || m_y + height <= m_height)
        return false;
    m_writer.newPage();
    ++m_pages;
    m_y = 0;
    return true;
}

QSizeF Canvas::textSize(const QString &text, const QFont &font, double maxWidth) const
{
    const QFontMetricsF metrics(font, &m_writer);
    // The 1e6 height leaves the bounds effectively unlimited, so only maxWidth constrains
    // wrapping.
    const QRectF bounds
        = metrics.boundingRect(QRectF(0, 0, maxWidth, 1e6), textFlags(Qt::AlignLeft), text);
    // Empty text still measures one line high, so a blank value keeps its row; the width never
    // exceeds maxWidth even when one word is longer.
    return { std::min(bounds.width(), maxWidth), std::max(bounds.height(), metrics.height()) };
}

void Canvas::drawText(const QRectF &rect, const QString &text, const QFont &font,
    const QColor &colour, Qt::Alignment align, bool wrap)
{
    m_painter.setFont(font);
    m_painter.setPen(colour);
    m_painter.drawText(rect, textFlags(align, wrap), text);
}

double Canvas::columnHeight(const QList<Text> &texts, double width) const
{
    double height = 0;
    for (const Text &text : texts)
        height += text.spaceBefore + textSize(text.text, text.font, width).height();
    return height;
}

double Canvas::columnWidth(const QList<Text> &texts, double maxWidth) const
{
    double width = 0;
    for (const Text &text : texts)
        width = std::max(width, textSize(text.text, text.font, maxWidth).width());
    return width;
}

void Canvas::drawColumn(
    const QList<Text> &texts, double x, double top, double width, Qt::Alignment align)
{
    double y = top;
    for (const Text &text : texts) {
        y += text.spaceBefore;
        const double height = textSize(text.text, text.font, width).height();
        // Each rect is exactly the measured height, so the stack lands where columnHeight said it
        // would.
        drawText(QRectF(x, y, width, height), text.text, text.font, text.colour, align);
        y += height;
    }
}

namespace
{

// What a pair's value may take: what the label leaves, and never less than a third of the row.
double valueWidth(double width, double labelWidth)
{
    // Example: in a 300-point row, a 60-point label leaves max(100, 232) = 232 points for the
    // value; a 250-point label still leaves 100, so the value wraps.
    return std::max(width / 3, width - labelWidth - 8);
}

} // namespace

double Canvas::pairHeight(const Text &label, const Text &value, double width) const
{
    // The label is measured at the full width, so its measured width is what drawPair reserves for
    // it on one line.
    const QSizeF labelSize = textSize(label.text, label.font, width);
    return std::max(labelSize.height(),
        textSize(value.text, value.font, valueWidth(width, labelSize.width())).height());
}

void Canvas::drawPair(const Text &label, const Text &value, double x, double top, double width)
{
    const double labelWidth = textSize(label.text, label.font, width).width();
    // The label is drawn on one line at its measured width, while the value takes the rest and
    // wraps; the 1e4 height keeps either from being clipped.
    drawText(QRectF(x, top, labelWidth, 1e4), label.text, label.font, label.colour, Qt::AlignLeft,
        false);
    const double room = valueWidth(width, labelWidth);
    // The value's rect is anchored to the row's right edge, so its right-aligned text ends flush
    // with the row.
    drawText(QRectF(x + width - room, top, room, 1e4), value.text, value.font, value.colour,
        Qt::AlignRight);
}

void Canvas::drawBox(
    const QRectF &rect, double radius, const QColor &fill, const QColor &border, double borderWidth)
{
    // The radius is capped at half the shorter side: a 50 × 20 box asked for radius 20 gets 10, a
    // capsule.
    const double r = std::min(radius, std::min(rect.width(), rect.height()) / 2);
    if (borderWidth > 0 && border.isValid()) {
        // Keep the stroke inside the box so boxes with and without a border line up.
        const double inset = borderWidth / 2;
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        m_painter.setPen(QPen(border, borderWidth));
        // An invalid fill colour gives an outline only, as the status badge uses.
        m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        // Example: a 1.5-point border insets the path by 0.75 and shrinks the radius by the same
        // amount, keeping the outer edge on the rect.
        m_painter.drawRoundedRect(inner, std::max(0.0, r - inset), std::max(0.0, r - inset));
        return;
    }
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(fill);
    m_painter.drawRoundedRect(rect, r, r);
}

void Canvas::drawRule(double left, double right, double y, double thickness, const QColor &colour)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(colour);
    // A filled rectangle rather than a stroked line, so the rule's top sits exactly at y and its
    // thickness is exact.
    m_painter.drawRect(QRectF(left, y, right - left, thickness));
}

} // namespace Receipt
