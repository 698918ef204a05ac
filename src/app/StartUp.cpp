#include "app/StartUp.h"

#include "app/ProgramInfo.h"
#include "app/TdlgAbout.h"
#include "app/TdlgLogOn.h"
#include "common/MessageBoxes.h"
#include "common/ProgramTitle.h"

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
    // The program ends through the main window's close only. The toolkit's rule "the last
    // window closed ends the program" does not count the main window, a tool window, so
    // closing a box while it is the only other window would end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    auto logon = std::make_unique<TdlgLogOn>();
    auto about = std::make_unique<TdlgAbout>();
    QApplication::setWindowIcon(ProgramIcon());
    about->setCompanion(logon.get());
    about->ShowAbout(logon->login() + QStringLiteral(" <trying>"), QString(), QString());
    SetProgramTitle(QStringLiteral("ZORVEL_SCAN"));

    std::unique_ptr<LogonTarget> main = createMainWindow();
    SetMessageBoxParent(main->mainWindow());
    about->placeCompanion();
    if (!RunLogonLoop(*logon, *main))
        return 1;
    about.reset();
    logon.reset();
    main->mainWindow()->show();
    // The keyboard goes to the main window also where no window manager hands it over: the
    // operator's first keys and scans belong there.
    main->mainWindow()->activateWindow();
    return QApplication::exec();
}
