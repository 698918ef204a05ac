/*
 * Checks the labels a LabelDocument prints against each template's rules by turning the document
 * into PDF pages and reading back the words, fonts and pixels. The words pdftotext reports are
 * picked out per object with Shown, which places a template box in a given band through Geometry
 * and keeps the words inside it. Each test builds rows with Label, lays them out with the old or
 * new design, and compares both the texts set on the first band and what was printed. The helpers
 * below work in millimetres, with turned text running up the page, so a word's length along the
 * text is its height.
 */
#include "LabelTestHelpers.h"
#include "PdfPages.h"

#include "output/labels/LabelDocument.h"
#include "support/TestRegistry.h"

#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Font family names that the expected sizes and lengths are measured in: Times for the old label's
// name, Tahoma for the new label's texts.
const QString Times = QStringLiteral("Times New Roman");
const QString Tahoma = QStringLiteral("Tahoma");
// The name the reject rows expect in place of the model name, on both designs.
const QString NotToUse = QStringLiteral("НЕ ИСПОЛЬЗОВАТЬ");

// The labels' geometry in millimetres from the band's corner, as the templates must have it.
struct Geometry
{
    // Offset in millimetres from the page's top to the first band.
    double header;
    // Distance between one band and the next, so slot n starts at header + n * band.
    double band;
    // Places a template box in a slot; for example eNom in slot 1 of the old label moves from y 0
    // to 12 + 70.5 = 82.5.
    QRectF at(const QRectF& box, int slot) const { return box.translated(0, header + slot * band); }
};
// The old template's bands start 12 mm down and repeat every 70.5 mm; the new one's start 2 mm
// down and repeat every 70 mm.
constexpr Geometry Old{12, 70.5};
constexpr Geometry New{2, 70};
// Boxes of the template objects, named as the band names its texts, in millimetres within one band
// (x, y, width, height).
const QRectF eShortName(82.5, 0.94, 6.0, 12.0);
const QRectF eShortName2(80.5, 14.62, 7.0, 38.0);
const QRectF eNom(93.0, 0, 17.0, 54.0);
const QRectF eNote(117.65, 0, 6.0, 54.0);
const QRectF exShortName(80.0, 7.0, 9.0, 40.0);
// The service box used when the caption is left out: the same start as exShortName but 56 mm long
// instead of 40.
const QRectF exShortNameWide(80.0, 7.0, 9.0, 56.0);
const QRectF eShortNameCaption(80.0, 47.0, 9.0, 16.0);
const QRectF exNom(93.2, 7.0, 13.5, 56.0);
const QRectF exNote(108.2, 7.0, 11.3, 56.0);
const QRectF eQuality(122.0, 28.0, 12.0, 35.0);
// The area of the quality mark's picture, right above the quality text's box.
const QRectF imgQuality(122.0, 7.0, 12.0, 21.0);
// The new label's texts start half a millimetre beyond their box.
constexpr double NewInset = 2 * 25.4 / 96;

// What pdftotext shows of one object of one label: the words whose centres lie in its box,
// widened across the text, and along it by the new label's inset.
ShownText Shown(const QList<PdfWord>& words, const Geometry& geometry, int slot, const QRectF& box)
{
    // One millimetre is added on either side across the text and 0.6 mm along it, a little more
    // than NewInset, so words starting past a new label's box are still caught.
    return TextIn(words, 0, geometry.at(box, slot).adjusted(-1, -0.6, 1, 0.6));
}

// How long a text is in Tahoma Bold's own widths (millimetres): the advances of Wine's
// Tahoma Bold, which keeps Tahoma Bold's metrics (though not its outlines).
double TahomaBoldMm(double pointSize, const QString& text)
{
    // Loaded at a pixel size of 1000, so each advance is in thousandths of the font's size.
    const QRawFont font(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"), 1000);
    // A missing font file gives -1, which the caller reports as a failure rather than comparing
    // against it.
    if (!font.isValid())
        return -1;
    double units = 0;
    for (const QPointF& advance : font.advancesForGlyphIndexes(font.glyphIndexesForString(text)))
        units += advance.x();
    // Thousandths to points, then points to millimetres; for example 3600 units at 18 pt is 3.6 *
    // 18 = 64.8 pt, about 22.9 mm.
    return units / 1000 * pointSize * 25.4 / 72;
}

// The words of a turned text, one list per printed line, lines in reading order.
QList<QList<PdfWord>> Lines(const QList<PdfWord>& words)
{
    // Relies on pdftotext giving the words line by line: a word starts a new line when its centre
    // lies more than 1 mm across from the current line's first word.
    QList<QList<PdfWord>> lines;
    for (const PdfWord& word : words) {
        if (lines.isEmpty() ||
            qAbs(lines.last().first().mm.center().x() - word.mm.center().x()) > 1)
            lines.append(QList<PdfWord>());
        lines.last().append(word);
    }
    return lines;
}

// The length of a turned line along the text, from its first word's start to its last's end.
double LineMm(const QList<PdfWord>& line)
{
    // The first word of an upward line is the lowest, and y grows down the page, so its bottom
    // less the last word's top is the line's length.
    return line.first().mm.bottom() - line.last().mm.top();
}

QString Repeated(const QString& piece, int length)
{
    // Enough whole copies to pass the length, then cut; for "HP LaserJet " (12 characters) and
    // 100, that is 100 / 12 + 1 = 9 copies, 108 characters, cut to 100.
    return piece.repeated(length / piece.size() + 1).left(length);
}

} // namespace

// Qt test slots for both label designs; each *_data slot feeds the slot of the same name row by
// row.
class TestLabelRules : public QObject
{
    Q_OBJECT

private slots:
    void oldLabel_data()
    {
        QTest::addColumn<LabelRow>("row");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("additions");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<double>("nomSize");
        QTest::addColumn<QString>("note");

        // 26 and 27 characters long, on either side of the old note's limit.
        const QString note26 = QStringLiteral("Для HP LaserJet P1102 2шт.");
        const QString note27 = QStringLiteral("Для HP LaserJet P1102 (2шт)");
        // The service is the text before the first semicolon; the additions are the rest with each
        // "; " taken out.
        QTest::newRow("service letter and two additions")
            << Label("V;+ЧИП; +КОР", "Canon 725", "для HP") << "V"
            << "+ЧИП+КОР"
            << "Canon 725" << 20.0 << "для HP";
        // Only "; " is removed, so the blank after the first semicolon is kept at the start of the
        // additions.
        QTest::newRow("a blank after the first semicolon stays in front")
            << Label("V; +ЧИП; +КОР", "Canon 725", "для HP") << "V"
            << " +ЧИП+КОР"
            << "Canon 725" << 20.0 << "для HP";
        QTest::newRow("additions without a service") << Label("+ЧИП", "Canon 725", "для HP") << ""
                                                     << "+ЧИП"
                                                     << "Canon 725" << 20.0 << "для HP";
        QTest::newRow("a service without additions") << Label("W", "Canon 725", "для HP") << "W"
                                                     << ""
                                                     << "Canon 725" << 20.0 << "для HP";
        // A "брак" status replaces the name with NotToUse at 14 pt and drops the note.
        QTest::newRow("reject: not to be used, smaller, no note")
            << Label("V;+ЧИП", "Canon 725", "для HP", "брак", 1) << "V"
            << "+ЧИП" << NotToUse << 14.0 << "";
        // "возврат" replaces the additions with ВОЗВРАТ even though the row also carries the flag
        // that gives РЕКЛАМАЦИЯ below.
        QTest::newRow("return wins over reclamation")
            << Label("V;+ЧИП", "Canon 725", "для HP", "возврат", 1) << "V"
            << "ВОЗВРАТ"
            << "Canon 725" << 20.0 << "для HP";
        QTest::newRow("reclamation") << Label("V;+ЧИП", "Canon 725", "для HP", "", 1) << "V"
                                     << "РЕКЛАМАЦИЯ"
                                     << "Canon 725" << 20.0 << "для HP";
        // "Брак" with a capital letter is not taken as a reject: the label stays as for no status.
        QTest::newRow("the statuses compare exactly")
            << Label("V", "Canon 725", "для HP", "Брак") << "V"
            << ""
            << "Canon 725" << 20.0 << "для HP";
        QTest::newRow("a note of 26 characters whole") << Label("V", "Canon 725", note26) << "V"
                                                       << ""
                                                       << "Canon 725" << 20.0 << note26;
        // Shortened to its first 24 characters plus "...", which is again 27 characters.
        QTest::newRow("a note of 27 characters shortened")
            << Label("V", "Canon 725", note27) << "V"
            << ""
            << "Canon 725" << 20.0 << note27.left(24) + "...";
    }

    void oldLabel()
    {
        QFETCH(LabelRow, row);
        QFETCH(QString, service);
        QFETCH(QString, additions);
        QFETCH(QString, nom);
        QFETCH(double, nomSize);
        QFETCH(QString, note);
        // Keeps the expected note within the 27 characters the old label prints whole.
        QVERIFY(note.size() <= 27);
        const LabelDocument labels(OldLabelDesign(), {row});
        const PdfPages pdf(labels);
        const QList<PdfWord> words = pdf.words();

        // Texts exactly as set, then as printed in their boxes.
        const LabelBand& band = labels.labels().constFirst();
        QCOMPARE(band.text("eShortName").text, service);
        QCOMPARE(band.text("eShortName2").text, additions);
        QCOMPARE(band.text("eNom").text, nom);
        QCOMPARE(band.text("eNote").text, note);
        QCOMPARE(Shown(words, Old, 0, eShortName).text, service);
        // Trimmed because the blank kept in front of the additions does not show up as a word in
        // the PDF.
        QCOMPARE(Shown(words, Old, 0, eShortName2).text, additions.trimmed());
        QCOMPARE(Shown(words, Old, 0, eNom).text, nom);
        QCOMPARE(Shown(words, Old, 0, eNote).text, note);

        // The name's size, from the length of its first word.
        const PdfWord first = Shown(words, Old, 0, eNom).words.constFirst();
        // Turned text, so the word's height is its length; it must be within 2% of the advance of
        // bold Times at the expected size, which tells the 20 pt name from the 14 pt one.
        QVERIFY2(
            qAbs(first.mm.height() / AdvanceMm({Times, nomSize, true}, first.text) - 1) < 0.02,
            qPrintable(QStringLiteral("%1 is %2 mm long").arg(first.text).arg(first.mm.height())));
    }

    void oldLabelLayout()
    {
        // The same label twice: the second band lies 70.5 mm below the first.
        const LabelRow row = Label("V;+ЧИП", "Canon 725", "для HP", "", 0);
        // Two equal rows, so any difference between the slots comes from the band offset alone.
        const LabelDocument labels(OldLabelDesign(), {row, row});
        const QList<PdfWord> words = PdfPages(labels).words();
        for (int slot = 0; slot < 2; ++slot) {
            const QRectF shortName = Old.at(eShortName, slot);
            const QRectF additions = Old.at(eShortName2, slot);
            const QRectF name = Old.at(eNom, slot);
            const QRectF note = Old.at(eNote, slot);
            // centred, bottom: the text sits against the box's right edge, half way up.
            const ShownText service = Shown(words, Old, slot, eShortName);
            QVERIFY(qAbs(service.box.right() - shortName.right()) < 0.5);
            QVERIFY(qAbs(service.box.center().y() - shortName.center().y()) < 0.3);
            // right, bottom: against the right edge, ending at the top.
            const ShownText more = Shown(words, Old, slot, eShortName2);
            QVERIFY(qAbs(more.box.right() - additions.right()) < 0.5);
            QVERIFY(qAbs(more.box.top() - additions.top()) < 0.3);
            // centred, top: against the left edge, half way up.
            for (const auto& [box, shown] : {std::pair{name, Shown(words, Old, slot, eNom)},
                                             std::pair{note, Shown(words, Old, slot, eNote)}}) {
                QVERIFY(qAbs(shown.box.left() - box.left()) < 0.3);
                QVERIFY(qAbs(shown.box.center().y() - box.center().y()) < 0.3);
            }
            // Turned text reads upwards: each word is taller than wide and above the one
            // before it.
            const QList<PdfWord> nameWords = Shown(words, Old, slot, eNom).words;
            // "Canon 725" prints as two words, the second above the first.
            QCOMPARE(nameWords.size(), 2);
            QVERIFY(nameWords[0].mm.height() > nameWords[0].mm.width());
            QVERIFY(nameWords[1].mm.bottom() < nameWords[0].mm.top());
        }
    }

    void newLabel_data()
    {
        QTest::addColumn<LabelRow>("row");
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("quality");

        // 100 and 101 characters long, on either side of the new note's limit.
        const QString note100 = Repeated(QStringLiteral("HP LaserJet "), 100);
        const QString note101 = Repeated(QStringLiteral("HP LaserJet "), 101);
        // The new label prints the service and additions as one text, with the semicolons removed
        // but the blank before +КОР kept; the sixth Label argument is 1 in every row that expects
        // the quality mark.
        QTest::newRow("service text without semicolons, the caption, the mark")
            << Label("V;+ЧИП; +КОР", "Canon 725", "HP 1102", "", 0, 1) << "V+ЧИП +КОР" << true
            << "Canon 725"
            << "Для устройства: HP 1102" << true;
        QTest::newRow("without the quality mark")
            << Label("W", "Canon 725", "HP 1102", "", 0, 0) << "W" << true << "Canon 725"
            << "Для устройства: HP 1102" << false;
        // The reject keeps the service text, unlike return and reclamation, which replace it.
        QTest::newRow("reject: not to be used, no caption, no mark, no note; the service stays")
            << Label("V;+ЧИП", "Canon 725", "HP 1102", "брак", 1, 1) << "V+ЧИП" << false << NotToUse
            << "" << false;
        QTest::newRow("return wins over reclamation")
            << Label("V;+ЧИП", "Canon 725", "HP 1102", "возврат", 1, 1) << "ВОЗВРАТ" << false
            << "Canon 725"
            << "Для устройства: HP 1102" << true;
        QTest::newRow("reclamation")
            << Label("V", "Canon 725", "HP 1102", "", 1, 0) << "РЕКЛАМАЦИЯ" << false << "Canon 725"
            << "Для устройства: HP 1102" << false;
        // Markup tags style the texts but none of their characters reach the PDF.
        QTest::newRow("tags are drawn, not printed")
            << Label("<b>V</b>", "<i>Canon</i> <font color=\"#cc0000\">725</font>", "<u>HP</u>")
            << "V" << true << "Canon 725"
            << "Для устройства: HP" << false;
        QTest::newRow("a note of 100 characters whole")
            << Label("V", "Canon 725", note100) << "V" << true << "Canon 725"
            << "Для устройства: " + note100 << false;
        // Shortened to its first 98 characters plus "...", after the "Для устройства: " prefix.
        QTest::newRow("a note of 101 characters shortened")
            << Label("V", "Canon 725", note101) << "V" << true << "Canon 725"
            << "Для устройства: " + note101.left(98) + "..." << false;
    }

    void newLabel()
    {
        QFETCH(LabelRow, row);
        QFETCH(QString, service);
        QFETCH(bool, caption);
        QFETCH(QString, nom);
        QFETCH(QString, note);
        QFETCH(bool, quality);
        const LabelDocument labels(NewLabelDesign(), {row});
        const PdfPages pdf(labels);
        const QList<PdfWord> words = pdf.words();

        const LabelBand& band = labels.labels().constFirst();
        // The band's note may carry markup, so its tags are removed before comparing with the
        // plain expected text.
        QCOMPARE(QString(band.text("exNote").text).remove(QRegularExpression("<[^>]*>")), note);
        // Without the caption the service text takes the wider box, and the band must report that
        // box.
        const QRectF serviceBox = caption ? exShortName : exShortNameWide;
        QCOMPARE(band.text("exShortName").box, serviceBox);
        QCOMPARE(Shown(words, New, 0, serviceBox).text, service);
        QCOMPARE(Shown(words, New, 0, eShortNameCaption).text.contains("Услуга:"), caption);
        QCOMPARE(Shown(words, New, 0, exNom).text, nom);
        // Long notes run past their box and are cut off there; the first words show.
        QVERIFY2(note.simplified().startsWith(Shown(words, New, 0, exNote).text),
                 qPrintable(Shown(words, New, 0, exNote).text));
        // Only short notes are compared whole; longer ones are checked only as a prefix, since
        // they may run past the box.
        if (note.size() < 40)
            QCOMPARE(Shown(words, New, 0, exNote).text, note);
        QCOMPARE(Shown(words, New, 0, eQuality).text,
                 quality ? "Качество подтверждено стандартом:" : "");
        // Rendered at 100 dpi and read 1 mm inside the picture's area, so the borders of
        // neighbouring objects do not count.
        const double ink =
            InkIn(pdf.page(0, 100), 100, New.at(imgQuality, 0).adjusted(1, 1, -1, -1));
        // The mark must leave more than 0.2 of ink where it is shown and none at all where it is
        // not.
        QVERIFY2(quality ? ink > 0.2 : ink == 0, qPrintable(QString::number(ink)));
    }

    void newLabelLayout()
    {
        const LabelRow row = Label("V;+ЧИП", "Canon 725", "HP 1102", "", 0, 1);
        const LabelDocument labels(NewLabelDesign(), {row, row});
        const PdfPages pdf(labels);
        const QList<PdfWord> words = pdf.words();
        for (int slot = 0; slot < 2; ++slot) {
            // Every text starts at its box's left edge and half a millimetre below its
            // bottom, reading upwards.
            for (const QRectF& box : {exShortName, eShortNameCaption, exNom, exNote, eQuality}) {
                const ShownText shown = Shown(words, New, slot, box);
                const QRectF placed = New.at(box, slot);
                QVERIFY2(qAbs(shown.box.left() - placed.left()) < 0.3, qPrintable(shown.text));
                // The first word of a turned text is its lowest, so its bottom marks where the
                // text starts.
                QVERIFY2(qAbs(shown.words.constFirst().mm.bottom() - (placed.bottom() + NewInset)) <
                             0.3,
                         qPrintable(shown.text));
            }
        }
        // The frame along the page's edges, the grey cut marks at the corners of each label.
        constexpr int Dpi = 200;
        const QImage page = pdf.page(0, Dpi);
        // Millimetres to pixels at 200 dpi, clamped to the last column and row so points a
        // fraction of a millimetre inside the far edges still land on the page.
        const auto pixel = [&](double xMm, double yMm) {
            return qGray(page.pixel(std::min(int(xMm * Dpi / 25.4), page.width() - 1),
                                    std::min(int(yMm * Dpi / 25.4), page.height() - 1)));
        };
        // Points 0.05 mm inside the middle of each page edge; the frame must be dark there.
        for (const QPointF& edge :
             {QPointF(0.05, 150), QPointF(209.95, 150), QPointF(105, 0.05), QPointF(105, 296.95)})
            QVERIFY2(pixel(edge.x(), edge.y()) < 100,
                     qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        for (int slot = 0; slot < 2; ++slot) {
            // The top edge of each band and 70 mm below it, the band's height in the new design.
            for (const double y : {0.0, 70.0}) {
                for (const double x : {74.5, 139.5}) {
                    const int grey = pixel(x, New.header + slot * New.band + y);
                    // The cut marks are grey: neither black nor white.
                    QVERIFY2(grey > 60 && grey < 220, qPrintable(QString::number(grey)));
                }
                // Half way across, between the cut marks, the page must be plain white.
                QCOMPARE(pixel(105, New.header + slot * New.band + y), 255);
            }
        }
    }

    void valuesOfOneLabelDoNotReachTheNext_data()
    {
        QTest::addColumn<bool>("newLabel");
        QTest::newRow("old label: the name's size") << false;
        QTest::newRow("new label: the caption and the service text's height") << true;
    }

    void valuesOfOneLabelDoNotReachTheNext()
    {
        QFETCH(bool, newLabel);
        // The first row is a reject and the second is not, so a reject's changes leaking into the
        // next band would show on the second label.
        const QList<LabelRow> rows{Label("V", "Canon 725", "HP 1102", "брак", 0, 1),
                                   Label("W", "Canon 725", "HP 1102", "", 0, 1)};
        const LabelDocument labels(newLabel ? NewLabelDesign() : OldLabelDesign(), rows);
        const QList<PdfWord> words = PdfPages(labels).words();
        if (!newLabel) {
            const PdfWord canon = Shown(words, Old, 1, eNom).words.constFirst();
            QCOMPARE(canon.text, "Canon");
            // The second old label's name must keep the normal 20 pt, not the reject's 14 pt.
            QVERIFY(qAbs(canon.mm.height() / AdvanceMm({Times, 20, true}, "Canon") - 1) < 0.02);
            return;
        }
        QCOMPARE(Shown(words, New, 1, eShortNameCaption).text, "Услуга:");
        const ShownText service = Shown(words, New, 1, exShortName);
        QCOMPARE(service.text, "W");
        // The second label's service must use the narrow box again, starting NewInset below its
        // bottom.
        QVERIFY(qAbs(service.box.bottom() - (New.at(exShortName, 1).bottom() + NewInset)) < 0.3);
        QCOMPARE(Shown(words, New, 1, eQuality).text, "Качество подтверждено стандартом:");
    }

    void twoLabelsToAPage_data()
    {
        QTest::addColumn<bool>("newLabel");
        QTest::addColumn<int>("labels");
        QTest::addColumn<QList<int>>("perPage");

        for (const bool newLabel : {false, true}) {
            const char* name = newLabel ? "new" : "old";
            // No rows still give one page, with no labels on it.
            QTest::addRow("%s label, none: one empty page", name) << newLabel << 0 << QList<int>{0};
            QTest::addRow("%s label, two: one page", name) << newLabel << 2 << QList<int>{2};
            QTest::addRow("%s label, three: two pages", name) << newLabel << 3 << QList<int>{2, 1};
        }
    }

    void twoLabelsToAPage()
    {
        QFETCH(bool, newLabel);
        QFETCH(int, labels);
        QFETCH(QList<int>, perPage);
        QList<LabelRow> rows;
        for (int i = 0; i < labels; ++i)
            rows << Label("V", QStringLiteral("Модель%1").arg(i + 1), "HP");
        const PdfPages pdf(LabelDocument(newLabel ? NewLabelDesign() : OldLabelDesign(), rows));
        QCOMPARE(pdf.pageCount(), perPage.size());
        QList<int> counted(perPage.size(), 0);
        int next = 1;
        for (const PdfWord& word : pdf.words()) {
            // Only the model names are counted; every other printed word is skipped.
            if (!word.text.startsWith("Модель"))
                continue;
            // The names must come out in row order across all pages.
            QCOMPARE(word.text, QStringLiteral("Модель%1").arg(next++));
            ++counted[word.page];
        }
        QCOMPARE(counted, perPage);
    }

    // The new label's bold texts print bold: for their size, the same word's strokes are far
    // wider in the bold object than in a regular one; and at Tahoma Bold's widths.
    void newLabelBoldTexts_data()
    {
        QTest::addColumn<LabelRow>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QRectF>("boldBox");
        QTest::addColumn<double>("boldSize");
        QTest::addColumn<QRectF>("regularBox");
        QTest::addColumn<double>("regularSize");

        // The same word is set as both name and note, so one copy prints bold and the other
        // regular.
        QTest::newRow("exNom, 18 bold, against exNote, 10 regular")
            << Label("V", "Подтверждено", "Подтверждено") << "Подтверждено" << exNom << 18.0
            << exNote << 10.0;
        // The service text is set to the caption's own word, so both sit side by side at 12 pt.
        QTest::newRow("exShortName, 12 bold, against its caption, 12 regular")
            << Label("Услуга:", "Canon", "HP") << "Услуга:" << exShortName << 12.0
            << eShortNameCaption << 12.0;
        QTest::newRow("not to be used, 18 bold, against exNote, 10 regular")
            << Label("V", "ИСПОЛЬЗОВАТЬ", "ИСПОЛЬЗОВАТЬ") << "ИСПОЛЬЗОВАТЬ" << exNom << 18.0
            << exNote << 10.0;
    }

    void newLabelBoldTexts()
    {
        QFETCH(LabelRow, row);
        QFETCH(QString, word);
        QFETCH(QRectF, boldBox);
        QFETCH(double, boldSize);
        QFETCH(QRectF, regularBox);
        QFETCH(double, regularSize);
        const PdfPages pdf(LabelDocument(NewLabelDesign(), {row}));
        const QList<PdfWord> words = pdf.words();
        // The first word in the box equal to the row's word, or an empty PdfWord when there is
        // none, which the check below reports.
        const auto find = [&](const QRectF& box) {
            for (const PdfWord& shown : Shown(words, New, 0, box).words) {
                if (shown.text == word)
                    return shown;
            }
            return PdfWord{};
        };
        const PdfWord bold = find(boldBox);
        const PdfWord regular = find(regularBox);
        QVERIFY2(!bold.mm.isEmpty() && !regular.mm.isEmpty(), qPrintable(word));

        // Strokes for the size: they grow with it.
        constexpr int Dpi = 400;
        const QImage page = pdf.page(0, Dpi);
        QVERIFY(!page.isNull());
        // Stroke width divided by point size, so texts of different sizes can be compared.
        const double boldStem = StemMm(page, Dpi, bold.mm) / boldSize;
        const double regularStem = StemMm(page, Dpi, regular.mm) / regularSize;
        // Bold must be over 1.3 times as thick per point as regular.
        QVERIFY2(boldStem > 1.3 * regularStem,
                 qPrintable(QStringLiteral("strokes of %1 mm a point bold, %2 regular")
                                .arg(boldStem)
                                .arg(regularStem)));

        // The word is as long as Tahoma Bold makes it.
        const double tahomaBold = TahomaBoldMm(boldSize, word);
        QVERIFY2(tahomaBold > 0, "Wine's Tahoma Bold is missing (scripts/install-deps)");
        // The bold word's length must be within 5% of Tahoma Bold's advances at its size.
        QVERIFY2(qAbs(bold.mm.height() / tahomaBold - 1) < 0.05,
                 qPrintable(QStringLiteral("%1 mm long, Tahoma Bold: %2 mm")
                                .arg(bold.mm.height())
                                .arg(tahomaBold)));
    }

    // A long name breaks between words, each line as full as the face printed allows: the
    // face laid out is the face drawn.
    void newLabelNameBreaksBetweenWords()
    {
        // Long enough to need more than one line in exNom.
        const QString name = QStringLiteral("HP CE255A для HP P3015 и M525 дн М3 черный");
        const PdfPages pdf(LabelDocument(NewLabelDesign(), {Label("V", name, "HP")}));
        const ShownText shown = Shown(pdf.words(), New, 0, exNom);
        // The lines past the box's width are cut off there.
        QVERIFY2(name.startsWith(shown.text), qPrintable(shown.text));
        const QList<QList<PdfWord>> lines = Lines(shown.words);
        QVERIFY2(lines.size() >= 2, qPrintable(QString::number(lines.size())));
        // Text may start and end NewInset past the box, so the usable length is 56 + 2 * 0.53,
        // about 57.06 mm.
        const double room = exNom.height() + 2 * NewInset;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QList<PdfWord>& line = lines[i];
            QVERIFY2(LineMm(line) <= room + 0.2,
                     qPrintable(QStringLiteral("line %1: %2 mm").arg(i).arg(LineMm(line))));
            // The last line has no next word to test, and a one-word line gives no blank to
            // measure.
            if (i + 1 == lines.size() || line.size() < 2)
                continue;
            // The next line's first word, with a blank as wide as this line's, would not fit.
            const double blank = line[0].mm.top() - line[1].mm.bottom();
            const double wanted = LineMm(line) + blank + lines[i + 1].first().mm.height();
            // Greedy filling: adding the next line's first word must overflow the room, within 0.2
            // mm.
            QVERIFY2(wanted > room - 0.2,
                     qPrintable(QStringLiteral("line %1 breaks early: %2 mm of %3")
                                    .arg(i)
                                    .arg(wanted)
                                    .arg(room)));
        }
    }

    void fontsAsTheTemplatesName()
    {
        const LabelRow row = Label("V", "Canon 725", "HP");
        const QStringList old = PdfPages(LabelDocument(OldLabelDesign(), {row})).fonts();
        // The old design must embed a single font, Times or the Liberation serif bold face.
        QVERIFY2(old.size() == 1 && (old[0].contains("Times") || old[0] == "LiberationSerif-Bold"),
                 qPrintable(old.join(", ")));
        // The regular texts in Tahoma, the bold ones in a bold face.
        const QStringList fresh = PdfPages(LabelDocument(NewLabelDesign(), {row})).fonts();
        // Exactly two fonts, each naming either Tahoma or Bold but not both: a face named with
        // both, or with neither, fails.
        QVERIFY2(fresh.size() == 2 && std::all_of(fresh.begin(), fresh.end(),
                                                  [](const QString& f) {
                                                      return f.contains("Tahoma") !=
                                                             f.contains("Bold");
                                                  }),
                 qPrintable(fresh.join(", ")));
    }
};

SCAN_TEST_CLASS(TestLabelRules)
#include "tst_LabelRules.moc"
