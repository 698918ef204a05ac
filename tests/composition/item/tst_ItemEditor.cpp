/*
 * Tests the item editor TfrmPosition on a session of the real test database. The tests cover its
 * history list, its pick lists, loading the server's values, command barcodes scanned into its
 * memo, its rules for closing, and barcode replacement on OK. EditorBench logs a session on,
 * builds the editor with pick lists of its own, and can load an item in the order the list path
 * uses. Tests either show the editor non-modally and play steps on it directly, or run it through
 * exec with a ScriptedDialog script. They then compare EditorShown lines, recorded message boxes
 * and what collectParams would send. A single TestDatabase serves every test, from initTestCase to
 * cleanupTestCase.
 */
#include "ItemParamsTestHelpers.h"

#include "common/CodeValue.h"
#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/item/ItemParamsServer.h"
#include "composition/item/PickEdit.h"
#include "composition/item/TfrmPosition.h"
#include "db/Session.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "support/WindowTestHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// This is the refusal text for a reclamation closed without both its response and its reason.
const QString Reclamation = QStringLiteral("Введите все поля для рекламации!");

// The item editor on its own, on a session of the test database, with pick lists of the
// test's own.
struct EditorBench
{
    db::Session session;
    // The response list holds two entries with code 2, and the reason list holds two texts that
    // differ only in case. pickSelection depends on both.
    CodeValueList response{{1, "Клиент"}, {2, "Сервис"}, {2, "Курьер"}};
    CodeValueList reason{{1, "Полосы"}, {3, "Брак"}, {4, "брак"}};
    CodeValueList concurent{{501, "ИП Заправкин"}};
    QWidget owner;
    // The editor's unique_ptr is destroyed before owner. A QObject leaves its parent when deleted,
    // so owner does not delete the editor a second time.
    std::unique_ptr<TfrmPosition> editor;

    explicit EditorBench(const TestDatabase& db)
    {
        session.logOn(db.conninfo(), {}, {});
        editor = std::make_unique<TfrmPosition>(session, LogonLists{response, reason, concurent},
                                                &owner);
    }
    QWidget* memo() { return &Child<QWidget>(editor.get(), "memScan"); }
    PickEdit& pick(const QString& name) { return Child<PickEdit>(editor.get(), name); }
    // Opens the item as the list path does: history first, then the server's values.
    void load(const TestDatabase& db, const QString& barcode, int workMode = wmReception)
    {
        // The order follows the list path: id, mode, history, then the server's values. The status
        // is set before applyParams sees the values.
        const qint64 id = ItemId(db, barcode);
        editor->setZakazId(id);
        editor->setWorkMode(workMode);
        editor->LoadHistory();
        ItemParams params;
        ItemParamsServer server(session);
        // readById must return 0 here. A failing QCOMPARE returns from load only, and the calling
        // test then carries on.
        QCOMPARE(server.readById(id, params), 0);
        editor->setStatus(params.status);
        editor->applyParams(params);
    }
    // Shows the editor modally and plays the script on it; the result of exec().
    int run(std::function<void(QWidget*)> script)
    {
        // The script is armed before exec, so it runs once the editor is shown. exec returns only
        // after the script closes the editor.
        ScriptedDialog play(QStringLiteral("frmPosition"), std::move(script));
        const int result = editor->exec();
        if (!play.ran())
            QTest::qFail("the editor was not shown", __FILE__, __LINE__);
        return result;
    }
};

} // namespace

class TestItemEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_db = std::make_unique<TestDatabase>(); }
    void cleanupTestCase() { m_db.reset(); }
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void history()
    {
        EditorBench b(*m_db);
        const qint64 id = ItemId(*m_db, "701700000011");
        b.editor->setZakazId(id);
        b.editor->LoadHistory();
        const auto& list = Child<ScanListView>(b.editor.get(), "tlHistory");
        const QAbstractItemModel& model = *list.model();
        const QStringList server =
            m_db->query(QStringLiteral("select coalesce(manager, ''), coalesce(types, ''), "
                                       "coalesce(technik, ''), coalesce(\"Note\", '') "
                                       "from appl_scaner.get_scan_order_usl_list(%1)")
                            .arg(id));
        QVERIFY(!server.isEmpty());
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            // Column 3 is left out because the list hides it and its header is empty. Columns 1,
            // 2, 4 and 5 line up with the manager, type, technician and note from the server.
            for (int column : {1, 2, 4, 5})
                cells << model.index(row, column).data().toString();
            shown << cells.join(u'|');
            QVERIFY(!model.index(row, 0).data().toString().isEmpty());
        }
        QCOMPARE(shown, server);
        // After loading, the last history row has the focus.
        QCOMPARE(list.focusedRow(), model.rowCount() - 1);
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column)
            headers << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers,
                 (QStringList{"Дата", "Менеджер", "Тип услуги", "", "Техник", "Примечание"}));
        QVERIFY(list.isColumnHidden(3));
        // An edit in place stays in the list and goes nowhere.
        QVERIFY(model.flags(model.index(0, 5)) & Qt::ItemIsEditable);
        // setData succeeds and the cell shows the new text, but the check below finds no such note
        // in item_history.
        QVERIFY(list.model()->setData(model.index(0, 5), "правка"));
        QCOMPARE(model.index(0, 5).data().toString(), "правка");
        QVERIFY(!m_db->query(QStringLiteral("select 1 from item_history where note = 'правка'"))
                     .size());
    }

    // The pick lists come from the lists loaded at logon; the competitors start with an
    // empty entry of code -1.
    void pickLists()
    {
        EditorBench b(*m_db);
        b.editor->setZakazId(ItemId(*m_db, "701700000011"));
        b.editor->LoadHistory();
        // Each entry is rendered as "text=code". For example, the competitors' empty entry gives
        // "=-1".
        const auto texts = [&b](const QString& name) {
            QStringList all;
            PickEdit& pick = b.pick(name);
            for (int i = 0; i < pick.count(); ++i)
                all << pick.itemText(i) + "=" + pick.itemData(i).toString();
            return all;
        };
        QCOMPARE(texts("peResponse"), (QStringList{"Клиент=1", "Сервис=2", "Курьер=2"}));
        QCOMPARE(texts("peReason"), (QStringList{"Полосы=1", "Брак=3", "брак=4"}));
        QCOMPARE(texts("peConcurent"), (QStringList{"=-1", "ИП Заправкин=501"}));
    }

    // Loading selects the last entry with the code; a save takes the first entry whose
    // text matches the shown one without regard to case; nothing chosen is no code, but
    // the competitors' empty entry is one.
    void pickSelection_data()
    {
        QTest::addColumn<qint64>("loaded");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent"); // empty: NULL

        // Code 2 matches both "Сервис" and "Курьер". Loading shows the later one, and a save
        // matches "Курьер" back to 2.
        QTest::newRow("last of two entries with the code") << qint64(2) << "peResponse"
                                                           << "Курьер"
                                                           << "2";
        QTest::newRow("no entry with the code") << qint64(99) << "peResponse"
                                                << ""
                                                << "";
        // Code 4 shows "брак". A save takes the first entry whose text matches without regard to
        // case, "Брак", and sends 3.
        QTest::newRow("same text in another case: the first is sent") << qint64(4) << "peReason"
                                                                      << "брак"
                                                                      << "3";
        // Code 77 is in no list entry, so the empty first entry shows. Unlike the other lists, a
        // save then sends its code -1 rather than NULL.
        QTest::newRow("no competitor: the empty entry") << qint64(77) << "peConcurent"
                                                        << ""
                                                        << "-1";
        QTest::newRow("a competitor") << qint64(501) << "peConcurent"
                                      << "ИП Заправкин"
                                      << "501";
    }
    void pickSelection()
    {
        QFETCH(qint64, loaded);
        QFETCH(QString, list);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        EditorBench b(*m_db);
        b.editor->setZakazId(ItemId(*m_db, "701700000011"));
        b.editor->LoadHistory();
        ItemParams params;
        params.recl = 1; // keeps the reclamation's choices
        // The same code goes into all three lists. Only the list named by the row is checked.
        params.responce = params.reason = params.concurent = loaded;
        b.editor->applyParams(params);
        QCOMPARE(b.pick(list).currentText(), shown);
        const ItemParams collected = b.editor->collectParams(QString());
        // The field that matches the list under test is picked. The fallback branch is
        // peConcurent.
        const std::optional<qint64> code = list == "peResponse" ? collected.responce
                                           : list == "peReason" ? collected.reason
                                                                : collected.concurent;
        // An empty optional maps to the empty string, which the data uses for NULL.
        QCOMPARE(code ? QString::number(*code) : QString(), sent);
    }

    // Values read from the server run the reactions as they arrive.
    void loading_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");

        QTest::newRow("a refill with a new housing")
            << "701700000011"
            << "services=1 otkl=0 recl=0 chip=0 box=1 reason=0 type=2 short=W "
               "notes=Замена корпуса"
            << "корпус треснул";
        QTest::newRow("a sale")
            << "701700000012"
            << "services=2 otkl=0 recl=0 chip=0 box=0- reason=0 type=3 short=П notes="
            << "";
        QTest::newRow("a return clears the service")
            << "701700000013"
            << "services=-1- otkl=1 recl=0 chip=0 box=0 reason=0 type=-1 short=V notes=Возврат"
            << "клиент передумал";
        // A reclamation clears and disables the services, disables the chip and housing boxes, and
        // shows the reason group.
        QTest::newRow("a reclamation locks the service")
            << "701700000008"
            << "services=-1- otkl=0 recl=1 chip=0- box=0- reason=1 type=0 short= notes="
            << "бледная печать";
    }
    void loading()
    {
        QFETCH(QString, barcode);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        EditorBench b(*m_db);
        b.load(*m_db, barcode);
        QCOMPARE(EditorShown(b.editor.get()), shown);
        QCOMPARE(Child<QPlainTextEdit>(b.editor.get(), "mNotes").toPlainText(), note);
        QCOMPARE(Child<QLineEdit>(b.editor.get(), "eBarCode").text(), barcode);
        // The name and price fields only have to be filled. Their values are not compared.
        QVERIFY(!Child<QLineEdit>(b.editor.get(), "eNom").text().isEmpty());
        QVERIFY(!Child<QLineEdit>(b.editor.get(), "cePrice").text().isEmpty());
    }

    // Command barcodes scanned into the editor: each sets its control whatever the
    // control's enabled state; other codes are refused with a box.
    void commandCodes_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("box"); // "kind:text" of the only box; empty: none

        // This is the state of a freshly built editor with nothing scanned. Refused codes and a
        // double toggle leave it unchanged.
        const QString fresh =
            "services=-1 otkl=0 recl=0 chip=0 box=0 reason=0 type=0 short= notes=";
        QTest::newRow("8000000000019: preventive restoration")
            << "8000000000019"
            << "services=0 otkl=0 recl=0 chip=0 box=0 reason=0 type=1 short=V notes="
            << "";
        QTest::newRow("8000000000026: restoration") << "8000000000026"
                                                    << "services=1 otkl=0 recl=0 chip=0 box=0 "
                                                       "reason=0 type=2 short=W notes="
                                                    << "";
        QTest::newRow("8000000000033: a sale locks the housing")
            << "8000000000071 8000000000033"
            << "services=2 otkl=0 recl=0 chip=0 box=0- reason=0 type=3 short=П notes="
            << "";
        QTest::newRow("8000000000019 after a sale frees the housing")
            << "8000000000033 8000000000019"
            << "services=0 otkl=0 recl=0 chip=0 box=0 reason=0 type=1 short=V notes="
            << "";
        QTest::newRow("8000000000040: the photo drum")
            << "8000000000040"
            << "services=3 otkl=0 recl=0 chip=0 box=0 reason=0 type=7 short=B "
               "notes=Замена фотовала"
            << "";
        // The first scan sets the chip and the second clears it, which gives back the fresh state.
        QTest::newRow("8000000000057 toggles the chip")
            << "8000000000057 8000000000057" << fresh << "";
        QTest::newRow("8000000000071: the housing")
            << "8000000000071"
            << "services=-1 otkl=0 recl=0 chip=0 box=1 reason=0 type=0 short= "
               "notes=Замена корпуса"
            << "";
        QTest::newRow("8000000000163: a return")
            << "8000000000026 8000000000163"
            << "services=-1- otkl=1 recl=0 chip=0 box=0 reason=0 type=-1 short=W notes=Возврат"
            << "";
        QTest::newRow("8000000000156: a rejection")
            << "8000000000156"
            << "services=-1- otkl=2 recl=0 chip=0 box=0 reason=0 type=0 short= notes=Отбракован"
            << "";
        // The chip is set to "1-" even though the reclamation has disabled it, because codes
        // ignore the enabled state.
        QTest::newRow("the chip toggled while the reclamation locks it")
            << "click:cbREclam 8000000000057"
            << "services=-1- otkl=0 recl=1 chip=1- box=0- reason=1 type=0 short= "
               "notes=Рекламация"
            << "";
        QTest::newRow("the reclamation clicked with the housing on")
            << "8000000000071 click:cbREclam"
            << "services=-1- otkl=0 recl=1 chip=0- box=0- reason=1 type=0 short= "
               "notes=Рекламация"
            << "";
        QTest::newRow("a service chosen while the return locks the services")
            << "8000000000163 8000000000019"
            << "services=0- otkl=1 recl=0 chip=0 box=0 reason=0 type=1 short=V notes=Возврат"
            << "";
        QTest::newRow("an unknown command code")
            << "8000000000088" << fresh << "warning:Неверный кода для выбора: 8000000000088";
        // One digit more makes a code unknown, so command codes must match exactly.
        QTest::newRow("a command code with a digit more")
            << "80000000000190" << fresh << "warning:Неверный кода для выбора: 80000000000190";
        // An item barcode gets a plain box with a different text from the warning for an unknown
        // command code.
        QTest::newRow("an item code")
            << "701700000011" << fresh << "plain:Неверный код: 701700000011 Повторите...";
    }
    void commandCodes()
    {
        QFETCH(QString, steps);
        QFETCH(QString, shown);
        QFETCH(QString, box);
        EditorBench b(*m_db);
        MessageBoxRecorder boxes;
        // The editor is shown non-modally and no event loop blocks, so the steps play directly.
        // Waiting for activation makes the key events reach an active window.
        b.editor->show();
        QVERIFY(QTest::qWaitForWindowActive(b.editor.get()));
        PlayEditor(b.editor.get(), steps);
        QCOMPARE(EditorShown(b.editor.get()), shown);
        QStringList texts;
        for (const ShownBox& shownBox : boxes.takeShown())
            texts << QString(BoxKindName(shownBox.kind)) + ":" + shownBox.text;
        QCOMPARE(texts.join(" | "), box);
        QVERIFY(b.editor->isVisible());
        // The editor is still visible, as checked above, so hiding it satisfies cleanup.
        b.editor->hide();
    }

    // OK and Cancel, by button, by command barcode or by the window's close button, and
    // the reclamation check on closing, which applies to an accepted item only.
    void closing_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("box");

        // result is only compared when the editor closes. Rows that stay open carry 0.
        const int ok = QDialog::Accepted;
        const int cancel = QDialog::Rejected;
        QTest::newRow("8000000000101 is OK") << "ZAKAZ_001"
                                             << "8000000000101" << true << ok << "";
        QTest::newRow("8000000000118 is Cancel") << "ZAKAZ_001"
                                                 << "8000000000118" << true << cancel << "";
        QTest::newRow("OK button") << "ZAKAZ_001"
                                   << "click:bOk" << true << ok << "";
        QTest::newRow("a reclamation without its reason is refused")
            << "ZAKAZ_001"
            << "click:cbREclam pick:peResponse=0 8000000000101" << false << 0 << Reclamation;
        QTest::newRow("also by the close button")
            << "ZAKAZ_001"
            << "click:cbREclam pick:peReason=0 close" << false << 0 << Reclamation;
        QTest::newRow("Cancel closes it") << "ZAKAZ_001"
                                          << "click:cbREclam click:bCancel" << true << cancel << "";
        QTest::newRow("a complete reclamation")
            << "ZAKAZ_001"
            << "click:cbREclam pick:peResponse=1 pick:peReason=2 click:bOk" << true << ok << "";
        // The same incomplete reclamation closes here, because under ZAKAZ_007 or an empty status
        // the check is not applied.
        QTest::newRow("a return is not checked") << "ZAKAZ_007"
                                                 << "click:cbREclam click:bOk" << true << ok << "";
        QTest::newRow("nor an item without a status")
            << ""
            << "click:cbREclam 8000000000101" << true << ok << "";
        QTest::newRow("Enter and Esc close nothing") << "ZAKAZ_001"
                                                     << "esc enter" << false << 0 << "";
    }
    void closing()
    {
        QFETCH(QString, status);
        QFETCH(QString, steps);
        QFETCH(bool, closes);
        QFETCH(int, result);
        QFETCH(QString, box);
        EditorBench b(*m_db);
        b.editor->setZakazId(ItemId(*m_db, "701700000011"));
        b.editor->setStatus(status);
        b.editor->LoadHistory();
        MessageBoxRecorder boxes;
        bool stayed = false;
        const int got = b.run([&](QWidget* w) {
            // "close", "esc" and "enter" are handled here. Every other step goes to PlayEditor on
            // its own.
            for (const QString& step : steps.split(u' ')) {
                if (step == "close")
                    w->close();
                else if (step == "esc")
                    QTest::keyClick(&Child<QCheckBox>(w, "cbFull"), Qt::Key_Escape);
                else if (step == "enter")
                    QTest::keyClick(&Child<QCheckBox>(w, "cbFull"), Qt::Key_Return);
                else
                    PlayEditor(w, step);
            }
            // Visibility is read before Cancel, because Cancel always ends exec so that run can
            // return.
            stayed = w->isVisible();
            if (stayed)
                Child<QPushButton>(w, "bCancel").click();
        });
        QCOMPARE(!stayed, closes);
        if (closes)
            QCOMPARE(got, result);
        const QList<ShownBox> shown = boxes.takeShown();
        // Only the first box's text is compared, and the next line allows at most one box.
        QCOMPARE(shown.isEmpty() ? QString() : shown.first().text, box);
        QVERIFY(shown.size() <= 1);
    }

    // OK with the housing replaced asks for the new barcode in "Обработка" only; a
    // cancelled replacement keeps the editor open.
    void replacement_data()
    {
        QTest::addColumn<int>("mode");
        // An empty answer marks the rows where no replacement window is expected.
        QTest::addColumn<QString>("answer"); // the replacement window: a code, or "cancel"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("barcode");

        QTest::newRow("processing, a new barcode")
            << int(wmProcessing) << "701700000099" << true << true << "701700000099";
        QTest::newRow("processing, cancelled")
            << int(wmProcessing) << "cancel" << true << false << "701700000011";
        QTest::newRow("reception asks nothing")
            << int(wmReception) << "" << false << true << "701700000011";
        QTest::newRow("the cartridge check asks nothing")
            << int(wmCartridgeCheck) << "" << false << true << "701700000011";
    }
    void replacement()
    {
        QFETCH(int, mode);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closes);
        QFETCH(QString, barcode);
        EditorBench b(*m_db);
        // The mode comes from the row. The loading test shows that this item's housing is
        // replaced.
        b.load(*m_db, "701700000011", mode); // its housing is replaced
        MessageBoxRecorder boxes;
        std::unique_ptr<ScriptedDialog> change;
        std::unique_ptr<ModalWatch> watch;
        // An expected window is answered by a script. Otherwise a ModalWatch rejects and counts
        // any window that appears, so an unexpected window cannot block exec.
        if (asked) {
            change = std::make_unique<ScriptedDialog>("FrmChangeBarCode", [&answer](QWidget* w) {
                if (answer == "cancel") {
                    // Cancelling the replacement leaves the editor open. The outer script then
                    // cancels the editor, and exec returns Rejected.
                    Child<QPushButton>(w, "UltraButton1").click();
                    return;
                }
                // The new code is scanned into the replacement window's memo and then confirmed
                // with its OK.
                ScanInto(&Child<QWidget>(w, "memScan"), answer);
                Child<QPushButton>(w, "btnFilterOk").click();
            });
        } else {
            watch = std::make_unique<ModalWatch>("FrmChangeBarCode");
        }
        bool stayed = false;
        QString shownBarcode;
        const int result = b.run([&](QWidget* w) {
            // 8000000000101 is the OK command, as the closing rows show. It asks for the new
            // barcode only in processing mode.
            ScanInto(&Child<QWidget>(w, "memScan"), "8000000000101");
            stayed = w->isVisible();
            // The barcode field is read inside the script, while the editor still exists in its
            // shown state.
            shownBarcode = Child<QLineEdit>(w, "eBarCode").text();
            if (stayed)
                Child<QPushButton>(w, "bCancel").click();
        });
        if (change)
            QVERIFY(change->ran());
        if (watch)
            QCOMPARE(watch->appeared(), 0);
        QCOMPARE(!stayed, closes);
        // An editor that stayed open was closed by the script's Cancel, so it returns Rejected.
        QCOMPARE(result, int(closes ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(shownBarcode, barcode);
        // barCode() reports the new code only after an accepted replacement.
        QCOMPARE(b.editor->barCode(), barcode);
        QVERIFY(boxes.shown().isEmpty());
    }

    // The memo has the focus when the window opens; after typing elsewhere "Вкл" brings
    // the scanner back.
    void scannerFocus()
    {
        EditorBench b(*m_db);
        b.editor->setZakazId(ItemId(*m_db, "701700000011"));
        b.editor->LoadHistory();
        QString note;
        b.run([&](QWidget* w) {
            QVERIFY(Child<QWidget>(w, "memScan").hasFocus());
            auto& notes = Child<QPlainTextEdit>(w, "mNotes");
            notes.setFocus();
            QTest::keyClicks(&notes, "abc");
            // cxButton3 moves the focus back to the scanner memo after typing in the note.
            Child<QPushButton>(w, "cxButton3").click();
            QVERIFY(Child<QWidget>(w, "memScan").hasFocus());
            // The keys now go to the scanner: a command code, not the note.
            QTest::keyClicks(QApplication::focusWidget(), "8000000000026");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            note = notes.toPlainText();
            Child<QPushButton>(w, "bOk").click();
        });
        QCOMPARE(note, "abc");
        // After exec, collectParams still reads the closed editor's controls: type 2 from the
        // scan, and the note typed before.
        const ItemParams sent = b.editor->collectParams(QString());
        QCOMPARE(sent.type_usl, 2);
        QCOMPARE(sent.note, "abc");
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

SCAN_TEST_CLASS(TestItemEditor)
#include "tst_ItemEditor.moc"
