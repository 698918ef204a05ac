/*
 * Paints the sheet of command barcodes: a title, then for each command-code group a heading and
 * its codes, two to a row, each an EanSymbol with its meaning wrapped beside it. Positions are
 * computed in millimetres and scaled by pxPerMm when drawn. The page number is not used, so every
 * page shows the same sheet.
 */
#include "output/labels/CommandSheet.h"

#include "output/labels/EanSymbol.h"
#include "output/labels/LabelFonts.h"

#include <QPainter>

namespace {

// Millimetres on the page.
constexpr double Margin = 15;
constexpr double ColumnWidth = 90;
constexpr double RowHeight = 33;
constexpr double TitleHeight = 14;
constexpr double GroupTitleHeight = 9;
constexpr double TextGap = 4;

QFont SheetFont(double pointSize, bool bold)
{
    return LabelFace(QStringLiteral("Tahoma"), pointSize, bold);
}

void DrawText(QPainter& painter, const QRectF& boxMm, double pxPerMm, const QFont& font, int flags,
              const QString& text)
{
    painter.setFont(font);
    // Corner and size are both scaled, so at 10 px/mm a 90 × 9 mm box becomes 900 × 90 pixels.
    painter.drawText(QRectF(boxMm.topLeft() * pxPerMm, boxMm.size() * pxPerMm),
                     flags | Qt::TextWordWrap, text);
}

} // namespace

void CommandSheet::paintPage(QPainter& painter, int page, double pxPerMm) const
{
    Q_UNUSED(page);
    EnsureLabelFonts();
    // save and restore leave the caller's pen and font as they were once the sheet is painted.
    painter.save();
    painter.setPen(Qt::black);
    double y = Margin;
    DrawText(painter, {Margin, y, 2 * ColumnWidth, TitleHeight}, pxPerMm, SheetFont(16, true),
             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Командные штрих-коды"));
    y += TitleHeight;
    for (const CommandCodeGroup& group : CommandCodeGroups()) {
        DrawText(painter, {Margin, y, 2 * ColumnWidth, GroupTitleHeight}, pxPerMm,
                 SheetFont(12, true), Qt::AlignLeft | Qt::AlignVCenter, group.title);
        y += GroupTitleHeight;
        for (qsizetype i = 0; i < group.codes.size(); ++i) {
            const CommandCode& command = group.codes[i];
            // Even indexes go to the left column and odd ones to the right, a new row every two:
            // index 3 lands at x = 15 + 90 = 105 mm and 33 mm below the group's first row.
            const QPointF cell(Margin + (i % 2) * ColumnWidth, y + (i / 2) * RowHeight);
            const EanSymbol symbol(command.code);
            symbol.paint(painter, cell, pxPerMm);
            // The text starts 4 mm right of the barcode and ends 2 mm short of its column's right
            // edge.
            const double textLeft = cell.x() + symbol.sizeMm().width() + TextGap;
            DrawText(painter,
                     {textLeft, cell.y() + 2, Margin + (i % 2 + 1) * ColumnWidth - textLeft - 2,
                      RowHeight - 6},
                     pxPerMm, SheetFont(11, false), Qt::AlignLeft | Qt::AlignTop, command.meaning);
        }
        // The row count is rounded up: a group of 5 codes takes 3 rows, 99 mm, before the next
        // heading.
        y += (group.codes.size() + 1) / 2 * RowHeight;
    }
    painter.restore();
}
