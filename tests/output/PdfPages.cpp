/*
 * Prints a document to a PDF, or takes an existing one, and reads it back through the poppler and
 * zbar command-line tools. Every query goes through run. It finds the program on the PATH and
 * waits up to a minute for it, and it fails the current test when the tool is missing, crashes,
 * times out or exits with an error; callers then parse its standard output. words turns
 * pdftotext's boxes from points into millimetres, wordsIn filters that list, and barcodes builds
 * on the picture that page renders. Pictures of pages are written into the object's own temporary
 * folder beside the PDF.
 */
#include "PdfPages.h"

#include "output/labels/PrintedDocument.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// One PDF point is 1/72 inch and an inch is 25.4 mm, so one point is about 0.353 mm.
constexpr double MmPerPoint = 25.4 / 72;

} // namespace

// m_folder is declared before m_fileName, so the temporary folder already exists when this
// initialiser asks it for a file path.
PdfPages::PdfPages(const PrintedDocument& document)
    : m_fileName(m_folder.filePath(QStringLiteral("pages.pdf")))
{
    QPdfWriter writer(m_fileName);
    // The writer gets the document's own page layout before anything is printed, so the PDF pages
    // follow its size and margins.
    writer.setPageLayout(PrintedDocument::pageLayout());
    // qFail records the failure but does not leave the constructor.
    if (!PrintPages(document, writer))
        QTest::qFail("the document could not be printed to PDF", __FILE__, __LINE__);
}

PdfPages::PdfPages(const QString& fileName) : m_fileName(fileName) {}

QString PdfPages::run(const QString& program, const QStringList& arguments) const
{
    const QString path = QStandardPaths::findExecutable(program);
    // findExecutable searches the PATH; an empty result means the tool is not installed.
    if (path.isEmpty()) {
        QTest::qFail(qPrintable(program + " is missing (scripts/install-deps installs it)"),
                     __FILE__, __LINE__);
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    // Waits at most 60000 ms. A timeout or a crash fails the test and returns an empty string,
    // which pageCount turns into 0.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        QTest::qFail(qPrintable(program + " did not finish"), __FILE__, __LINE__);
        return {};
    }
    // zbarimg answers 4 when it finds no symbol: the caller sees an empty list.
    if (process.exitCode() != 0 &&
        !(program == QStringLiteral("zbarimg") && process.exitCode() == 4))
        QTest::qFail(qPrintable(program + " failed: " + process.readAllStandardError()), __FILE__,
                     __LINE__);
    // The output is returned even when the exit code has already failed the test.
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages::pageCount() const
{
    // Built once and matches a line such as "Pages:   3" anywhere in pdfinfo's output, because
    // MultilineOption lets ^ and $ meet each line. When no such line appears, captured gives an
    // empty text and toInt gives 0.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    return pages.match(run(QStringLiteral("pdfinfo"), {m_fileName})).captured(1).toInt();
}

QList<PdfWord> PdfPages::words() const
{
    QList<PdfWord> found;
    // With -bbox, pdftotext writes an XHTML document with a page element per page and a word
    // element per word, each word carrying its box in points; "-" sends it to standard output.
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {"-bbox", m_fileName, "-"}));
    // Starts at -1 so that the first page element makes it 0, the page numbering PdfWord uses.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("page")) {
            ++page;
        } else if (xml.name() == QStringLiteral("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QRectF points(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                                QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            // Scales the corner and the size separately; both stay measured from the page's
            // top-left, as pdftotext gives them.
            const QRectF mm(points.topLeft() * MmPerPoint, points.size() * MmPerPoint);
            // readElementText reads up to the word's end element, so the loop goes on after the
            // word.
            found.append({page, xml.readElementText(), mm});
        }
    }
    if (xml.hasError())
        QTest::qFail(qPrintable("pdftotext's output: " + xml.errorString()), __FILE__, __LINE__);
    return found;
}

QStringList PdfPages::wordsIn(int page, const QRectF& areaMm) const
{
    QStringList texts;
    // Each call runs pdftotext again over the whole file.
    for (const PdfWord& word : words()) {
        // Only the centre has to lie inside, so a word that crosses the area's edge by less than
        // half its width still counts.
        if (word.page == page && areaMm.contains(word.mm.center()))
            texts << word.text;
    }
    return texts;
}

QStringList PdfPages::fonts() const
{
    QStringList names;
    const QStringList lines = run(QStringLiteral("pdffonts"), {m_fileName}).split(u'\n');
    // Skips pdffonts' two header lines, the column titles and the dashed rule; the name is the
    // first space-separated field of each remaining line.
    for (const QString& line : lines.mid(2)) {
        QString name = line.section(u' ', 0, 0);
        if (name.isEmpty())
            continue;
        // Embedded subsets are named "ABCDEF+Family-Style".
        names << name.section(u'+', -1);
    }
    return names;
}

QImage PdfPages::page(int page, int dpi) const
{
    // Pages are numbered from 1 on pdftoppm's command line, hence page + 1. With -singlefile, the
    // tool writes exactly prefix plus ".png".
    const QString prefix = m_folder.filePath(QStringLiteral("page-%1").arg(page + 1));
    run(QStringLiteral("pdftoppm"),
        {"-png", "-singlefile", "-r", QString::number(dpi), "-f", QString::number(page + 1), "-l",
         QString::number(page + 1), m_fileName, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

QStringList PdfPages::barcodes(int page, int dpi) const
{
    // Renders the page only for the PNG it leaves in the folder; the returned picture is dropped,
    // and zbarimg reads the file by name.
    this->page(page, dpi);
    const QString png = m_folder.filePath(QStringLiteral("page-%1.png").arg(page + 1));
    QStringList codes =
        run(QStringLiteral("zbarimg"), {"-q", png}).split(u'\n', Qt::SkipEmptyParts);
    codes.sort();
    return codes;
}
