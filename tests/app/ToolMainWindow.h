#pragma once

#include "app/StartUp.h"

#include <QWidget>

#include <functional>

// A main window as start-up sees the program's own: a tool window (no taskbar button)
// whose close ends the main loop, and a server that accepts every logon. Once the main
// loop runs with it, it calls whenRunning.
class ToolMainWindow : public QWidget, public LogonTarget
{
public:
    explicit ToolMainWindow(std::function<void(ToolMainWindow&)> whenRunning);

    int RegisterUser(const QString& login, const QString& password) override;
    QString unreachableReason() const override { return {}; }
    QWidget* mainWindow() override { return this; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void(ToolMainWindow&)> m_whenRunning;
};
