/*
 * Sets the common page (A4 portrait, zero margins, in millimetres) and paints a document on a
 * paged device one page after another.
 */
#include "output/labels/PrintedDocument.h"

#include <QPagedPaintDevice>
#include <QPainter>

QPageLayout PrintedDocument::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool PrintPages(const PrintedDocument& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Logical DPI divided by 25.4 mm per inch: 300 dpi gives about 11.81 pixels per millimetre.
    const double pxPerMm = device.logicalDpiX() / 25.4;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The device starts on its first page, so a new page is opened only between pages.
        if (page > 0)
            device.newPage();
        document.paintPage(painter, page, pxPerMm);
    }
    return painter.end();
}
