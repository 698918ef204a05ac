#include "CompositionTestHelpers.h"

#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "composition/TfrmNewPosition.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Administration = QStringLiteral("Администрация района");
const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Epsilon = QStringLiteral("ООО \"Эпсилон\"");
const QString Known = QStringLiteral("701700000101");
const QString Unknown = QStringLiteral("701799900001");

// Scans a code into the composition list: its characters, then Enter.
void Scan(MainWindowFixture& f, const QString& code)
{
    auto& list = f.child<ScanListView>("tlZakazList");
    list.setFocus();
    QTest::keyClicks(&list, code);
    QTest::keyClick(&list, Qt::Key_Return);
}

QString NomenclatureOf(const TestDatabase& db, const QString& barcode)
{
    return db.scalar("select n.name from barcodes b join nomenclature n using (id_nom) "
                     "where b.barcode = '" +
                     barcode + "'");
}

int ServerCount(const TestDatabase& db, qint64 orderId, const QString& barcode)
{
    return ServerItems(db, orderId).filter(u'|' + barcode).size();
}

} // namespace

class TestItemAdding : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // A barcode the server knows is added at once: a new last row, focused and numbered,
    // with the server's nomenclature, the status "создан" and the note shown.
    void knownBarcodeAppendsARow()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const QString note = page.note();
        MessageBoxRecorder boxes;
        QSignalSpy repainted(&page.model(), &QAbstractItemModel::dataChanged);

        Scan(f, Known);

        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(page.model().rowCount(), 4);
        // Only the new row is repainted: the numbers of the rows before it stand.
        QVERIFY(!repainted.isEmpty());
        for (const QList<QVariant>& signal : repainted)
            QCOMPARE(signal[0].value<QModelIndex>().row(), 3);
        const ScanItem& added = page.model().row(3);
        QCOMPARE(added.barcode, Known);
        QCOMPARE(added.nom, NomenclatureOf(db, Known));
        QCOMPARE(added.status, QString("создан"));
        QCOMPARE(added.note, note);
        QCOMPARE(added.newBarcode, 0);
        QCOMPARE(page.focusedRow(), 3);
        QCOMPARE(ListedNumbers(page), NumbersUpTo(4));
        QCOMPARE(f.child<QLabel>("lblCount").text(), QString("Всего позиций: 4"));
        QVERIFY(!f.unsavedChanges().saved());
        QVERIFY(f.action("aSave").isEnabled());
        QCOMPARE(ServerItems(db, orderId), ListedItems(page)); // committed at once
    }

    // A new barcode asks for its nomenclature; only an OK with a row adds it, with the
    // picked nomenclature, and the picker opens on it next time.
    void newBarcodeThroughThePicker_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("added");
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("OK without a row") << "none" << false;
        QTest::newRow("OK") << "ok" << true;
    }
    void newBarcodeThroughThePicker()
    {
        QFETCH(QString, how);
        QFETCH(bool, added);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        MessageBoxRecorder boxes;
        QString caption;
        NomenclatureRow picked;
        ScriptedDialog picker("frmNewPosition", [&](QWidget* dialog) {
            caption = dialog->windowTitle();
            auto& list = Child<ScanListView>(dialog, "tlNomList");
            if (how == "cancel") {
                QTest::keyClick(&list, Qt::Key_Escape);
                return;
            }
            list.focusRow(how == "none" ? -1 : 5);
            if (how == "ok")
                picked = static_cast<const NomenclatureModel*>(list.model())->row(5);
            Child<QPushButton>(dialog, "btnOK").click();
        });

        Scan(f, Unknown);

        QVERIFY(picker.ran());
        QCOMPARE(caption, "Введите номенклатурную позицию для штрихкода:" + Unknown);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(page.model().rowCount(), added ? 4 : 3);
        QCOMPARE(ServerCount(db, orderId, Unknown), added ? 1 : 0);
        if (!added)
            return;
        const ScanItem& item = page.model().row(3);
        QCOMPARE(item.nom, picked.name);
        QCOMPARE(item.newBarcode, 1);
        QCOMPARE(NomenclatureOf(db, Unknown), picked.name);
        QCOMPARE(Only<TfrmNewPosition>(f.root()).lastNomId(), picked.id);
    }

    // A barcode already in the order: in "Приемка" the server's warning and no row; in
    // "Обработка" the listed row is focused and its item information opens.
    void repeatedBarcode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("information");
        QTest::newRow("reception")
            << int(wmReception) << Administration << "701700000004"
            << QStringList{"Повторный ввод штрих-кода для данной заявки"} << 0;
        QTest::newRow("processing")
            << int(wmProcessing) << Delta << "701700000010" << QStringList() << 1;
    }
    void repeatedBarcode()
    {
        QFETCH(int, mode);
        QFETCH(QString, order);
        QFETCH(QString, barcode);
        QFETCH(QStringList, boxes);
        QFETCH(int, information);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(mode, order));
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const QStringList before = ListedItems(page);
        page.focusRow(0);
        QSignalSpy info(&f.action("aaInfo"), &QAction::triggered);
        MessageBoxRecorder recorder;
        QString opened;
        std::unique_ptr<ScriptedDialog> editor;
        if (information)
            editor = std::make_unique<ScriptedDialog>("frmPosition", [&opened](QWidget* dialog) {
                opened = Child<QLineEdit>(dialog, "eBarCode").text();
                Child<QPushButton>(dialog, "bCancel").click();
            });

        Scan(f, barcode);
        if (editor)
            QVERIFY(editor->ran());

        QStringList shown;
        for (const ShownBox& box : recorder.takeShown())
            shown << box.text;
        QCOMPARE(shown, boxes);
        QCOMPARE(ListedItems(page), before);
        QCOMPARE(ServerItems(db, OrderId(db, order)), before);
        QCOMPARE(info.size(), information);
        if (information) {
            QCOMPARE(page.focusedItem()->barcode, barcode);
            QCOMPARE(opened, barcode); // the editor of the listed item
        }
    }

    // A refusal with a text is shown with the barcode and logged twice; without a text it
    // is silent. Nothing is added either way.
    void refusals()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessed, Epsilon));
        const qint64 orderId = OrderId(db, Epsilon);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const QStringList before = ListedItems(page);
        MessageBoxRecorder boxes;

        Scan(f, Known);
        const QString refusal = db.scalar("select err$ from appl_scaner.add_barcode(" +
                                          QString::number(orderId) + ", '" + Known + "', 0)");
        QVERIFY(!refusal.isEmpty());
        QCOMPARE(boxes.takeOnlyText(), "Штрих-код= " + Known + " :" + refusal);
        QVERIFY(f.logLines().contains(f.logLine(
            u' ', "AddBarcode.Ввод= " + Known + " Order_id:" + QString::number(orderId))));
        QVERIFY(f.logLines().contains(
            f.logLine(u' ', "AddBarcode.Штрих-код= " + Known + " :" + refusal)));
        QCOMPARE(ListedItems(page), before);

        // The same refusal without a text.
        QCOMPARE(f.child<CompositionFeature>("CompositionFeature")
                     .itemAdding()
                     .AddBarcode(orderId, "701700000102", 0),
                 -3);
        boxes.takeShown();
        ReplaceServerFunction(db,
                              "appl_scaner.add_barcode(id_order_usl$ bigint, inout barcode$ text, "
                              "id_nom$ bigint, out err$ text, out result integer)",
                              "result := -7;");
        f.window().session().commit(); // the new definition counts from the next transaction
        Scan(f, Known);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(ListedItems(page), before);
    }

    // No barcode, and a barcode of blanks only: the server gets "0" and adds an item without
    // one; the row shows what was entered, and such rows are never repeats.
    void itemsWithoutABarcode()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        MessageBoxRecorder boxes;

        QVERIFY(TriggerAction(&f.window(), "aAddPosition"));
        QVERIFY(TriggerAction(&f.window(), "aAddPosition"));
        const QString blanks(12, u' ');
        ScriptedDialog entry("FrmSearchText", [&blanks](QWidget* dialog) {
            auto& text = Child<QLineEdit>(dialog, "SText");
            text.setText(blanks);
            QTest::keyClick(&text, Qt::Key_Return);
        });
        QVERIFY(TriggerAction(&f.window(), "addPosition"));
        QVERIFY(entry.ran());

        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(page.model().rowCount(), 6);
        QCOMPARE(page.model().row(3).barcode, QString());
        QCOMPARE(page.model().row(4).barcode, QString());
        QCOMPARE(page.model().row(5).barcode, blanks);
        QCOMPARE(db.scalar("select count(*) from appl_scaner.get_scan_zakaz_list(" +
                           QString::number(orderId) + ") where coalesce(barcode, '') = ''"),
                 QString("3"));
    }

    // The barcode window: twelve digits or blanks, preset to 701700000001, titled
    // "Штрих-код"; a wrong length keeps it open.
    void typedBarcode()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        MessageBoxRecorder boxes;
        QString preset, title;
        bool optionsHidden = false;
        ScriptedDialog entry("FrmSearchText", [&](QWidget* dialog) {
            auto& text = Child<QLineEdit>(dialog, "SText");
            preset = text.text();
            title = dialog->windowTitle();
            optionsHidden = !Child<QWidget>(dialog, "rb1").isVisibleTo(dialog) &&
                            !Child<QWidget>(dialog, "fc").isVisibleTo(dialog);
            text.setText("70170000010");
            QTest::keyClick(&text, Qt::Key_Return); // eleven: refused, the window stays
            text.setText("701700000103");
            QTest::keyClick(&text, Qt::Key_Return);
        });
        QTest::keyClick(&f.window(), Qt::Key_Insert);
        QVERIFY(entry.ran());
        QCOMPARE(preset, QString("701700000001"));
        QCOMPARE(title, QString("Штрих-код"));
        QVERIFY(optionsHidden);
        QCOMPARE(boxes.takeOnlyText(), QString("Неверный штрих-код!"));
        QCOMPARE(page.model().row(page.model().rowCount() - 1).barcode, QString("701700000103"));
    }

    // The whole list read at logon serves "Весь список" without the server; a name search
    // always asks the server.
    void pickerServesTheWholeListFromTheCache()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        auto& picker = Only<TfrmNewPosition>(f.root());
        const int all = db.scalar("select count(*) from nomenclature").toInt();
        BreakServerFunction(db, "appl_scaner.get_scan_nom_list(text)");
        f.window().session().commit();
        MessageBoxRecorder boxes;
        picker.show();
        Child<QPushButton>(&picker, "btnAll").click();
        QCOMPARE(Child<ScanListView>(&picker, "tlNomList").model()->rowCount(), all);
        QCOMPARE(Child<ScanListView>(&picker, "tlNomListFirst").model()->rowCount(), all);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(picker.LoadNomList("%HP%"), -100);
        QCOMPARE(boxes.takeOnlyText(), QString("Ошибка при получении списка услуг!"));
        QCOMPARE(Child<ScanListView>(&picker, "tlNomList").model()->rowCount(), all);
        picker.hide();
    }

    // Typing in the picker's list searches by name, the key starting the search text; the
    // keys that move or belong to the window do not.
    void pickerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed"); // the search text it starts; null: no search
        QTest::newRow("letter") << int(Qt::Key_H) << "h";
        QTest::newRow("digit") << int(Qt::Key_4) << "4";
        QTest::newRow("F2") << int(Qt::Key_F2) << "";
        QTest::newRow("F1") << int(Qt::Key_F1) << QString();
        QTest::newRow("down") << int(Qt::Key_Down) << QString();
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QString();
        QTest::newRow("F5") << int(Qt::Key_F5) << QString();
    }
    void pickerKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, typed);
        TestDatabase db;
        MainWindowFixture f(db);
        auto& picker = Only<TfrmNewPosition>(f.root());
        picker.show();
        auto& list = Child<ScanListView>(&picker, "tlNomList");
        list.setFocus();
        int searches = 0;
        QString text;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "FrmSearchText" && modal->isVisible()) {
                ++searches;
                text = Child<QLineEdit>(modal, "SText").text();
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        watch.start();
        QTest::keyClick(&list, Qt::Key(key));
        QCoreApplication::processEvents();
        watch.stop();
        QCOMPARE(searches, typed.isNull() ? 0 : 1);
        if (!typed.isNull())
            QCOMPARE(text, typed);
        picker.hide();
    }

    // Two workstations add the same new barcode to the same order at once: while this one
    // picks the nomenclature (the order is not locked then), the other adds it. The barcode
    // is on the server once, and this one is told it is a repeat.
    void sameNewBarcodeFromTwoWorkstations()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 orderId = OrderId(db, Administration);
        CompositionPage& page = f.child<CompositionPage>("tsZakaz");
        const int nom = db.scalar("select min(id_nom) from nomenclature").toInt();
        MessageBoxRecorder boxes;
        ScriptedDialog picker("frmNewPosition", [&](QWidget* dialog) {
            db.exec("select appl_scaner.registration('master1', 'master1'); "
                    "select * from appl_scaner.add_barcode(" +
                    QString::number(orderId) + ", '" + Unknown + "', " + QString::number(nom) +
                    ")");
            Child<QPushButton>(dialog, "btnOK").click();
        });

        Scan(f, Unknown);

        QVERIFY(picker.ran());
        QCOMPARE(boxes.takeOnlyText(), QString("Повторный ввод штрих-кода для данной заявки"));
        QCOMPARE(ServerCount(db, orderId, Unknown), 1);
        QCOMPARE(page.model().rowCount(), 3);
    }
};

SCAN_TEST_CLASS(TestItemAdding)
#include "tst_ItemAdding.moc"
