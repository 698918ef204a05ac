#pragma once

#include "support/LogSandbox.h"
#include "support/SettingsSandbox.h"

#include <QString>
#include <QStringList>

#include <memory>

class TestDatabase;
class TFrmScan;

// A logged-on main window on a test database, as start-up leaves it: the machine-wide
// settings point at the database, the log runs in a temporary folder with a fixed clock,
// and the operator is registered. Throws when the window cannot log on (the test fails).
class MainWindowFixture
{
public:
    explicit MainWindowFixture(const TestDatabase& database,
                               const QString& login = QStringLiteral("operator"),
                               const QString& password = QStringLiteral("operator"));
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    TFrmScan& window() { return *m_window; }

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
