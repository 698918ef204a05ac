/*
 * Tests the server's log writer: WriteLog and WriteLogFmt turn each message into lines of the main
 * log file, LogFile reports that file's name and its error count, and a second error log records
 * failed writes. Each test first builds a LogSandbox, which sets the clock, the locale and the
 * folders the writer sees, and only then writes. The tests compare whole files or single lines
 * against text built from the fixed stamp and the header line below. Failures are made with a
 * directory or /dev/full in place of a file, or with folders that cannot be written.
 */
#include "support/LogSandbox.h"

#include "log/LogFile.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The stamp the writer puts on each line for the sandbox's default time in the default locale, in
// the form day-month name-year hours:minutes:seconds, 20 characters in all.
const QString stamp = QStringLiteral("10-Dec-2026 21:47:05");
// Further lines of a message start under the first line's text.
const QString indent(stamp.size() + 3, u' ');

// Header that starts each new log file: kind is "Log File" for the main log and "Error Log File"
// for the error log, and the program path is shown with the platform's separators.
QString firstLineOf(const QString& kind, const QString& programPath)
{
    return QStringLiteral("---- %1 created by \"%2\" ----")
        .arg(kind, QDir::toNativeSeparators(programPath));
}

// Runs `run` in a child process as the user "nobody" when the test runs as the superuser,
// who may write anywhere; in this process otherwise. Returns what `run` returned.
QString asOrdinaryUser(const std::function<QString()>& run)
{
    // Run in-process when the test does not run as the superuser.
    if (geteuid() != 0)
        return run();
    // If there is no user "nobody" or no pipe, the returned text matches no file name, so the
    // caller's comparison fails with this text in view.
    const passwd* nobody = getpwnam("nobody");
    int channel[2];
    if (!nobody || pipe(channel) != 0)
        return QStringLiteral("no user nobody or no pipe");
    // After fork the child works on its own copy of the process, so changes it makes to the
    // writer's state never reach this process; only the string sent through the pipe does.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        QByteArray answer = "no change of user";
        // The group must change before the user, since once the user is "nobody" the process may
        // no longer change its group.
        if (setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0) {
            try {
                answer = run().toUtf8();
            } catch (const std::exception& error) {
                answer = QByteArray("failed: ") + error.what();
            }
        }
        const bool sent = write(channel[1], answer.constData(), answer.size()) == answer.size();
        // _exit ends the copy without running destructors and exit handlers inherited from the
        // parent; this exit status is never read.
        _exit(sent ? 0 : 1);
    }
    // The parent closes its write end so that read returns 0 once the child has exited; an open
    // copy here would make the loop below wait for ever.
    close(channel[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(channel[0]);
    int status = 0;
    // Reaps the child so that it does not stay behind as a zombie; its status is not checked.
    waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}

} // namespace

class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    // Each row: the message, the mark character, and the lines expected after the header.
    void messageBecomesLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("mark");
        QTest::addColumn<QStringList>("expected");

        // CR LF and LF both split lines, the empty line between is dropped, and each line is
        // trimmed, so "  B  " becomes "B" under the indent.
        QTest::newRow("A and B across an empty line")
            << QStringLiteral("A\r\n\r\n  B  \n") << QChar(u' ')
            << QStringList{"  " + stamp + " A", indent + "B"};
        QTest::newRow("connection mark") << QStringLiteral("Connected") << QChar(u'O')
                                         << QStringList{"O " + stamp + " Connected"};
        // The leading tab and space and the trailing control character are stripped along with the
        // blanks.
        QTest::newRow("blanks and controls around the text")
            << QStringLiteral("\t Error during LockDocument : busy \x01") << QChar(u'?')
            << QStringList{"? " + stamp + " Error during LockDocument : busy"};
        // A message with no text at all writes no line, so the file holds only its header; compare
        // the next row.
        QTest::newRow("only blanks and breaks")
            << QStringLiteral("  \r\n \n\r  ") << QChar(u' ') << QStringList{};
        // An empty message still writes one line, and that line is empty: no mark and no stamp.
        QTest::newRow("empty message is one empty line")
            << QString() << QChar(u'O') << QStringList{QString()};
        // The breaks used are LF CR, CR CR, LF LF, CR and CR LF LF CR; no empty line between them
        // is written, so six text lines remain.
        QTest::newRow("every kind of break")
            << QStringLiteral("one\n\rtwo\r\rthree\n\nfour\rfive\r\n\n\rsix") << QChar(u' ')
            << QStringList{"  " + stamp + " one", indent + "two",  indent + "three",
                           indent + "four",       indent + "five", indent + "six"};
        QTest::newRow("tab inside a line is kept")
            << QStringLiteral("a\tb") << QChar(u' ') << QStringList{"  " + stamp + " a\tb"};
        QTest::newRow("long text is not cut")
            << QString(5000, u'x') << QChar(u' ')
            << QStringList{"  " + stamp + " " + QString(5000, u'x')};
        QTest::newRow("Cyrillic server error")
            << QStringLiteral("GetNomList : ORA-20010: Номенклатура не найдена") << QChar(u' ')
            << QStringList{"  " + stamp + " GetNomList : ORA-20010: Номенклатура не найдена"};
    }
    void messageBecomesLines()
    {
        QFETCH(QString, text);
        QFETCH(QChar, mark);
        QFETCH(QStringList, expected);
        LogSandbox sandbox;

        WriteLog(text, mark);

        // The whole file expected: header first, then the row's lines.
        QStringList all{firstLineOf("Log File", sandbox.programPath())};
        all += expected;
        // The whole file, to the byte: CR LF after every line and nothing else written.
        QCOMPARE(LogSandbox::bytes(sandbox.mainLogPath()), (all.join("\r\n") + "\r\n").toUtf8());
    }

    void formattedMessage()
    {
        LogSandbox sandbox;
        // The %s placeholders are filled in order from the list, and the line carries the mark
        // '?'.
        WriteLogFmt(QStringLiteral("Error during %s : %s"), {"LockDocument", "busy"}, u'?');
        // value(1) is the first line after the header; it gives an empty string if that line is
        // missing, so the comparison fails instead of crashing.
        QCOMPARE(LogSandbox::lines(sandbox.mainLogPath()).value(1),
                 "? " + stamp + " Error during LockDocument : busy");
    }

    void filesAreNamedAndStartedAtTheFirstCall()
    {
        LogSandbox sandbox;
        // 4 March 2026 05:06:07 gives the name SERVER(04-03-2026-05-06-07).log: day, month, year,
        // hour, minute, second.
        sandbox.setNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        // The log folder is created by the first write, not by the sandbox.
        QVERIFY(!QFileInfo::exists(sandbox.logFolder()));

        WriteLog(QStringLiteral("InitServer"));
        const QString mainLog = sandbox.logFolder() + "/SERVER(04-03-2026-05-06-07).log";
        QCOMPARE(LogFile().FileName(), QDir::toNativeSeparators(mainLog));
        // The first write also starts the error log, which holds nothing but its header.
        QCOMPARE(LogSandbox::lines(sandbox.errorLogPath()),
                 QStringList{firstLineOf("Error Log File", sandbox.programPath())});

        // The name stays for the whole run; each line takes the time anew.
        sandbox.advance(61);
        WriteLog(QStringLiteral("later"));
        QCOMPARE(
            LogSandbox::lines(mainLog),
            (QStringList{firstLineOf("Log File", sandbox.programPath()),
                         "  04-Mar-2026 05:06:07 InitServer", "  04-Mar-2026 05:07:08 later"}));
    }

    void laterRunGetsItsOwnFile_data()
    {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<bool>("sameFile");
        // The name resolves to whole seconds, so a run in the same second opens the same file and
        // appends to it: header, "first run" and "second run", 3 lines with no second header. One
        // second later the first file keeps 2 lines.
        QTest::newRow("same second shares the file") << 0 << true;
        QTest::newRow("a second later makes a new file") << 1 << false;
    }
    void laterRunGetsItsOwnFile()
    {
        QFETCH(int, secondsLater);
        QFETCH(bool, sameFile);
        LogSandbox sandbox;
        WriteLog(QStringLiteral("first run"));
        const QString firstLog = LogFile().FileName();
        // Snapshot of the error log; the second run must leave it byte for byte the same, with no
        // new header.
        const QByteArray errorLog = LogSandbox::bytes(sandbox.errorLogPath());
        QVERIFY(!errorLog.isEmpty());

        sandbox.advance(secondsLater);
        sandbox.newRun();
        WriteLog(QStringLiteral("second run"));

        QCOMPARE(LogFile().FileName() == firstLog, sameFile);
        const QStringList first = LogSandbox::lines(firstLog);
        QCOMPARE(first.value(1), "  " + stamp + " first run");
        QCOMPARE(first.size(), sameFile ? 3 : 2);
        QVERIFY(LogSandbox::lines(LogFile().FileName()).last().endsWith(" second run"));
        QCOMPARE(LogSandbox::bytes(sandbox.errorLogPath()), errorLog);
    }

    void monthNamesFollowAChangeOfTheRegionalSettings_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("stampBefore");
        QTest::addColumn<QString>("stampAfter");
        // The stamp uses the current locale's short month name, and the rows expect it to change
        // with the locale; the Finnish row expects a name of 7 characters.
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                                 << QDate(2026, 12, 10) << stamp
                                 << QStringLiteral("10-дек.-2026 21:47:05");
        QTest::newRow("Finnish name cut to 7 characters")
            << QLocale(QLocale::Finnish, QLocale::Finland) << QDate(2026, 3, 10)
            << QStringLiteral("10-Mar-2026 21:47:05") << QStringLiteral("10-maalisk-2026 21:47:05");
    }
    void monthNamesFollowAChangeOfTheRegionalSettings()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDate, date);
        QFETCH(QString, stampBefore);
        QFETCH(QString, stampAfter);
        LogSandbox sandbox;
        sandbox.setNow(QDateTime(date, QTime(21, 47, 5)));
        WriteLog(QStringLiteral("before"));
        // The settings change while the program runs.
        sandbox.setLocale(locale);
        WriteLog(QStringLiteral("after"));

        const QStringList lines = LogSandbox::lines(LogFile().FileName());
        QCOMPARE(lines.value(1), "  " + stampBefore + " before");
        QCOMPARE(lines.value(2), "  " + stampAfter + " after");
    }

    void deletedMainLogLosesLaterMessages()
    {
        LogSandbox sandbox;
        WriteLog(QStringLiteral("kept"));
        const QByteArray errorLog = LogSandbox::bytes(sandbox.errorLogPath());
        // The file is removed once it exists; the writer does not create it again.
        QVERIFY(QFile::remove(LogFile().FileName()));

        // Both later writes, the empty one too, are lost: each is counted, giving 2, and neither
        // is entered in the error log.
        WriteLog(QStringLiteral("lost"));
        WriteLog(QString());

        QVERIFY(!QFileInfo::exists(LogFile().FileName()));
        QCOMPARE(LogFile().ErrorCount(), 2);
        QCOMPARE(LogSandbox::bytes(sandbox.errorLogPath()), errorLog);
    }

    void failedWriteIsReportedInErrorLog()
    {
        // /dev/full opens like a file, but every write to it fails because the device reports no
        // space left.
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("needs /dev/full to make a write fail");
        LogSandbox sandbox;
        // Under this locale the error log entries are expected in Russian, with a dd.MM.yyyy date.
        sandbox.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        WriteLog(QStringLiteral("kept"));
        const QString mainLog = LogFile().FileName();
        // The disk fills up: the main log opens, but writing fails.
        QVERIFY(QFile::remove(mainLog));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), mainLog));
        const QString message = QStringLiteral("AddBarcode : ORA-20010\r\n  second line");

        WriteLog(message);

        QCOMPARE(LogFile().ErrorCount(), 1);
        const QStringList errorLog = LogSandbox::lines(sandbox.errorLogPath());
        // Five lines: the error log's header, the entry naming the main log, the entry with the
        // error text, and the message over two lines because its own CR LF is written unchanged.
        QCOMPARE(errorLog.size(), 5);
        QCOMPARE(errorLog[1], "10.12.2026 21:47:05---- Протокол: " + mainLog);
        // Only the prefix is fixed; the error text after it must be non-empty, whatever the system
        // reports.
        QVERIFY2(errorLog[2].startsWith("10.12.2026 21:47:05---- Произошла ошибка: ") &&
                     errorLog[2].size() >
                         QStringLiteral("10.12.2026 21:47:05---- Произошла ошибка: ").size(),
                 qPrintable(errorLog[2]));
        // The message exactly as it was passed, its own line break included.
        QCOMPARE(errorLog[3] + "\r\n" + errorLog[4], "*** Сообщение " + message);

        // When the error log cannot take the entry either, the caller hears of it.
        QVERIFY(QFile::remove(sandbox.errorLogPath()));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), sandbox.errorLogPath()));
        // With both files failing, the write ends in a LogError thrown to the caller.
        QVERIFY_THROWS_EXCEPTION(LogError, WriteLog(message));
    }

    void missingFileThatCannotBeCreatedReachesCaller()
    {
        LogSandbox sandbox;
        // Something else holds the main log's name.
        QVERIFY(QDir().mkpath(sandbox.mainLogPath()));
        QVERIFY_THROWS_EXCEPTION(LogError, WriteLog(QStringLiteral("first")));

        // The log was not created, so the next call tries again.
        QVERIFY(QDir().rmdir(sandbox.mainLogPath()));
        WriteLog(QStringLiteral("second"));
        QVERIFY(LogSandbox::lines(sandbox.mainLogPath()).value(1).endsWith(" second"));
    }

    void folderThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("userLog");
        // The obstacle is chosen at the QVERIFY below: "read-only" makes the program's log folder
        // read-only, the others block folders through blockLogFolders, which is passed true for
        // "everywhere".
        QTest::newRow("a file where the folder would go: the user's state folder")
            << "file" << true;
        QTest::newRow("a folder the user may not write: the user's state folder")
            << "read-only" << true;
        QTest::newRow("nowhere to write: no log, no failure") << "everywhere" << false;
    }
    void folderThatCannotBeWritten()
    {
        QFETCH(QString, obstacle);
        QFETCH(bool, userLog);
        LogSandbox sandbox;
        QVERIFY(obstacle == "read-only" ? sandbox.makeLogFolderReadOnly()
                                        : sandbox.blockLogFolders(obstacle == "everywhere"));

        // The lambda returns the file name so that the answer can come back from a child process
        // in asOrdinaryUser.
        const auto run = [] {
            WriteLog(QStringLiteral("message"));
            return LogFile().FileName();
        };
        // A superuser may write a read-only folder: that run takes place as an ordinary user.
        const QString fileName = obstacle == "read-only" ? asOrdinaryUser(run) : run();

        // With nowhere to write there is no file name and one counted error, and no exception
        // reaches this test.
        if (!userLog) {
            QCOMPARE(fileName, QString());
            QCOMPARE(LogFile().ErrorCount(), 1);
            return;
        }
        // The fallback is LOG/Scan under the user's state folder: it gets the main log and its own
        // logerr.log, and the program's log folder stays empty.
        const QString userFolder = sandbox.userStateFolder() + "/LOG/Scan";
        QCOMPARE(fileName,
                 QDir::toNativeSeparators(userFolder + "/SERVER(10-12-2026-21-47-05).log"));
        QCOMPARE(LogSandbox::lines(fileName).value(1), "  " + stamp + " message");
        QVERIFY(QFileInfo::exists(userFolder + "/logerr.log"));
        QVERIFY(QDir(sandbox.logFolder()).isEmpty());
    }
};

SCAN_TEST_CLASS(TestLogFile)
#include "tst_LogFile.moc"
