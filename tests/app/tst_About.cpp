/*
 * Tests the About dialog: the rounding of the memory text, the labels ShowAbout fills from a
 * WorkstationInfo, the user rows hidden for an empty user, and reading the current machine. The
 * text helper finds labels by object name.
 */
#include "app/TdlgAbout.h"
#include "app/WorkstationInfo.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class TestAbout : public QObject
{
    Q_OBJECT

    static QString text(QWidget* w, const char* name)
    {
        auto* label = w->findChild<QLabel*>(QLatin1String(name));
        // A missing label yields a placeholder, so the comparison fails and names the label
        // instead of dereferencing null.
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }

private slots:
    void memoryText_data()
    {
        QTest::addColumn<quint64>("kb");
        QTest::addColumn<int>("load");
        QTest::addColumn<QString>("expected");
        // Kilobytes divided by 1024 and rounded half to even: 1048576 is exactly 1024M, 2095616 is
        // 2046.5 and becomes 2046, and 2096640 is 2047.5 and becomes 2048.
        QTest::newRow("exact") << quint64(1048576) << 40 << "1024M (Используется: 40%)";
        QTest::newRow("tie goes to even (down)")
            << quint64(2095616) << 7 << "2046M (Используется: 7%)";
        QTest::newRow("tie goes to even (up)")
            << quint64(2096640) << 7 << "2048M (Используется: 7%)";
        // 10751 KB is 10.499M and rounds down; 10753 in the next row is 10.501M and rounds up.
        QTest::newRow("below half") << quint64(1024 * 10 + 511) << 0 << "10M (Используется: 0%)";
        QTest::newRow("above half")
            << quint64(1024 * 10 + 513) << 100 << "11M (Используется: 100%)";
        // A zero total still formats as 0M.
        QTest::newRow("unknown") << quint64(0) << 0 << "0M (Используется: 0%)";
    }
    void memoryText()
    {
        QFETCH(quint64, kb);
        QFETCH(int, load);
        QFETCH(QString, expected);
        QCOMPARE(MemoryText(kb, load), expected);
    }

    void showsWorkstationAndTryingUser()
    {
        TdlgAbout about;
        WorkstationInfo info;
        info.networkUser = "ivanov";
        info.owner = "Иванов(Зорвел)";
        info.totalMemoryKb = 2095616;
        info.memoryLoadPercent = 35;
        // The first argument is the user shown in lblUser, and a non-empty value keeps pnUserInfo
        // visible.
        about.ShowAbout(" <trying>", "", "", info);
        QVERIFY(about.isVisible());
        QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(text(&about, "lblVersion"), QString("Версия: Сканер 5.0"));
        QCOMPARE(text(&about, "lNetUser"), QString("/ivanov")); // no domain: starts with "/"
        QCOMPARE(text(&about, "lOwner"), QString("Иванов(Зорвел)"));
        QCOMPARE(text(&about, "lMem"), QString("2046M (Используется: 35%)"));
        QCOMPARE(text(&about, "lblUser"), QString(" <trying>"));
        QVERIFY(about.findChild<QWidget*>("pnUserInfo")->isVisible());

        // Closing only hides it.
        about.close();
        QVERIFY(!about.isVisible());
    }

    void emptyUserHidesTheUserRows()
    {
        TdlgAbout about;
        WorkstationInfo info;
        info.domain = "OFFICE";
        info.networkUser = "petrov";
        about.ShowAbout("", "", "", info);
        QCOMPARE(text(&about, "lNetUser"), QString("OFFICE/petrov"));
        QVERIFY(!about.findChild<QWidget*>("pnUserInfo")->isVisible());
        about.close();
    }

    void currentWorkstationIsReadable()
    {
        // This reads the real machine, so it checks only ranges and that a user name is found.
        const WorkstationInfo info = WorkstationInfo::current();
        QVERIFY(info.totalMemoryKb > 0);
        QVERIFY(info.memoryLoadPercent >= 0 && info.memoryLoadPercent <= 100);
        QVERIFY(!info.networkUser.isEmpty());
    }
};

SCAN_TEST_CLASS(TestAbout)
#include "tst_About.moc"
