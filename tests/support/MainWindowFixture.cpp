#include "support/MainWindowFixture.h"

#include "common/ScanListView.h"
#include "composition/CompositionPage.h"
#include "log/LogFile.h"
#include "log/LogTimeStamp.h"
#include "orders/BeginPage.h"
#include "orders/OrderListPage.h"
#include "orders/TFrmScan.h"
#include "support/TestDatabase.h"

#include <QPushButton>

#include <stdexcept>

MainWindowFixture::MainWindowFixture(const TestDatabase& database, const QString& login,
                                     const QString& password)
{
    m_settings.setServerSettings(database.conninfo(), QStringLiteral("postgres"), QString());
    m_window = std::make_unique<TFrmScan>();
    if (!m_window->serverReady())
        throw std::runtime_error("the main window could not open its database session");
    const int registered = m_window->RegisterUser(login, password);
    if (registered != 0)
        throw std::runtime_error("the logon was refused: " + std::to_string(registered));
    m_window->show();
}

MainWindowFixture::~MainWindowFixture()
{
    m_window.reset();
}

bool MainWindowFixture::applyWorkMode(int mode)
{
    if (m_window->activePage() != m_window->tsBegin) {
        m_window->bbZakListClick();
        m_window->bbZakListClick();
    }
    m_window->tsBegin->setWorkMode(mode);
    m_window->tsBegin->btnApply->click();
    return m_window->activePage() == m_window->tsApplay;
}

bool MainWindowFixture::focusOrder(const QString& name)
{
    OrderListModel& model = m_window->tsApplay->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.row(row).name == name) {
            m_window->tsApplay->tlApplyList->focusRow(row);
            return true;
        }
    }
    return false;
}

bool MainWindowFixture::openOrder(int mode, const QString& name)
{
    if (!applyWorkMode(mode) || !focusOrder(name))
        return false;
    m_window->tsApplay->btnZakazList->click();
    return m_window->activePage() == m_window->tsZakaz;
}

QStringList MainWindowFixture::logLines() const
{
    return LogSandbox::lines(m_log.mainLogPath());
}

QString MainWindowFixture::logLine(QChar mark, const QString& text) const
{
    return mark + u' ' + LogTimeStamp(m_log.now(), QLocale::c()) + u' ' + text;
}
