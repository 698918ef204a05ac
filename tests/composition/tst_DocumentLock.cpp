/*
 * Tests DocumentLock::LockDocument against a test database, with a second session that can hold
 * the same document's lock. Every test builds a TestDatabase and a MainWindowFixture, finds the
 * order's id, and opens a SecondSession. It then compares return codes, recorded message boxes and
 * log lines. The data-driven test covers a free document, one this session holds, one the other
 * workstation holds, and two unusual ids. Another test checks that the lock ends with the holder's
 * commit or rollback. The last test replaces the server's holder query so that the holder is gone
 * before LockDocument asks who holds the lock.
 */
#include "CompositionTestHelpers.h"

#include "common/UnsavedChanges.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/DocumentLock.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "output/OutputFeature.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScriptedDialog.h"
#include "support/SecondSession.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace {

// The order looked up by name through OrderId to give the document id.
const QString Administration = QStringLiteral("Администрация района");
// The refusal text. The shown box must be exactly this, a CRLF, then the holder text the server
// returns.
const QString Busy = QStringLiteral("Документ редактируется другим пользователем.");

} // namespace

class TestDocumentLock : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so a dialog left open fails the test that
    // opened it.
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void lockDocument_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<qint64>("documentId"); // 0: the order's id
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("logged"); // the log's '?' line; empty: none

        // The first three rows use the order's real id and differ only in who holds the lock. The
        // last two pass fixed ids and expect return codes 3 and -201.
        QTest::newRow("free document is granted") << "free" << qint64(0) << 0 << "";
        QTest::newRow("held by this session already") << "mine" << qint64(0) << 0 << "";
        QTest::newRow("held by another workstation") << "other" << qint64(0) << 1 << Busy;
        QTest::newRow("id outside the lock ids")
            << "free" << qint64(2000000000) << 3 << "ошибка параметра при установке блокировки";
        QTest::newRow("the request fails")
            << "free" << qint64(5000000000) << -201 << "Error during LockDocument : ";
    }

    void lockDocument()
    {
        QFETCH(QString, situation);
        QFETCH(qint64, documentId);
        QFETCH(int, expected);
        QFETCH(QString, logged);
        TestDatabase db;
        MainWindowFixture f(db);
        DocumentLock& lock = f.composition().documentLock();
        // Zero in the data means "use the order's id". That id is known only once the database is
        // built, so it is looked up here.
        if (documentId == 0)
            documentId = OrderId(db, Administration);
        // The other session logs in at "Склад". The holder check below expects that name in the
        // server's answer.
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        if (situation == "mine")
            QCOMPARE(lock.LockDocument(documentId), 0);
        if (situation == "other")
            QCOMPARE(other.lockDocument(documentId), 0);
        // Asked from outside both sessions, the server names the holder.
        const QString holder =
            db.scalar(QStringLiteral("select get_locked_doc_by_id(%1)").arg(documentId));

        // Made after the setup, so only boxes from the call under test are recorded.
        MessageBoxRecorder boxes;
        QCOMPARE(lock.LockDocument(documentId), expected);

        const QList<ShownBox> shown = boxes.takeShown();
        const QStringList log = f.logLines();
        // Keeps only the '?' lines, which are compared with the logged column.
        QStringList marked;
        for (const QString& line : log)
            if (line.startsWith(u'?'))
                marked << line;
        if (situation == "other") {
            QVERIFY(holder.contains("Техник Кузнецов П.С.") && holder.contains("Склад"));
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().kind, BoxKind::Warning);
            QCOMPARE(shown.first().text, Busy + "\r\n" + holder);
            // The holder goes on the log's next line, under the text.
            const qsizetype at = log.indexOf(f.logLine(u'?', Busy));
            QVERIFY(at >= 0 && at + 1 < log.size());
            QCOMPARE(log.at(at + 1).trimmed(), holder);
        } else {
            QVERIFY(shown.isEmpty());
        }
        if (logged.isEmpty()) {
            // On failure it prints the unexpected lines.
            QVERIFY2(marked.isEmpty(), qPrintable(marked.join('\n')));
        } else {
            QCOMPARE(marked.size(), 1);
            // The line only has to start with the text, so the error case can carry detail after
            // "Error during LockDocument : ".
            QVERIFY2(marked.first().startsWith(f.logLine(u'?', logged)),
                     qPrintable(marked.first()));
        }
    }

    void lockLastsUntilCommitOrRollback_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit") << true;
        QTest::newRow("rollback") << false;
    }

    void lockLastsUntilCommitOrRollback()
    {
        QFETCH(bool, commit);
        TestDatabase db;
        MainWindowFixture f(db);
        const qint64 id = OrderId(db, Administration);
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        MessageBoxRecorder boxes;

        // While this session holds the lock the other gets 1. After this session's commit or
        // rollback the other gets 0, so the lock ends with the transaction either way.
        QCOMPARE(f.composition().documentLock().LockDocument(id), 0);
        QCOMPARE(other.lockDocument(id), 1);
        if (commit)
            f.window().session().commit();
        else
            f.window().session().rollback();
        QCOMPARE(other.lockDocument(id), 0);
        // Ends the other session's transaction, which releases the lock it has just taken.
        other.commit();
        QVERIFY(boxes.shown().isEmpty());
    }

    // The holder ends its transaction between the refusal and the question who holds the
    // lock: here the question itself ends the holder's session and then names nobody.
    void holderLettingGoWhileAskedAboutLeavesTheLockFree()
    {
        TestDatabase db;
        MainWindowFixture f(db);
        const qint64 id = OrderId(db, Administration);
        SecondSession other(db.conninfo(), "master1", "master1", "Склад");
        QCOMPARE(other.lockDocument(id), 0);
        // The replaced function ends every other backend holding the document's lock. It polls
        // every 20 ms until none is left, for at most 5 seconds, then returns a text naming no
        // holder.
        ReplaceServerFunction(
            db, "get_locked_doc_by_id(doc_id$ bigint) returns text",
            "perform pg_terminate_backend(p) from dbms_lock.holders(doc_id$) p "
            " where p <> pg_backend_pid(); "
            "while exists (select 1 from dbms_lock.holders(doc_id$) p "
            "               where p <> pg_backend_pid()) "
            "      and clock_timestamp() < statement_timestamp() + interval '5 s' loop "
            "  perform pg_sleep(0.02); "
            "end loop; "
            "return format('Документ %s сейчас никем не заблокирован', doc_id$);");
        // Ending the holder's session is the test's doing, as an administrator's would be, not
        // the server's: this stand-in runs as the superuser that made it, not as the owner.
        db.exec("alter function get_locked_doc_by_id(bigint) owner to current_user");
        // Made after the setup, so only boxes from LockDocument are recorded.
        MessageBoxRecorder boxes;

        // The first attempt is refused while the other session holds the lock. LockDocument must
        // still end with 0 once the holder is gone.
        QCOMPARE(f.composition().documentLock().LockDocument(id), 0);

        // On failure it shows the first box's text.
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        // This session holds the lock now.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from dbms_lock.holders(%1)").arg(id)),
                 QString("1"));
    }
};

SCAN_TEST_CLASS(TestDocumentLock)
#include "tst_DocumentLock.moc"
