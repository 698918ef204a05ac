/*
 * Tests the HTML report action against a test database. The server's report function makes the
 * HTML, and the workstation writes it as rep.html with one line break appended, inside a sandboxed
 * runtime folder, before handing the file to a recording viewer. ReportBench declares the sandbox
 * first, so XDG_RUNTIME_DIR is redirected before the window is built; the window is destroyed
 * first and the folder setting is restored last. The cases cover the normal and repeated runs,
 * each kind of server answer, a link or a folder at the report's name, a viewer that fails, and
 * the text of the block sent to the server.
 */
#include "ReportTestHelpers.h"

#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "db/Statement.h"
#include "frame/TFrmScan.h"
#include "output/HtmlReport.h"
#include "output/OutputFeature.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Delta = QStringLiteral("ООО \"Дельта-Логистик\"");
const QString Launched = QStringLiteral("Запуск отчета HTML...");
const QString Formed = QStringLiteral("HTML отчет сформирован!");
// Every box for a failed report call starts with this text, followed by the error.
const QString ErrorPrefix = QStringLiteral("Error during GetRepHtml : ");
// Written to rep.html before a run, so a test can tell whether the run left the file untouched.
const QByteArray Previous = "previous report";

// The report as the server makes it for that order, and the file the workstation writes.
QByteArray ServerReport(const TestDatabase& db, qint64 orderId)
{
    // Calls the same server function directly. Tests append "\n" to its answer because the written
    // file ends with one extra line break.
    return db.scalar(QStringLiteral("select html$ from appl_usl.report_usl(%1)").arg(orderId))
        .toUtf8();
}

QStringList Texts(const QList<ShownBox>& boxes)
{
    QStringList texts;
    for (const ShownBox& box : boxes) {
        // A box of the wrong kind is marked in its own text, so a comparison failure shows it.
        if (box.kind != BoxKind::Error)
            texts << QStringLiteral("(not an error box) ") + box.text;
        else
            texts << box.text;
    }
    return texts;
}

// True when the text is the pattern, each '*' in it standing for any text.
bool Matches(const QString& text, const QString& pattern)
{
    // Escapes the whole pattern, then turns each escaped "\*" back into ".*". For example,
    // ErrorPrefix + "*NULL*" matches any text that starts with that prefix and contains NULL.
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    // Anchored so that the whole text must match; DotMatchesEverythingOption lets '*' span the
    // line breaks of a multi-line server error.
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

// A logged-on window with the report's file and viewer under the test's control.
struct ReportBench
{
    explicit ReportBench(const TestDatabase& db) : f(db)
    {
        // Installs the recording viewer on the window's report output. The viewer is declared
        // before f, so it outlives the window that uses it.
        f.output().htmlReport().setViewer(viewer);
    }

    bool openDelta() { return f.openOrder(wmProcessing, Delta); }
    bool run() { return TriggerAction(&f.window(), QStringLiteral("aReport")); }

    RuntimeFolderSandbox folder;
    RecordingViewer viewer;
    MainWindowFixture f;
};

} // namespace

class TestHtmlReport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VerifyNoWindowLeftOpen(); }

    void writesTheServersReportAndOpensIt()
    {
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        // Three copies of the old content are put in place first; the whole file is compared
        // afterwards, so none of it may survive the run.
        WriteFileBytes(bench.folder.reportPath(), Previous + Previous + Previous);
        MessageBoxRecorder boxes;

        QVERIFY(bench.run());

        const QByteArray expected =
            ServerReport(db, bench.f.composition().openedOrderId()) + QByteArray("\n");
        // Guards that the server really returned a document, so the comparisons below are not
        // between two empty values.
        QVERIFY(expected.startsWith("<!DOCTYPE html>"));
        QCOMPARE(Texts(boxes.shown()), QStringList());
        QCOMPARE(bench.viewer.opened, QStringList{bench.folder.reportPath()});
        QCOMPARE(bench.viewer.contents.value(0), expected);
        QCOMPARE(FileBytes(bench.folder.reportPath()), expected);
        // Group and others must have neither read nor write permission; only the owner's bits may
        // be set.
        QCOMPARE(QFile::permissions(bench.folder.reportPath()) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        QCOMPARE(bench.f.statusLine(), Formed);
        // rep.html is the only file left in the folder, so nothing written beside it during the
        // run remains.
        QCOMPARE(QDir(bench.folder.path()).entryList(QDir::Files), QStringList{"rep.html"});
    }

    void secondRunReplacesTheFile()
    {
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        const qint64 id = bench.f.composition().openedOrderId();
        MessageBoxRecorder boxes;
        QVERIFY(bench.run());
        const QByteArray first = FileBytes(bench.folder.reportPath());

        // Changes the order's comment on the server, so the second report has to differ from the
        // first.
        db.exec(QStringLiteral("select documents.set_str(%1, 'COMMENT', 'второй отчет')").arg(id));
        QVERIFY(bench.run());

        const QByteArray second = FileBytes(bench.folder.reportPath());
        QVERIFY(second != first);
        QVERIFY(second.contains("второй отчет"));
        QCOMPARE(second, ServerReport(db, id) + QByteArray("\n"));
        QCOMPARE(bench.viewer.opened.size(), 2);
        QCOMPARE(Texts(boxes.shown()), QStringList());
    }

    void serverAnswers_data()
    {
        // Each row gives a replacement body for the report function, the boxes expected (as
        // patterns, '*' standing for any text), the status line, the file's content afterwards,
        // and whether the viewer was called.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("opened");

        QTest::newRow("result not 0: the server's message, the file untouched")
            << "function_result := 1; emsg$ := 'Отчет недоступен';"
            << QStringList{"Ошибка : Отчет недоступен"} << Formed << Previous << false;
        // A null document with result 0 shows nothing and leaves the file alone, yet the status
        // line reads as formed.
        QTest::newRow("result 0 and no document: nothing")
            << "function_result := 0; html$ := null;" << QStringList() << Formed << Previous
            << false;
        // An empty document is still written, as the single appended line break, and it is opened.
        QTest::newRow("an empty document: a line break alone, opened")
            << "function_result := 0; html$ := '';" << QStringList() << Formed << QByteArray("\n")
            << true;
        // The escaped character, tab, entity and CRLF come back byte for byte in UTF-8; only the
        // final "\n" is added.
        QTest::newRow("text is written unchanged")
            << "function_result := 0; html$ := E'<p>\\u00e9\\t&amp;</p>\\r\\nend';" << QStringList()
            << Formed << QByteArray("<p>\xc3\xa9\t&amp;</p>\r\nend\n") << true;
        // An application error gives two boxes: the full server message, then shortMessage of it,
        // which is the text after the code. The status line stays at the launch message.
        QTest::newRow("a user error: the server's message, then the user's part")
            << "perform raise_application_error(-20010, 'Отчет занят');"
            << QStringList{ErrorPrefix + "ORA-20010: Отчет занят", ErrorPrefix + " Отчет занят"}
            << Launched << Previous << false;
        // For other errors, shortMessage returns the whole text, so both boxes are the same.
        QTest::newRow("another server error: the server's message twice")
            << "function_result := 1 / 0;"
            << QStringList{ErrorPrefix + "division by zero", ErrorPrefix + "division by zero"}
            << Launched << Previous << false;
        // A null result the client cannot read gives two boxes that both mention NULL, while the
        // status line reads as formed.
        QTest::newRow("a result the client cannot read: the error twice")
            << "function_result := null;"
            << QStringList{ErrorPrefix + "*NULL*", ErrorPrefix + "*NULL*"} << Formed << Previous
            << false;
    }

    void serverAnswers()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, shown);
        QFETCH(QString, status);
        QFETCH(QByteArray, file);
        QFETCH(bool, opened);
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        // Replaced before this session first calls the report function, as ReplaceServerFunction
        // requires.
        ReplaceReportFunction(db, body);
        // A single copy of Previous, which the rows expect whenever the file is left untouched.
        WriteFileBytes(bench.folder.reportPath(), Previous);
        MessageBoxRecorder boxes;

        QVERIFY(bench.run());

        const QStringList texts = Texts(boxes.takeShown());
        // Sizes are compared first, so a missing or extra box fails plainly before the patterns
        // are checked box by box.
        QCOMPARE(texts.size(), shown.size());
        for (int i = 0; i < texts.size(); ++i) {
            QVERIFY2(Matches(texts[i], shown[i]),
                     qPrintable(QStringLiteral("box %1: %2").arg(i).arg(texts[i])));
        }
        QCOMPARE(bench.f.statusLine(), status);
        QCOMPARE(FileBytes(bench.folder.reportPath()), file);
        QCOMPARE(bench.viewer.opened.size(), opened ? 1 : 0);
    }

    // The operator reads the server's message; the server's call stack is for the log.
    void withoutAnOpenedOrderTheServerIsAskedForMinusOne()
    {
        TestDatabase db;
        ReportBench bench(db);
        MessageBoxRecorder boxes;

        // No order is open, so the server is asked for order -1, and its application error names
        // that order.
        QVERIFY(bench.run());

        QCOMPARE(Texts(boxes.takeShown()),
                 (QStringList{ErrorPrefix + "ORA-20010: Заказ -1 не найден",
                              ErrorPrefix + " Заказ -1 не найден"}));
        QCOMPARE(bench.viewer.opened, QStringList());
        // The log must carry both the error and the function's name from the server's context.
        const QString log = bench.f.logLines().join(u'\n');
        QVERIFY2(log.contains("GetRepHtml : ORA-20010: Заказ -1 не найден") &&
                     log.contains("appl_usl.report_usl"),
                 qPrintable(log));
    }

    void linkAtTheFileNameIsReplacedNotFollowed_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to another file") << true;
        QTest::newRow("link to a file not yet there") << false;
    }

    void linkAtTheFileNameIsReplacedNotFollowed()
    {
        QFETCH(bool, targetExists);
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        // The link's target lives outside the sandbox, so anything written through the link would
        // show there.
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        if (targetExists)
            WriteFileBytes(victim, "someone else's file");
        // rep.html is a symbolic link before the run; when targetExists is false, the link points
        // at nothing.
        QVERIFY(QFile::link(victim, bench.folder.reportPath()));
        MessageBoxRecorder boxes;

        QVERIFY(bench.run());

        QCOMPARE(Texts(boxes.shown()), QStringList());
        // The target keeps its content, or stays absent, so nothing was written through the link.
        QCOMPARE(FileBytes(victim),
                 targetExists ? QByteArray("someone else's file") : QByteArray("(missing)"));
        QVERIFY(!QFileInfo(bench.folder.reportPath()).isSymLink());
        QCOMPARE(FileBytes(bench.folder.reportPath()),
                 ServerReport(db, bench.f.composition().openedOrderId()) + QByteArray("\n"));
    }

    void viewerThatCannotStart()
    {
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        bench.viewer.answer = false;
        MessageBoxRecorder boxes;

        QVERIFY(bench.run());

        QCOMPARE(Texts(boxes.shown()), QStringList{"Не могу запустить Internet Explorer"});
        // The report is still written in full; only the viewer's failure is reported.
        QCOMPARE(FileBytes(bench.folder.reportPath()),
                 ServerReport(db, bench.f.composition().openedOrderId()) + QByteArray("\n"));
    }

    void fileThatCannotBeReplaced()
    {
        TestDatabase db;
        ReportBench bench(db);
        QVERIFY(bench.openDelta());
        // A folder holding a file is at the report's name: nothing can take its place.
        QVERIFY(QDir(bench.folder.path()).mkpath(QStringLiteral("rep.html/inside")));
        MessageBoxRecorder boxes;

        QVERIFY(bench.run());

        const QStringList texts = Texts(boxes.takeShown());
        // Both boxes carry the same text: the file error holds no ORA-20010 code, so shortMessage
        // returns it whole.
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].startsWith(ErrorPrefix + "Cannot replace the report file "),
                 qPrintable(texts[0]));
        QCOMPARE(texts[1], texts[0]);
        QCOMPARE(bench.viewer.opened, QStringList());
        // No regular file is left: rep.html is still the folder, and no other file remains beside
        // it.
        QCOMPARE(QDir(bench.folder.path()).entryList(QDir::Files), QStringList());
    }

    void shortMessage_data()
    {
        // A text holding ORA-20010 is cut from index 10, the blank after "ORA-20010:", up to its
        // first line feed; with no line feed, the result is empty. Other texts come back whole. In
        // the last row the code is on line two, yet the cut still starts at index 10 of line one
        // and gives " a".
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");

        QTest::newRow("user error: its first line, the blank after the colon kept")
            << "ORA-20010: Заказ закрыт\nORA-06512: at line 3"
            << " Заказ закрыт";
        QTest::newRow("user error without a line feed: empty") << "ORA-20010: Заказ закрыт"
                                                               << "";
        QTest::newRow("other errors: the whole text")
            << "ORA-00942: table or view does not exist\nline 2"
            << "ORA-00942: table or view does not exist\nline 2";
        QTest::newRow("code not in front: cut from the 11th character all the same")
            << "ORA-06512: a\nORA-20010: b\n"
            << " a";
    }

    void shortMessage()
    {
        QFETCH(QString, error);
        QFETCH(QString, message);
        QCOMPARE(HtmlReport::shortMessage(error), message);
    }

    void blockIsSentLineByLine()
    {
        const db::Statement* statement = nullptr;
        // Looks the statement up by its name in the program's statement catalogue.
        for (const db::Statement* declared : db::StatementCatalogue()) {
            if (declared->name == QStringLiteral("GetRepHtml"))
                statement = declared;
        }
        QVERIFY(statement);
        QString block = statement->oracleText;
        // Only :ID is replaced, by a quoted literal, so the criterion line can be compared as it
        // is sent; the other bind names stay.
        block.replace(QStringLiteral(":ID"), QStringLiteral("'1234'"));
        // Splitting on '\n' fixes every line break and the indentation of each line of the block.
        QCOMPARE(block.split(u'\n'),
                 QStringList({"begin", "TYPES_CRITERIES.CLEAR;",
                              "TYPES_CRITERIES.CRITS$('SN') := "
                              "t_docf_criteria('SN',1,11,'1234','','');",
                              "  :FUNCTION_RESULT := ", "APPL_USL.REPORT_USL",
                              "(    DOC_ID$ => :DOC_ID$,", "    HTML$ => :HTML$,",
                              "    EMSG$ => :EMSG$);", "end;"}));
    }
};

SCAN_TEST_CLASS(TestHtmlReport)
#include "tst_HtmlReport.moc"
