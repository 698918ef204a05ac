/*
 * Tests the main window's label printing and command barcode sheet against a test database. Each
 * label action opens a non-modal DocumentPreview, and printing again reuses it. The preview's
 * pages are saved as a PDF and read back with PdfPages to check the page count, the name printed
 * on each label against the server's label list, and the barcodes decoded from a rendered page.
 * Kind ties each label action to its preview's object name and to the area where the first label
 * of a page prints its name. Every test closes the previews it opens, because cleanup checks that
 * no window is left open.
 */
#include "LabelTestHelpers.h"
#include "PdfPages.h"
#include "support/ServerFunction.h"

#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "db/Error.h"
#include "frame/TFrmScan.h"
#include "output/labels/DocumentPreview.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");

struct Kind
{
    const char* action;
    const char* preview;
    QRectF nameBox; // where the label prints its name, on the first label of a page
};
// The areas are compared with PdfWord boxes, which are in millimetres from the page's top-left
// corner.
const Kind Old{"aPrintEtik", "fReportPreview", QRectF(93.0, 12.0, 17.0, 54.0)};
const Kind New{"aPrintEtik_New", "fReportNewPreview", QRectF(93.2, 9.0, 13.5, 56.0)};

// The previews of that name the window holds now.
QList<DocumentPreview*> Previews(MainWindowFixture& f, const QString& name)
{
    return f.window().findChildren<DocumentPreview*>(name);
}

// The name each label of the order prints, as the server lists the labels.
QStringList ServerNames(const TestDatabase& db, qint64 orderId)
{
    QStringList names;
    // Each row comes back as "nom|order_zr"; a null order_zr becomes '', so the comparison below
    // always has text to test.
    for (const QString& row : db.query(QStringLiteral("select nom, coalesce(order_zr, '') "
                                                      "from appl_scaner.get_label_zakaz_list(%1)")
                                           .arg(orderId)))
        names << (row.section(u'|', 1) == "брак" ? QStringLiteral("НЕ ИСПОЛЬЗОВАТЬ")
                                                 : row.section(u'|', 0, 0));
    return names;
}

void ReplaceLabelFunction(const TestDatabase& db, const QString& body)
{
    // The header repeats the real function's arguments and result table, so "create or replace"
    // replaces it in place.
    ReplaceServerFunction(
        db,
        "appl_scaner.get_label_zakaz_list(order_id$ bigint) "
        "returns table (id_zakaz bigint, barcode text, nom text, types text, brend text, "
        "reklama integer, order_zr text, shot_name text, note text, is_smtc integer)",
        body);
}

void Close(DocumentPreview* preview)
{
    // The QPointer becomes null once the preview is deleted. QTRY_VERIFY runs the event loop until
    // that happens, so closing must lead to deletion.
    QPointer<DocumentPreview> gone(preview);
    preview->close();
    QTRY_VERIFY(!gone);
}

} // namespace

// Lets the data table carry pointers to Old and New, which the test compares by address.
Q_DECLARE_METATYPE(const Kind*)

class TestLabelPrinting : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void printsTheOpenedOrdersLabels_data()
    {
        QTest::addColumn<const Kind*>("kind");
        QTest::newRow("old label") << &Old;
        QTest::newRow("new label") << &New;
    }

    void printsTheOpenedOrdersLabels()
    {
        QFETCH(const Kind*, kind);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        MessageBoxRecorder boxes;

        QVERIFY(TriggerAction(&f.window(), kind->action));

        const QList<DocumentPreview*> previews = Previews(f, kind->preview);
        // Exactly one preview of that name; a second one would mean the action had not reused the
        // first.
        QCOMPARE(previews.size(), 1);
        DocumentPreview& preview = *previews.first();
        QVERIFY(preview.isVisible());
        QVERIFY(!preview.isModal());
        // No modal widget is active, so the preview does not block the main window.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(preview.previewWidget().zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(preview.previewWidget().zoomFactor(), 1.0);

        const QStringList names = ServerNames(db, f.composition().openedOrderId());
        // Six labels at two per page make three pages.
        QCOMPARE(names.size(), 6);
        QCOMPARE(preview.previewWidget().pageCount(), 3);
        QTemporaryDir folder;
        const QString file = folder.filePath("labels.pdf");
        QVERIFY(preview.saveAsPdf(file));
        const PdfPages pdf(file);
        QCOMPARE(pdf.pageCount(), 3);
        const QList<PdfWord> words = pdf.words();
        for (int i = 0; i < names.size(); ++i) {
            // Labels sit two to a page: label i is on page i / 2, and the second label of a page
            // has its area moved down by band. For example, i = 3 falls on page 1 with the old
            // area shifted down by 70.5. The area is also widened by 1 on both the left and the
            // right.
            const double band = kind == &Old ? 70.5 : 70.0;
            const QRectF box = kind->nameBox.translated(0, (i % 2) * band).adjusted(-1, 0, 1, 0);
            const QString shown = TextIn(words, i / 2, box).text;
            // The first two words of the item's own name (the rest may be wrapped or cut).
            QVERIFY2(shown.section(u' ', 0, 1) == names[i].section(u' ', 0, 1),
                     qPrintable(QStringLiteral("label %1: %2").arg(i + 1).arg(shown)));
        }
        QVERIFY(boxes.shown().isEmpty());
        Close(&preview);
    }

    void printingAgainReplacesThePages()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik_New"));
        // Held in a QPointer, so the test can tell whether printing again deletes this preview.
        QPointer<DocumentPreview> first = Previews(f, New.preview).value(0);
        QVERIFY(first);
        QCOMPARE(first->previewWidget().pageCount(), 3);

        // Two items fewer: two pages.
        db.exec(QStringLiteral("select documents.docf_delete_2(id_zakaz, true, false) "
                               "from appl_scaner.get_label_zakaz_list(%1) limit 2")
                    .arg(f.composition().openedOrderId()));
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik_New"));

        // Printing again keeps the same preview object instead of opening a second one.
        QCOMPARE(Previews(f, New.preview), QList<DocumentPreview*>{first.data()});
        QCOMPARE(first->previewWidget().pageCount(), 2);
        // The old label keeps a preview of its own.
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik"));
        QCOMPARE(Previews(f, Old.preview).size(), 1);
        QVERIFY(first->isVisible());
        Close(Previews(f, Old.preview).first());
        Close(first);
    }

    void withoutAnOpenedOrderNothingHappens()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        MessageBoxRecorder boxes;
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik"));
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik_New"));
        QCOMPARE(f.window().findChildren<DocumentPreview*>().size(), 0);
        QVERIFY(boxes.shown().isEmpty());
    }

    void failingLabelQueryReachesTheApplication()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        // Replaced after the order is opened and before the label function is first called.
        ReplaceLabelFunction(db, "perform raise_application_error(-20010, 'Этикетки недоступны');");
        MessageBoxRecorder boxes;

        try {
            // The database error leaves trigger as a db::Error exception rather than a message
            // box; reaching the next line fails the test.
            f.action("aPrintEtik").trigger();
            QFAIL("the label query's error did not reach the caller");
        } catch (const db::Error& e) {
            QVERIFY2(e.message().startsWith("ORA-20010: Этикетки недоступны"),
                     qPrintable(e.message()));
        }
        // After the exception, no preview exists and no box was shown.
        QCOMPARE(f.window().findChildren<DocumentPreview*>().size(), 0);
        QVERIFY(boxes.shown().isEmpty());
    }

    void savingAsPdfFromThePreview()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        QVERIFY(TriggerAction(&f.window(), "aPrintEtik"));
        DocumentPreview* preview = Previews(f, Old.preview).value(0);
        QVERIFY(preview);
        QTemporaryDir folder;
        // Given without an extension; the file is expected as this name plus ".pdf".
        const QString file = folder.filePath("этикетки");
        ScriptedDialog save("dlgSavePdf", [&file](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            // Typed into the name field, as an operator does: QFileDialog::selectFile leaves
            // a name field that has the focus as it is, and whether the dialog has taken the
            // focus by now depends on how busy the machine is.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, its checks included
        });

        QVERIFY(TriggerAction(preview, "aSavePdf"));

        QVERIFY(save.ran());
        // Opens the saved file through PdfPages, which counts its pages with pdfinfo.
        QCOMPARE(PdfPages(file + ".pdf").pageCount(), 3);
        Close(preview);
    }

    void commandBarcodeSheet()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        // The command sheet needs no opened order.
        QVERIFY(TriggerAction(&f.window(), "aCommandCodes"));
        DocumentPreview* preview = Previews(f, "CommandSheetPreview").value(0);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QVERIFY(!preview->isModal());
        QTemporaryDir folder;
        QVERIFY(preview->saveAsPdf(folder.filePath("codes.pdf")));
        const PdfPages pdf(folder.filePath("codes.pdf"));

        // What the operators are taught, written out here and not read from the program.
        const QList<QPair<QString, QString>> commands{
            {"8000000000064", "Кнопка статуса: заказ получает следующий статус, без вопроса"},
            {"8000000000125", "Назад: к списку заказов"},
            {"8000000000101", "Сохранить изменения заказа [F2]"},
            {"8000000000019", "Услуга: Профилактическое восстановление"},
            {"8000000000026", "Услуга: Восстановление с з/к"},
            {"8000000000033", "Услуга: Продажа ЗР"},
            {"8000000000040", "Услуга: Замена фотовала"},
            {"8000000000057", "Замена ЧИП: включить или выключить"},
            {"8000000000071", "Замена корпуса: включить или выключить"},
            {"8000000000156", "Отбракован"},
            {"8000000000163", "Возврат"},
            {"8000000000101", "ОК: сохранить параметры"},
            {"8000000000118", "Отмена"},
        };
        QStringList expected;
        QStringList meanings;
        // Each pair gives the line zbarimg prints for an EAN-13 symbol and the text the sheet
        // prints beside it.
        for (const auto& [code, meaning] : commands) {
            expected << "EAN-13:" + code;
            meanings << meaning;
        }
        // Sorted because barcodes sorts its own result.
        expected.sort();
        QCOMPARE(pdf.pageCount(), 1);
        // Each printed symbol reads back as its number, at a printer's resolution (zbarimg
        // tells a code once, however often it is printed).
        expected.removeDuplicates();
        // 8000000000101 is listed twice, so the 13 commands leave 12 expected codes. 300 dpi is
        // the resolution the page is rendered at.
        QCOMPARE(pdf.barcodes(0, 300), expected);
        QString printed;
        // All the words are joined by single spaces, so a meaning printed as several words is
        // still found as one phrase.
        for (const PdfWord& word : pdf.words())
            printed += word.text + u' ';
        for (const QString& meaning : meanings)
            QVERIFY2(printed.contains(meaning), qPrintable(meaning));
        Close(preview);
    }
};

SCAN_TEST_CLASS(TestLabelPrinting)
#include "tst_LabelPrinting.moc"
