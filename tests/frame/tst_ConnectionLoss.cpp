#include "app/ScanTray.h"
#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "db/Query.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString School = QStringLiteral("Школа №17");

// Ends the workstation's backend, as an administrator or a server restart would.
void EndTheWorkstationsSession(const TestDatabase& db)
{
    db.exec("select pg_terminate_backend(pid) from pg_stat_activity "
            "where datname = current_database() and pid <> pg_backend_pid()");
}

QString OrderOf(const TestDatabase& db, const QString& name)
{
    return db.scalar("select document_id from documents_tree where doc_descr = '" + name + "'");
}

// The order's items as the server holds them (committed).
QString ItemsOnServer(const TestDatabase& db, const QString& order)
{
    return db.scalar("select count(*) from documents_tree where parent_id = " + order +
                     " and documents.kind_of(document_id) = 'ZAKAZ'");
}

void LogOnIn(QWidget* logon)
{
    logon->findChild<QLineEdit*>("eLogin")->setText("operator");
    logon->findChild<QLineEdit*>("ePassword")->setText("operator");
    logon->findChild<QPushButton*>("sbOK")->click();
}

} // namespace

class TestConnectionLoss : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    // The failing action tells nothing of its own; the loss is told once, with the lost
    // changes, the tray shows it, and the operator goes on after logging on again; cancelling
    // the logon leaves the next action to offer it again.
    void operatorGoesOnAfterTheConnectionWasLost()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, School));
        const QString order = OrderOf(db, School);
        const QString items = ItemsOnServer(db, order);
        // Work of the session not yet committed, as the workstation does it: an item without
        // a barcode (OAddBarcode).
        db::Query change(f.window().session());
        change.setText("select * from appl_scaner.add_barcode(id_order_usl$ => " + order +
                       ", barcode$ => '0', id_nom$ => null)");
        change.execute();
        QVERIFY(change.field(u"RESULT").asInteger() > 0);
        f.unsavedChanges().markUnsaved();
        auto& tray = Only<ScanTray>(f.root());
        QVERIFY(tray.connected());

        EndTheWorkstationsSession(db);
        MessageBoxRecorder boxes;
        {
            ScriptedDialog cancel("dlgLogOn", [](QWidget* logon) {
                logon->findChild<QPushButton*>("sbCancel")->click();
            });
            QVERIFY(TriggerAction(&f.window(), "aRefresh"));
            QVERIFY(!tray.connected());
            QVERIFY(f.unsavedChanges().saved()); // gone with the connection
            QVERIFY(boxes.shown().isEmpty());    // the refresh told nothing of its own
            QTRY_VERIFY(cancel.ran());
        }
        QTRY_COMPARE(boxes.shown().size(), 1);
        const ShownBox lost = boxes.takeShown().first();
        QCOMPARE(lost.kind, BoxKind::Error);
        QVERIFY2(lost.text.startsWith("Потеряна связь с сервером базы данных.\r\n") &&
                     lost.text.contains("Изменения, которые не были сохранены, потеряны"),
                 qPrintable(lost.text));
        QCOMPARE(ItemsOnServer(db, order), items);
        QVERIFY(!f.window().session().isConnected());

        // The next action offers the logon again; this time the operator logs on.
        ScriptedDialog logOn("dlgLogOn", LogOnIn);
        QVERIFY(TriggerAction(&f.window(), "aRefresh"));
        QTRY_VERIFY(logOn.ran());
        QTRY_COMPARE(f.statusLine(), QString("Связь с сервером восстановлена"));
        QCOMPARE(boxes.takeShown().size(), 1);
        QVERIFY(tray.connected());
        QVERIFY(f.window().session().isConnected());
        // A new session, tagged and registered: the order reloads and the server knows the
        // operator's module again.
        QVERIFY(TriggerAction(&f.window(), "aRefresh"));
        QCOMPARE(f.statusLine(), QString("Список картриджей получен"));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(db.scalar("select count(*) from dbms_application_info.\"v$session\" "
                           "where module = 'Обработка услуг ЗР' and user_id is not null"),
                 QString("1"));
        QCOMPARE(f.logLines().filter("Потеряна связь с сервером : ").size(), 1);
    }

    // What the operator reads after a loss: lost changes only when some were pending; after
    // the logon, whether the session is back or off.
    void wordsAfterALostConnection_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("logOn");
        QTest::addColumn<bool>("changesTold");
        QTest::addColumn<QString>("status");
        const QString back = QStringLiteral("Связь с сервером восстановлена");
        const QString off = QStringLiteral("Нет связи с сервером базы данных");
        QTest::newRow("changes pending, logged on again") << true << true << true << back;
        QTest::newRow("changes pending, logon cancelled") << true << false << true << off;
        QTest::newRow("all saved, logged on again") << false << true << false << back;
        QTest::newRow("all saved, logon cancelled") << false << false << false << off;
    }

    void wordsAfterALostConnection()
    {
        QFETCH(bool, pending);
        QFETCH(bool, logOn);
        QFETCH(bool, changesTold);
        QFETCH(QString, status);
        TestDatabase db;
        MainWindowFixture f(db);
        QVERIFY(f.openOrder(wmReception, School));
        if (pending)
            f.unsavedChanges().markUnsaved();

        EndTheWorkstationsSession(db);
        MessageBoxRecorder boxes;
        {
            ScriptedDialog logon("dlgLogOn", [logOn](QWidget* window) {
                if (logOn)
                    LogOnIn(window);
                else
                    window->findChild<QPushButton*>("sbCancel")->click();
            });
            QVERIFY(TriggerAction(&f.window(), "aRefresh"));
            QTRY_VERIFY(logon.ran());
        }
        QTRY_COMPARE(f.statusLine(), status);
        const QList<ShownBox> shown = boxes.takeShown();
        QCOMPARE(shown.size(), 1);
        const QString lost = shown.first().text;
        QVERIFY2(lost.startsWith("Потеряна связь с сервером базы данных.\r\n") &&
                     lost.endsWith("\r\nВойдите снова, чтобы продолжить работу."),
                 qPrintable(lost));
        QCOMPARE(lost.contains("Изменения, которые не были сохранены, потеряны"), changesTold);
        QCOMPARE(f.window().session().isConnected(), logOn);
        QVERIFY(f.unsavedChanges().saved());
    }
};

SCAN_TEST_CLASS(TestConnectionLoss)
#include "tst_ConnectionLoss.moc"
