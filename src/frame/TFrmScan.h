#pragma once

#include "app/StartUp.h"
#include "db/Session.h"

#include <QMainWindow>

#include <memory>

class CompositionCodes;
class CompositionFeature;
class ConnectionRecovery;
class SessionLogon;
class OrdersFeature;
class OutputFeature;
class PageFlow;
class QToolBar;
class ScanActions;
class ScanStatusBar;
class ScanTray;
class ScannerInput;
class ServerSessionStart;
class SessionSaving;
class UnsavedChanges;
class UserRegistration;

// The operator's main window and the program's composition root: it builds the window
// (pages, toolbar, status bar, actions), owns the database session and creates one object
// per feature, handing each what it needs. The features do the work.
class TFrmScan : public QMainWindow, public LogonTarget
{
    Q_OBJECT

public:
    // Creating the window opens the database session (InitServer).
    explicit TFrmScan(QWidget* parent = nullptr);
    ~TFrmScan() override;

    // LogonTarget
    int RegisterUser(const QString& login, const QString& password) override;
    QString unreachableReason() const override;
    QWidget* mainWindow() override { return this; }

    db::Session& session() { return MainOracleSession; }
    bool serverReady() const { return m_serverReady; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void tiTrayClick();
    void buildToolBar();
    void buildFeatures();

    // The session first: every statement component below is bound to it.
    db::Session MainOracleSession;
    std::unique_ptr<ServerSessionStart> m_serverStart;
    std::unique_ptr<UserRegistration> m_registration;
    std::unique_ptr<SessionLogon> m_logon;
    bool m_serverReady = false;

    ScanActions* m_actions = nullptr;
    QToolBar* m_toolBar = nullptr;
    ScanStatusBar* m_statusBar = nullptr;
    ScanTray* m_tray = nullptr;
    PageFlow* m_flow = nullptr;
    ScannerInput* m_scanner = nullptr;
    UnsavedChanges* m_unsavedChanges = nullptr;
    SessionSaving* m_saving = nullptr;
    ConnectionRecovery* m_recovery = nullptr;

    std::unique_ptr<CompositionCodes> m_compositionCodes;
    OrdersFeature* m_orders = nullptr;
    CompositionFeature* m_composition = nullptr;
    OutputFeature* m_output = nullptr;
};
