#include "frame/ConnectionRecovery.h"

#include "app/StartUp.h"
#include "app/TdlgLogOn.h"
#include "common/MessageBoxes.h"
#include "common/StatusLine.h"
#include "common/UnsavedChanges.h"
#include "db/Error.h"
#include "db/Session.h"
#include "log/LogFile.h"

#include "common/ProgramTitle.h"
#include <QWidget>

ConnectionRecovery::ConnectionRecovery(db::Session& session, LogonTarget& logon,
                                       UnsavedChanges& changes, StatusLine& statusLine,
                                       QWidget* window, std::function<void(bool)> setTrayState)
    : QObject(window), m_logon(logon), m_changes(changes), m_statusLine(statusLine),
      m_window(window), m_setTrayState(std::move(setTrayState))
{
    setObjectName(QStringLiteral("ConnectionRecovery"));
    session.setConnectionLostHandler([this](const db::Error& error) { connectionLost(error); });
}

void ConnectionRecovery::connectionLost(const db::Error& error)
{
    // Start-up's own logon loop says so itself; a recovery under way goes on.
    if (m_pending || !m_window->isVisible())
        return;
    m_pending = true;
    m_setTrayState(false);
    m_changesLost = !m_changes.saved();
    m_changes.markSaved(); // nothing is left to save: the server rolled it back
    // A statement after a cancelled logon finds no session: that is the same loss.
    if (!m_offline)
        WriteLog(QStringLiteral("Потеряна связь с сервером : ") + error.message(), u'?');
    // The failing operation ends first; then the operator hears of it.
    QMetaObject::invokeMethod(this, &ConnectionRecovery::recover, Qt::QueuedConnection);
}

void ConnectionRecovery::recover()
{
    // The technical reason is in the log; the operator gets plain words, and hears of lost
    // changes only when there were some: every change is committed at once otherwise.
    ShowError(QStringLiteral("Потеряна связь с сервером базы данных.\r\n") +
              (m_changesLost ? QStringLiteral("Изменения, которые не были сохранены, потеряны: "
                                              "сервер их отменил.\r\n")
                             : QString()) +
              QStringLiteral("Войдите снова, чтобы продолжить работу."));
    TdlgLogOn logon(m_window);
    // The logon window names the program as at start; the main window's name comes back.
    SetProgramTitle(QStringLiteral("ZORVEL_SCAN"));
    const bool back = RunLogonLoop(logon, m_logon);
    m_pending = false;
    m_offline = !back;
    if (back) {
        WriteLog(QStringLiteral("Связь с сервером восстановлена"), u'O');
        emit reconnected();
        m_statusLine.setStatusDescr(QStringLiteral("Связь с сервером восстановлена"));
    } else {
        m_statusLine.setStatusDescr(QStringLiteral("Нет связи с сервером базы данных"));
    }
}
