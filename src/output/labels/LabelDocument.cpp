/*
 * Turns a design and its rows into painted pages. The constructor copies the template's band for
 * every row and lets the design's beforePrint rules fill that copy, so each label starts from the
 * unchanged template. pageCount and paintPage split the labels into pages of labelsPerPage each,
 * placed one band below another after the header. paintLabel draws lines, then visible pictures,
 * then texts, with millimetres scaled by pxPerMm.
 */
#include "output/labels/LabelDocument.h"

#include "output/labels/LabelFonts.h"
#include "output/labels/RotatedText.h"

#include <QPainter>

#include <algorithm>

namespace {

// The engine's thinnest line: one pixel at 96 dots per inch.
constexpr double LineMm = 25.4 / 96;

} // namespace

LabelDocument::LabelDocument(const LabelDesign& design, const QList<LabelRow>& rows)
    : m_layout(design.layout)
{
    EnsureLabelFonts();
    m_labels.reserve(rows.size());
    for (const LabelRow& row : rows) {
        LabelBand band = m_layout.band;
        // A beforePrint with no target throws std::bad_function_call, and an exception thrown by
        // the rules leaves the document unbuilt.
        design.beforePrint(row, band);
        m_labels.append(std::move(band));
    }
}

int LabelDocument::pageCount() const
{
    const int perPage = m_layout.labelsPerPage();
    // Rounds up: 5 labels at 2 a page make (5 + 1) / 2 = 3 pages, and 0 labels still make 1 page.
    return std::max<int>(1, (m_labels.size() + perPage - 1) / perPage);
}

void LabelDocument::paintPage(QPainter& painter, int page, double pxPerMm) const
{
    if (m_layout.pageFrame) {
        painter.setPen(QPen(Qt::black, LineMm * pxPerMm));
        painter.setBrush(Qt::NoBrush);
        // The rectangle is moved in by half a line on each side, so the whole stroke lies on the
        // page. A 210×297 page gets a 209.74×296.74 rectangle starting 0.13 mm in.
        const QSizeF inner = m_layout.pageMm - QSizeF(LineMm, LineMm);
        painter.drawRect(QRectF(QPointF(LineMm / 2, LineMm / 2) * pxPerMm, inner * pxPerMm));
    }
    const int perPage = m_layout.labelsPerPage();
    const int first = page * perPage;
    // The last page may hold fewer labels, and a page without labels draws at most the frame.
    const int last = std::min<int>(first + perPage, m_labels.size());
    for (int i = first; i < last; ++i)
        paintLabel(painter, m_labels[i], m_layout.headerMm + (i - first) * m_layout.bandMm,
                   pxPerMm);
}

void LabelDocument::paintLabel(QPainter& painter, const LabelBand& band, double topMm,
                               double pxPerMm) const
{
    const QPointF origin(0, topMm);
    for (const LabelLine& line : band.lines) {
        painter.setPen(QPen(line.colour, LineMm * pxPerMm));
        painter.drawLine(line.line.translated(origin).p1() * pxPerMm,
                         line.line.translated(origin).p2() * pxPerMm);
    }
    for (const LabelPicture& picture : band.pictures) {
        if (picture.visible)
            painter.drawImage(
                QRectF((origin + picture.box.topLeft()) * pxPerMm, picture.box.size() * pxPerMm),
                picture.image);
    }
    // Texts are drawn last, over the pictures and lines.
    for (const LabelText& text : band.texts)
        DrawRotatedText(painter, text, origin, pxPerMm);
}
