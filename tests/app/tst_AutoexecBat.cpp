/*
 * Tests AutoexecBat::publishAddress on a temporary autoexec.bat: how many lines it adds, the file
 * it leaves and the warnings it raises, and the error for a missing file. Message boxes are
 * recorded instead of shown, and each one must be a warning.
 */
#include "app/AutoexecBat.h"
#include "support/MessageBoxRecorder.h"
#include "support/SettingsSandbox.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

class TestAutoexecBat : public QObject
{
    Q_OBJECT

private slots:
    void publish_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("changes");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("warnings");
        const QString addr = "SET OSAGENT_ADDR=10.0.0.5\r\n";
        const QString file = "SET OSAGENT_ADDR_FILE=C:\\Scan\\ips.ip\r\n";
        const QString warnAddr = "В Вашем файле autoexec.bat уже прописан OSAGENT_ADDR! Программа "
                                 "может не найти сервер.";
        const QString warnFile = "В Вашем файле autoexec.bat уже прописан OSAGENT_ADDR_FILE! "
                                 "Программа может не найти сервер.";
        QTest::newRow("clean file")
            << "@ECHO OFF\r\nPATH C:\\DOS\r\n"
            << 2 << "@ECHO OFF\r\nPATH C:\\DOS\r\n" + addr + file << QStringList{};
        QTest::newRow("empty file") << "" << 2 << addr + file << QStringList{};
        // Lines that end in LF alone are rewritten with CRLF.
        QTest::newRow("unix line ends") << "REM x\n"
                                        << 2 << "REM x\r\n" + addr + file << QStringList{};
        QTest::newRow("address present")
            << "SET OSAGENT_ADDR=old\r\n"
            << 1 << "SET OSAGENT_ADDR=old\r\n" + file << QStringList{warnAddr};
        // The file line begins with "SET OSAGENT_ADDR", so it also counts as the address. The
        // result is both warnings, no line added and the file unchanged.
        QTest::newRow("only the file line: prefix counts as the address")
            << file << 0 << file << QStringList{warnAddr, warnFile};
        // Lower-case names are not recognised, so both lines are still added.
        QTest::newRow("case matters")
            << "set osagent_addr=x\r\n"
            << 2 << "set osagent_addr=x\r\n" + addr + file << QStringList{};
    }
    void publish()
    {
        QFETCH(QString, before);
        QFETCH(int, changes);
        QFETCH(QString, after);
        QFETCH(QStringList, warnings);
        QTemporaryDir dir;
        const QString path = dir.filePath("autoexec.bat");
        SettingsSandbox::writeText(path, before);
        MessageBoxRecorder boxes;
        // The return value is the number of lines added: 2, 1 or 0 in the rows above.
        QCOMPARE(AutoexecBat(path).publishAddress("10.0.0.5", "C:\\Scan\\"), changes);
        QCOMPARE(SettingsSandbox::readText(path), after);
        QStringList shown;
        for (const ShownBox& box : boxes.takeShown()) {
            QCOMPARE(box.kind, BoxKind::Warning);
            shown << box.text;
        }
        QCOMPARE(shown, warnings);
    }

    void missingFileIsAnError()
    {
        QTemporaryDir dir;
        // A file that does not exist throws AutoexecBat::Error instead of being created.
        QVERIFY_THROWS_EXCEPTION(AutoexecBat::Error,
                                 AutoexecBat(dir.filePath("none.bat")).publishAddress("a", "b\\"));
    }
};

SCAN_TEST_CLASS(TestAutoexecBat)
#include "tst_AutoexecBat.moc"
