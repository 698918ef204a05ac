#pragma once

#include "common/PageNavigator.h"
#include "support/LogSandbox.h"
#include "support/SettingsSandbox.h"
#include "support/WindowTestHelpers.h"

#include <QString>
#include <QStringList>

#include <memory>

class CompositionFeature;
class OrdersFeature;
class OutputFeature;
class PageFlow;
class QAction;
class ScannerInput;
class TestDatabase;
class TFrmScan;
class UnsavedChanges;

// A logged-on main window on a test database, as start-up leaves it: the machine-wide
// settings point at the database, the log runs in a temporary folder with a fixed clock,
// and the operator is registered and the window shown. Throws when the window cannot log
// on (the test fails). Tests reach the window's parts by object name, as a user sees them.
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const TestDatabase& database,
                               const QString& login = QStringLiteral("operator"),
                               const QString& password = QStringLiteral("operator"));
    // The same on a database given by its conninfo (a workstation process of a test).
    MainWindowFixture(const QString& conninfo, const QString& login, const QString& password);
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    TFrmScan& window() { return *m_window; }
    // A widget or action of the window by object name.
    template <class T> T& child(const QString& name) { return Child<T>(root(), name); }
    // The window as the parent of everything it holds.
    QObject* root() const;
    QAction& action(const QString& name);

    PageFlow& flow();
    ScanPage activePage();
    ScannerInput& scanner();
    UnsavedChanges& unsavedChanges();
    OrdersFeature& orders();
    CompositionFeature& composition();
    OutputFeature& output();
    // The status line's text.
    QString statusLine();

    // Picks the work mode and presses "Выбор заявки"; true when the order list shows.
    bool applyWorkMode(int mode);
    // Focuses the listed order of that name; false when it is not listed.
    bool focusOrder(const QString& name);
    // Applies the mode, focuses the order and presses "Ввод составов услуг"; true when
    // the composition page shows.
    bool openOrder(int mode, const QString& name);

    // The lines of this run's main log, and how a message's first line is written there.
    QStringList logLines() const;
    QString logLine(QChar mark, const QString& text) const;

private:
    SettingsSandbox m_settings;
    LogSandbox m_log;
    std::unique_ptr<TFrmScan> m_window;
};
