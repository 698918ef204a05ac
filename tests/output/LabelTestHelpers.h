#pragma once

#include "PdfPages.h"

#include "output/labels/LabelRow.h"
#include "output/labels/LabelTemplate.h"

#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QString>

Q_DECLARE_METATYPE(LabelRow)

// A label row with the fields the labels print.
LabelRow Label(const QString& shotName, const QString& nom, const QString& note,
               const QString& orderZr = {}, int reklama = 0, int isSmtc = 0);

// What a PDF shows in one area of a page: the words whose centres lie in it, in the order
// pdftotext reads them, their text joined by blanks, and the box round them all.
struct ShownText
{
    QList<PdfWord> words;
    QString text;
    QRectF box;
};
ShownText TextIn(const QList<PdfWord>& words, int page, const QRectF& areaMm);

// How long a text is along its line in that font, as a PDF measures it (millimetres).
double AdvanceMm(const LabelFont& font, const QString& text);

// The share of non-white pixels of a page picture inside an area (millimetres).
double InkIn(const QImage& page, int dpi, const QRectF& areaMm);
// The usual width of the upright strokes of a turned text in an area of a page picture
// (millimetres): the median run of dark pixels along the text, which crosses the stems.
double StemMm(const QImage& page, int dpi, const QRectF& areaMm);
