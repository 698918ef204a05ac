#pragma once

#include "common/CommandCodes.h"
#include "output/labels/PrintedDocument.h"

// One A4 page with every command barcode as an EAN-13 symbol, its number and its meaning,
// grouped by window, for operators to scan from paper.
class CommandSheet : public PrintedDocument
{
public:
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, int page, double pxPerMm) const override;
};
