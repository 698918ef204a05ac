#pragma once

#include "app/StartUp.h"
#include "common/ScanState.h"
#include "db/Session.h"

#include <QMainWindow>

#include <memory>

class BeginPage;
class CompositionOperations;
class DocumentLock;
class ItemDeletion;
class UnsavedChanges;
class NomenclatureList;
class OrderListOperations;
class ScanTray;
class ServerSessionStart;
class UserRegistration;
class CompositionPage;
class OrderListPage;
class QStackedWidget;
class QToolBar;
class ScanActions;
class ScanStatusBar;
class WaybillPage;

// The operator's main window: a wizard of four pages (work mode, order list, composition,
// waybill lines) with hidden tabs, the toolbar, the status bar and the actions. It owns
// the shared state and wires the pages and their operations together.
class TFrmScan : public QMainWindow, public LogonTarget
{
    Q_OBJECT

public:
    // Creating the window opens the database session (InitServer).
    explicit TFrmScan(QWidget* parent = nullptr);
    ~TFrmScan() override;

    // LogonTarget
    int RegisterUser(const QString& login, const QString& password) override;
    QWidget* mainWindow() override { return this; }

    db::Session& session() { return MainOracleSession; }
    bool serverReady() const { return m_serverReady; }
    ScanTray& tray() { return *m_tray; }
    OrderListOperations& orderList() { return *m_orderList; }
    ServerSessionStart& serverStart() { return *m_serverStart; }
    UserRegistration& registration() { return *m_registration; }
    // The picker's nomenclature; nullptr when the session could not be opened.
    NomenclatureList* nomenclature() { return m_nomenclature.get(); }

    CompositionOperations& composition() { return *m_composition; }
    DocumentLock& documentLock() { return *m_documentLock; }
    ItemDeletion& itemDeletion() { return *m_itemDeletion; }
    UnsavedChanges& unsavedChanges() { return *m_unsavedChanges; }

    ScanState& state() { return m_state; }
    ScanActions& actions() { return *m_actions; }
    ScanStatusBar& statusLine() { return *m_statusBar; }
    QWidget* activePage() const;

    // Page flow.
    void btnApplyClick();
    void bbZakListClick();
    void bRefreshClick();
    // Opens the focused order of the order list on the composition page.
    void btnZakazListClick();
    // Asks for another active page; the changing guard may refuse. Returns whether the
    // page is active afterwards.
    bool setActivePage(QWidget* page);

    // The order-list load of the current mode: rows listed, or -100 after a failure.
    int LoadOrderList();

    BeginPage* tsBegin = nullptr;
    OrderListPage* tsApplay = nullptr;
    CompositionPage* tsZakaz = nullptr;
    WaybillPage* tsRashod = nullptr;

    // Commits the session; no unsaved changes afterwards.
    void aSaveExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void tiTrayClick();
    void buildPages();
    void buildToolBar();
    void buildComposition();
    bool pcMainPageChanging(QWidget* page);
    void pcMainChange(QWidget* page);
    void applyWorkModeSettings(int mode);
    bool routeEnter(QWidget* target);

    // The session first: every statement component below is bound to it.
    db::Session MainOracleSession;
    ScanState m_state;
    std::unique_ptr<ServerSessionStart> m_serverStart;
    std::unique_ptr<UserRegistration> m_registration;
    std::unique_ptr<OrderListOperations> m_orderList;
    std::unique_ptr<NomenclatureList> m_nomenclature;
    std::unique_ptr<CompositionOperations> m_composition;
    std::unique_ptr<DocumentLock> m_documentLock;
    std::unique_ptr<ItemDeletion> m_itemDeletion;
    UnsavedChanges* m_unsavedChanges = nullptr;
    ScanTray* m_tray = nullptr;
    bool m_serverReady = false;
    ScanActions* m_actions = nullptr;
    QStackedWidget* pcMain = nullptr;
    QToolBar* m_toolBar = nullptr;
    ScanStatusBar* m_statusBar = nullptr;
};
