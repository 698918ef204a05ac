/*
 * Opens the real main window against a test database, logs a user on, and gives tests named access
 * to the window's parts. The constructor throws std::runtime_error at each step that fails, so a
 * test either gets a shown, logged-on window or none. The accessors find objects under the window
 * through Only and child. openOrder chains applyWorkMode and focusOrder, and each step judges
 * success by the page that is active afterwards. logLines and logLine read the sandbox's main log
 * and build the expected lines.
 */
#include "support/MainWindowFixture.h"

#include "common/ScanListView.h"
#include "common/UnsavedChanges.h"
#include "composition/CompositionFeature.h"
#include "frame/BeginPage.h"
#include "frame/PageFlow.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/TFrmScan.h"
#include "log/LogFile.h"
#include "log/LogTimeStamp.h"
#include "orders/OrderListPage.h"
#include "orders/OrdersFeature.h"
#include "output/OutputFeature.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

MainWindowFixture::MainWindowFixture(const TestDatabase& database, const QString& login,
                                     const QString& password)
    : MainWindowFixture(database.conninfo(), login, password)
{
}

MainWindowFixture::MainWindowFixture(const QString& conninfo, const QString& login,
                                     const QString& password)
{
    // The settings are stored before the window is made, so that the window can open its session
    // with them.
    m_settings.setServerSettings(conninfo, TestDatabase::serviceLogin(), QString());
    m_window = std::make_unique<TFrmScan>();
    if (!m_window->serverReady())
        throw std::runtime_error("the main window could not open its database session");
    const int registered = m_window->RegisterUser(login, password);
    // The refusal code is carried in the message.
    if (registered != 0)
        throw std::runtime_error("the logon was refused: " + std::to_string(registered));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        throw std::runtime_error("the main window was not shown");
}

MainWindowFixture::~MainWindowFixture()
{
    // Nothing is left to ask about when the test ends.
    unsavedChanges().markSaved();
    // The window is destroyed here, after the changes are marked saved.
    m_window.reset();
}

QObject* MainWindowFixture::root() const
{
    return m_window.get();
}

QAction& MainWindowFixture::action(const QString& name)
{
    return child<QAction>(name);
}

PageFlow& MainWindowFixture::flow()
{
    return Only<PageFlow>(root());
}

ScanPage MainWindowFixture::activePage()
{
    return flow().activePage();
}

ScannerInput& MainWindowFixture::scanner()
{
    return Only<ScannerInput>(root());
}

UnsavedChanges& MainWindowFixture::unsavedChanges()
{
    return Only<UnsavedChanges>(root());
}

OrdersFeature& MainWindowFixture::orders()
{
    return Only<OrdersFeature>(root());
}

CompositionFeature& MainWindowFixture::composition()
{
    return Only<CompositionFeature>(root());
}

OutputFeature& MainWindowFixture::output()
{
    return Only<OutputFeature>(root());
}

QString MainWindowFixture::statusLine()
{
    return Only<ScanStatusBar>(root()).statusDescr();
}

bool MainWindowFixture::applyWorkMode(int mode)
{
    // When the window is on any page other than Begin, bbZakListClick is called twice. Whether
    // that worked is judged only by the final page check.
    if (activePage() != ScanPage::Begin) {
        flow().bbZakListClick();
        flow().bbZakListClick();
    }
    child<BeginPage>(QStringLiteral("tsBegin")).setWorkMode(mode);
    child<QPushButton>(QStringLiteral("btnApply")).click();
    // Success means that applying the mode brought up the Orders page.
    return activePage() == ScanPage::Orders;
}

bool MainWindowFixture::focusOrder(const QString& name)
{
    auto& page = child<OrderListPage>(QStringLiteral("tsApplay"));
    // The first order whose name matches is focused. The result is false when there is no match or
    // when focusOrder refuses.
    for (int row = 0; row < page.model().rowCount(); ++row) {
        if (page.model().order(row).name == name)
            return page.focusOrder(page.model().orderId(row));
    }
    return false;
}

bool MainWindowFixture::openOrder(int mode, const QString& name)
{
    // The order is looked for only after the mode has been applied.
    if (!applyWorkMode(mode) || !focusOrder(name))
        return false;
    child<QPushButton>(QStringLiteral("btnZakazList")).click();
    return activePage() == ScanPage::Composition;
}

QStringList MainWindowFixture::logLines() const
{
    return LogSandbox::lines(m_log.mainLogPath());
}

QString MainWindowFixture::logLine(QChar mark, const QString& text) const
{
    // The expected line is the mark, a blank, a stamp of the sandbox's current time in the C
    // locale, a blank, and the text.
    return mark + u' ' + LogTimeStamp(m_log.now(), QLocale::c()) + u' ' + text;
}
