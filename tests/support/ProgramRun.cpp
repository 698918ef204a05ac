#include "support/ProgramRun.h"

#include "app/StartUp.h"
#include "app/TdlgLogOn.h"
#include "frame/TFrmScan.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

TFrmScan* ShownMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<TFrmScan*>(window); main && main->isVisible())
            return main;
    }
    return nullptr;
}

} // namespace

int RunProgramLoggedOn(const std::function<void(TFrmScan&)>& whenRunning,
                       const std::function<void(TdlgLogOn&)>& atLogon)
{
    WhenModal<TdlgLogOn>([atLogon](TdlgLogOn* logon) {
        if (atLogon)
            atLogon(*logon);
        logon->findChild<QLineEdit*>("eLogin")->setText(QStringLiteral("operator"));
        logon->findChild<QLineEdit*>("ePassword")->setText(QStringLiteral("operator"));
        logon->findChild<QPushButton*>("sbOK")->click();
    });
    // The main window is shown only once the logon is accepted, right before the main
    // loop starts: the first tick that finds it runs in that loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&poll, &whenRunning] {
        if (TFrmScan* main = ShownMainWindow()) {
            poll.stop();
            whenRunning(*main);
        }
    });
    poll.start();
    return RunStartUp([] { return std::make_unique<TFrmScan>(); });
}
