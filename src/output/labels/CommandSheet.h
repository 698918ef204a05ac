#pragma once

#include "output/labels/PrintedDocument.h"

#include <QList>
#include <QString>

// One command barcode and what scanning it does.
struct CommandCode
{
    QString code;
    QString meaning;
};

// The command barcodes of one window.
struct CommandCodeGroup
{
    QString title;
    QList<CommandCode> codes;
};

// Every command barcode the program answers: the main window's and the item editor's.
const QList<CommandCodeGroup>& CommandCodeGroups();

// One A4 page with every command barcode as an EAN-13 symbol, its number and its meaning,
// grouped by window, for operators to scan from paper.
class CommandSheet : public PrintedDocument
{
public:
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, int page, double pxPerMm) const override;
};
