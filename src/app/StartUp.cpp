#include "app/StartUp.h"

#include "app/ProgramInfo.h"
#include "app/TdlgAbout.h"
#include "app/TdlgLogOn.h"
#include "common/MessageBoxes.h"

#include <QApplication>
#include <QWidget>

bool RunLogonLoop(TdlgLogOn& logon, LogonTarget& target)
{
    for (;;) {
        if (logon.exec() != QDialog::Accepted)
            return false;
        logon.hide();
        if (target.RegisterUser(logon.login(), logon.password()) == 0)
            return true;
        const QString unreachable = target.unreachableReason();
        if (unreachable.isEmpty())
            ShowError(QStringLiteral("Неверный пользователь или пароль! Повторите"));
        else
            ShowError(QStringLiteral("Нет связи с сервером базы данных. Повторите позже.\r\n") +
                      unreachable);
    }
}

int RunStartUp(const MainWindowFactory& createMainWindow)
{
    auto logon = std::make_unique<TdlgLogOn>();
    auto about = std::make_unique<TdlgAbout>();
    QApplication::setWindowIcon(ProgramIcon());
    about->ShowAbout(logon->login() + QStringLiteral(" <trying>"), QString(), QString());
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ZORVEL_SCAN"));

    std::unique_ptr<LogonTarget> main = createMainWindow();
    if (!RunLogonLoop(*logon, *main))
        return 1;
    about.reset();
    logon.reset();
    main->mainWindow()->show();
    return QApplication::exec();
}
