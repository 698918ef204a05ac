#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrintedDocument;

// A word as poppler's pdftotext finds it: its page (from 0) and its box in millimetres from
// the page's top-left corner.
struct PdfWord
{
    int page = 0;
    QString text;
    QRectF mm;
};

// A PDF file in a folder of its own, read back with the poppler and zbar tools, as a person
// would check a printout. Every failure of a tool fails the test.
class PdfPages
{
public:
    // The document printed through the program's own page printing.
    explicit PdfPages(const PrintedDocument& document);
    // An existing file.
    explicit PdfPages(const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    int pageCount() const;
    QList<PdfWord> words() const;
    // The words of one page whose centre lies in the area (millimetres).
    QStringList wordsIn(int page, const QRectF& areaMm) const;
    // The fonts embedded, by their base names ("LiberationSerif-Bold").
    QStringList fonts() const;
    // A page as a picture at that resolution (also saved beside the PDF as page-N.png).
    QImage page(int page, int dpi) const;
    // The barcodes zbarimg reads from a page, as "EAN-13:8000000000064".
    QStringList barcodes(int page, int dpi) const;

private:
    QString run(const QString& program, const QStringList& arguments) const;

    QTemporaryDir m_folder;
    QString m_fileName;
};
