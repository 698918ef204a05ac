#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"
#include "OutputTestHelpers.h"

#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "db/Session.h"
#include "frame/TFrmScan.h"
#include "output/CalcEdit.h"
#include "output/WaybillPage.h"
#include "support/HostileTexts.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace demo;

namespace {

// Pastes the text into the field from the clipboard (Ctrl+V), as an operator does; a paste
// carries every character, control characters too.
void Paste(QWidget* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QString SqlText(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Everything the server holds in the tables that operator text could reach, as digests.
QString Tables(const TestDatabase& db)
{
    QStringList digests;
    for (const char* table : {"documents_tree", "doc_properties", "doc_events", "appl_user.users",
                              "nomenclature", "barcodes", "item_history"})
        digests << db.scalar(QStringLiteral("select count(*) || ':' || md5(coalesce(string_agg("
                                            "t::text, '|' order by t::text), '')) from %1 t")
                                 .arg(QLatin1String(table)));
    return digests.join(u' ');
}

} // namespace

// Text that the operator types reaches the server as data: it arrives exactly as typed
// and changes nothing else, or the field's own rule refuses it with the program's message
// before anything is sent.
class TestOperatorText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        VerifyNoWindowLeftOpen();
    }

    // A login and password of any characters are checked on the server as they are, on the
    // connection of the machine-wide settings, wherever the text seems to point.
    void logonTextsAreData_data()
    {
        AddHostileTextRows();
        QTest::newRow("connection keywords") << "x host=elsewhere port=1 dbname=postgres";
        QTest::newRow("a connection URI") << "postgresql://elsewhere:1/postgres?user=x";
    }
    void logonTextsAreData()
    {
        QFETCH(QString, text);
        TestDatabase db;
        const QString password = text + QStringLiteral(" пароль");
        db.exec(QStringLiteral("insert into appl_user.users (user_id, login, pwd_hash, name, "
                               "filial_id) values (9001, %1, crypt(%2, gen_salt('bf')), "
                               "'Оператор с причудами', 1)")
                    .arg(SqlText(text), SqlText(password)));
        const QString tables = Tables(db);

        MainWindowFixture f(db, text, password);

        QCOMPARE(db.scalar("select string_agg(documents.registered_user(pid, true)::text, ',') "
                           "from pg_stat_activity where datname = current_database() and pid "
                           "<> pg_backend_pid()"),
                 QString("9001"));
        QCOMPARE(Tables(db), tables);
    }

    // The operator's note of an item is stored as written; a NUL, which the server's text
    // cannot hold, is refused instead of cutting the note short.
    void itemNoteIsData_data()
    {
        AddHostileTextRows();
        QTest::newRow("a NUL character") << QString::fromLatin1("a\0b", 3);
    }
    void itemNoteIsData()
    {
        QFETCH(QString, text);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        const qint64 id = ItemId(db, "701700000009");
        const QString documents = db.scalar("select count(*) from documents_tree");
        const QString before =
            db.scalar(QStringLiteral("select documents.get_str(%1, 'NOTE')").arg(id));
        MessageBoxRecorder boxes;
        QString shown;

        QVERIFY(EditByList(f, "701700000009", [&](QWidget* editor) {
            PlayEditor(editor, "8000000000026 8000000000057");
            auto& notes = Child<QPlainTextEdit>(editor, "mNotes");
            Paste(&notes, text);
            shown = notes.toPlainText();
            PlayEditor(editor, "8000000000101");
            if (editor->isVisible())
                Child<QPushButton>(editor, "bCancel").click();
        }));

        QCOMPARE(shown, text);
        const QString note =
            db.scalar(QStringLiteral("select documents.get_str(%1, 'NOTE')").arg(id));
        if (text.contains(QChar(0))) {
            // The server's text cannot hold it: the save is refused and says so.
            const QList<ShownBox> refused = boxes.takeShown();
            QCOMPARE(refused.size(), 1);
            QCOMPARE(refused.first().kind, BoxKind::Error);
            QCOMPARE(note, before);
        } else {
            QCOMPARE(boxes.shown().size(), 0);
            QCOMPARE(note, text);
        }
        QCOMPARE(db.scalar("select count(*) from documents_tree"), documents);
    }

    // The picker's search sends its pattern as it was typed.
    void pickerSearchIsData_data() { AddHostileTextRows(); }
    void pickerSearchIsData()
    {
        QFETCH(QString, text);
        TestDatabase db;
        db.exec("create table received (t text)");
        KeepServerFunctionAside(db, "appl_scaner.get_scan_nom_list(text)");
        ReplaceServerFunction(db,
                              "appl_scaner.get_scan_nom_list(descr$ text) returns table "
                              "(id_nom bigint, nom text, types text, brend text)",
                              "insert into received values (descr$); return query select * from "
                              "appl_scaner.get_scan_nom_list_orig(descr$);");
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const QString tables = Tables(db);
        MessageBoxRecorder boxes;
        QString sent;
        ScriptedDialog search("FrmSearchText", [&](QWidget* dialog) {
            auto& field = Child<QLineEdit>(dialog, "SText");
            field.clear();
            Paste(&field, text);
            QCOMPARE(field.text(), text);
            const bool contains = Child<QWidget>(dialog, "fc").property("checked").toBool();
            sent = (contains ? QStringLiteral("%") : QString()) + text + u'%';
            QTest::keyClick(&field, Qt::Key_Return);
        });
        ScriptedDialog picker("frmNewPosition", [&](QWidget* dialog) {
            QTest::keyClick(&Child<ScanListView>(dialog, "tlNomList"), Qt::Key_K);
            QTest::keyClick(&Child<ScanListView>(dialog, "tlNomList"), Qt::Key_Escape);
        });

        f.composition().AddItem("701799999999");

        QVERIFY(search.ran());
        QVERIFY(picker.ran());
        QVERIFY(boxes.shown().isEmpty());
        // The recording is part of the session's open transaction.
        f.window().session().commit();
        QCOMPARE(db.scalar("select t from received where t is not null and t <> ''"), sent);
        db.exec("delete from received");
        QCOMPARE(Tables(db), tables);
    }

    // A barcode typed into the manual entry is refused before it is sent.
    void typedBarcodeIsRefused_data() { AddHostileTextRows(); }
    void typedBarcodeIsRefused()
    {
        QFETCH(QString, text);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const QString tables = Tables(db);
        MessageBoxRecorder boxes;
        ScriptedDialog entry("FrmSearchText", [&](QWidget* dialog) {
            auto& field = Child<QLineEdit>(dialog, "SText");
            field.clear();
            Paste(&field, text);
            QTest::keyClick(&field, Qt::Key_Return);
            QTest::keyClick(&field, Qt::Key_Escape);
        });

        QVERIFY(TriggerAction(&f.window(), "addPosition"));

        QVERIFY(entry.ran());
        QCOMPARE(boxes.takeOnlyText(), QString("Неверный штрих-код!"));
        QCOMPARE(Tables(db), tables);
    }

    // A replacement barcode typed into the item editor is refused by its rule, naming it.
    void replacementBarcodeIsRefused_data() { AddHostileTextRows(); }
    void replacementBarcodeIsRefused()
    {
        QFETCH(QString, text);
        TestDatabase db;
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, Administration));
        const qint64 id = ItemId(db, "701700000004");
        MessageBoxRecorder boxes;

        QVERIFY(EditByList(f, "701700000004", [&](QWidget* editor) {
            auto& field = Child<QLineEdit>(editor, "eBarCode");
            field.clear();
            Paste(&field, text);
            PlayEditor(editor, "8000000000071 8000000000101");
            if (editor->isVisible())
                Child<QPushButton>(editor, "bCancel").click();
        }));

        const QList<ShownBox> shown = boxes.takeShown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first().text,
                 QString("Неверный штрих код для замены: 701700000004 -->") + text);
        QCOMPARE(BarcodeReplacementCalls(db), 0);
        QCOMPARE(ServerBarcode(db, id), QString("701700000004"));
    }

    // So is the new barcode typed into the replacement window that a save in processing
    // opens; the window stays until the operator cancels it.
    void replacementWindowRefusesTheBarcode_data() { AddHostileTextRows(); }
    void replacementWindowRefusesTheBarcode()
    {
        QFETCH(QString, text);
        TestDatabase db;
        RecordBarcodeReplacements(db);
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmProcessing, Delta));
        const qint64 id = ItemId(db, "701700000011");
        MessageBoxRecorder boxes;
        bool stayed = false;
        ScriptedDialog change("FrmChangeBarCode", [&](QWidget* window) {
            auto& field = Child<QLineEdit>(window, "eBarCode");
            Paste(&field, text);
            Child<QPushButton>(window, "btnFilterOk").click();
            stayed = window->isVisible();
            window->close();
        });

        QVERIFY(EditByList(f, "701700000011", Steps("8000000000101")));

        QVERIFY(change.ran());
        QVERIFY(stayed);
        QCOMPARE(boxes.takeOnlyText(), QString("Неверный штрих-код!"));
        QCOMPARE(BarcodeReplacementCalls(db), 0);
        QCOMPARE(ServerBarcode(db, id), QString("701700000011"));
    }

    // A waybill quantity is a whole number or refused.
    void waybillQuantityIsRefused_data() { AddHostileTextRows(); }
    void waybillQuantityIsRefused()
    {
        QFETCH(QString, text);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(OpenWaybills(f, wmProcessed, Epsilon));
        const QString tables = Tables(db);
        MessageBoxRecorder boxes;

        CalcEdit* editor = ClickQuantity(f, 0);
        QVERIFY(editor);
        editor->selectAll();
        Paste(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        SettleEvents();

        QCOMPARE(boxes.takeOnlyText(), QString("Ошибка при изменении кол-ва материалов!"));
        QCOMPARE(Tables(db), tables);
    }
};

SCAN_TEST_CLASS(TestOperatorText)
#include "tst_OperatorText.moc"
