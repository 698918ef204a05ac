#pragma once

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// Pages the program prints: labels, the command-barcode sheet. Painted in device pixels
// from the paper's top-left corner; `pxPerMm` is the device's resolution.
class PrintedDocument
{
public:
    virtual ~PrintedDocument() = default;
    virtual int pageCount() const = 0;
    virtual void paintPage(QPainter& painter, int page, double pxPerMm) const = 0;

    // A4 portrait without margins.
    static QPageLayout pageLayout();
};

// Paints every page of the document on the device (a printer, a PDF writer), whose page
// layout must put its origin at the paper's corner. False when the device cannot be
// painted on.
bool PrintPages(const PrintedDocument& document, QPagedPaintDevice& device);
