/*
 * Checks ReadServerSettings against a sandboxed machine-wide settings file. Each row writes a file
 * text, or none at all, and seeds the three out-parameters with marker values. It then compares
 * the returned flag and the three strings. The markers show which values the function overwrote
 * and which it left as they were.
 */
#include "app/ServerSettings.h"
#include "support/SettingsSandbox.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestServerSettings : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QString>("file"); // null: no machine-wide settings at all
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("expected");
        const QStringList untouched{"keep-s", "keep-u", "keep-p"};
        QTest::newRow("no key") << QString() << false << untouched;
        // An empty file still reports found, yet it changes none of the three values.
        QTest::newRow("key without values") << "" << true << untouched;
        // The quoted ServiceName comes back with its blanks kept and its quotes dropped.
        QTest::newRow("all values")
            << "[General]\nServiceName=\"host=/tmp/x port=5432 dbname=scan\"\nUserName=svc\n"
               "Password=secret\n"
            << true << QStringList{"host=/tmp/x port=5432 dbname=scan", "svc", "secret"};
        QTest::newRow("some values") << "[General]\nUserName=svc\n"
                                     << true << QStringList{"keep-s", "svc", "keep-p"};
        // An empty Password entry replaces the marker with an empty string, so it is the key's
        // presence, not its content, that decides whether a value is taken.
        QTest::newRow("empty value counts") << "[General]\nPassword=\n"
                                            << true << QStringList{"keep-s", "keep-u", ""};
    }
    void read()
    {
        QFETCH(QString, file);
        QFETCH(bool, found);
        QFETCH(QStringList, expected);
        SettingsSandbox settings;
        if (!file.isNull())
            SettingsSandbox::writeText(settings.machineFile(), file);
        // These markers equal the untouched list of read_data, so each row lists exactly the
        // values the function replaced.
        QString service = "keep-s", user = "keep-u", password = "keep-p";
        QCOMPARE(ReadServerSettings(service, user, password), found);
        QCOMPARE((QStringList{service, user, password}), expected);
    }
};

SCAN_TEST_CLASS(TestServerSettings)
#include "tst_ServerSettings.moc"
