#include "app/StartUp.h"
#include "app/TdlgLogOn.h"
#include "frame/TFrmScan.h"
#include "support/TestRegistry.h"
#include "support/WhenModal.h"
#include "support/WorkstationFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

QWidget* StartUpPicture()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("dlgAbout"))
            return window;
    }
    return nullptr;
}

// The picture and the logon window as an X server shows them: both whole on the screen,
// neither over the other, each centred across it. Empty when so, else what is wrong.
QString Misplaced(const QWidget* picture, const QWidget* logon)
{
    const QRect screen = logon->screen()->availableGeometry();
    const QRect shown = picture->frameGeometry();
    const QRect asked = logon->frameGeometry();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString where = QStringLiteral(" (picture %1, logon %2)").arg(text(shown), text(asked));
    if (!picture->isVisible() || !logon->isVisible())
        return QStringLiteral("not both shown") + where;
    if (shown.intersects(asked))
        return QStringLiteral("one over the other") + where;
    if (!screen.contains(shown) || !screen.contains(asked))
        return QStringLiteral("off the screen") + where;
    if (qAbs(shown.center().x() - screen.center().x()) > 1 ||
        qAbs(asked.center().x() - screen.center().x()) > 1)
        return QStringLiteral("not centred across the screen") + where;
    return {};
}

} // namespace

// The start-up picture and the logon window on a real X server (without a window manager,
// as the operators' kiosk runs): the picture stays whole in sight while the logon lasts.
class TestStartUpWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != "xcb")
            QSKIP("needs an X server (the test runs under xvfb-run)");
    }

    void pictureAboveTheLogonWindow()
    {
        WorkstationFixture workstation;
        QStringList found;
        WhenModal<TdlgLogOn>([&found](TdlgLogOn* logon) {
            QWidget* picture = StartUpPicture();
            if (!picture || !QTest::qWaitForWindowExposed(logon)) {
                found << "no picture or no logon window";
            } else {
                found << Misplaced(picture, logon);
                // The address panel makes the logon window taller: it grows away from the
                // picture.
                logon->findChild<QPushButton*>("sbOptions")->click();
                QTest::qWait(50);
                found << Misplaced(picture, logon);
            }
            logon->findChild<QPushButton*>("sbCancel")->click();
        });
        const int exitCode = RunStartUp([] { return std::make_unique<TFrmScan>(); });
        QCOMPARE(exitCode, 1);
        QCOMPARE(found, (QStringList{QString(), QString()}));
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
};

SCAN_TEST_CLASS(TestStartUpWindows)
#include "tst_StartUpWindows.moc"
