/*
 * Builds the main window and wires its parts in a fixed order: actions, toolbar, status bar,
 * server start and user registration, logon, features and pages, tray, connection recovery, idle
 * transaction end. The features share one FeatureContext holding the status line, page flow,
 * scanner and unsaved changes. The window connects their signals: applying a work mode sets the
 * order columns and the status button, and opening an order loads its composition. Closing asks
 * SessionSaving first and then quits the application, because the tool window is reached through
 * the tray.
 */
#include "frame/TFrmScan.h"

#include "app/ScanTray.h"
#include "app/ServerSessionStart.h"
#include "app/SessionLogon.h"
#include "app/UserRegistration.h"
#include "common/FeatureContext.h"
#include "common/UnsavedChanges.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "composition/NomenclatureList.h"
#include "db/IdleTransactionEnd.h"
#include "frame/BeginPage.h"
#include "frame/CheckMemoCodes.h"
#include "frame/CompositionCodes.h"
#include "frame/ConnectionRecovery.h"
#include "frame/PageFlow.h"
#include "frame/ScanActions.h"
#include "frame/ScanStatusBar.h"
#include "frame/ScannerInput.h"
#include "frame/SessionSaving.h"
#include "frame/WorkModeTable.h"
#include "log/TfrmLog.h"
#include "orders/OrderListPage.h"
#include "orders/OrdersFeature.h"
#include "orders/ScanOrder.h"
#include "output/OutputFeature.h"
#include "output/WaybillPage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

TFrmScan::TFrmScan(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmScan"));
    setWindowTitle(QStringLiteral("Зорвел Систем. Обработка заявки на услугу"));
    // Actions come first: buildToolBar adds them, and buildFeatures hands them to the features.
    m_actions = new ScanActions(this);
    buildToolBar();
    m_statusBar = new ScanStatusBar(this);
    setStatusBar(m_statusBar);
    m_serverStart = std::make_unique<ServerSessionStart>(MainOracleSession);
    // The callback reads m_composition, which buildFeatures sets later, so it must not run before
    // then.
    m_registration = std::make_unique<UserRegistration>(
        MainOracleSession, [this] { m_composition->nomenclature().LoadNomList(QString()); });
    // m_tray is created only in FormCreate, so the logon must not call this before that.
    const auto setTrayState = [this](bool connected) { m_tray->SetTrayState(connected); };
    m_logon = std::make_unique<SessionLogon>(MainOracleSession, *m_serverStart, *m_registration,
                                             setTrayState);
    // Must precede FormCreate and ConnectionRecovery, which use m_unsavedChanges, m_statusBar and
    // m_flow created or wired here.
    buildFeatures();
    FormCreate();
    // The window itself is the LogonTarget: RegisterUser and unreachableReason forward to
    // SessionLogon.
    m_recovery = new ConnectionRecovery(MainOracleSession, *this, *m_unsavedChanges, *m_statusBar,
                                        this, setTrayState);
    // After a new logon the active page reads the server's state again.
    connect(m_recovery, &ConnectionRecovery::reconnected, m_flow, &PageFlow::reloadActivePage);
    // Owned through its parent, the window, so no member keeps it.
    new db::IdleTransactionEnd(MainOracleSession, this);

    resize(900, 620);
    // Centred in the primary screen's free area; without a screen the default position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFrmScan::~TFrmScan() = default;

void TFrmScan::buildFeatures()
{
    auto* pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    setCentralWidget(pcMain);
    auto* tsBegin = new BeginPage;
    // Needs m_toolBar, which buildToolBar has already created.
    m_flow = new PageFlow(pcMain, tsBegin, m_toolBar, this);
    m_scanner = new ScannerInput(this, *m_flow, this);
    m_unsavedChanges = new UnsavedChanges(this);
    m_saving = new SessionSaving(MainOracleSession, *m_unsavedChanges, m_actions->aSave, this);

    const FeatureContext context{
        this,
        *m_statusBar,
        *m_flow,
        *m_flow,
        *m_scanner,
        *m_unsavedChanges,
        {m_serverStart->dResponse(), m_serverStart->dReason(), m_registration->dConcurent()}};
    const ScanActions& a = *m_actions;
    m_orders = new OrdersFeature(MainOracleSession, context, a.aFindOrder, this);
    // aGetNaklList goes to both the composition and the output feature.
    m_composition = new CompositionFeature(
        MainOracleSession, context,
        {a.aRefresh, a.aDelete, a.addPosition, a.aAddPosition, a.aaInfo, a.aGetNaklList}, this);
    m_output =
        new OutputFeature(MainOracleSession, context, *m_composition, {a.aGetNaklList, a.aNaklDone},
                          {a.aReport, a.aPrintEtik, a.aPrintEtik_New, a.aCommandCodes}, this);

    // Each feature serves as its own page's hooks, so PageFlow's guard and preparation call into
    // it.
    m_flow->addPage(ScanPage::Orders, m_orders->page(), m_orders);
    m_flow->addPage(ScanPage::Composition, m_composition->page(), m_composition);
    m_flow->addPage(ScanPage::Waybills, m_output->page(), m_output);
    m_flow->setOrderFocusCheck([this] { return m_orders->hasFocusedOrder(); });

    // Only the start page and the order list get an Enter button. On the composition and waybill
    // pages Enter reaches the scan controls.
    m_scanner->addDefaultButton(tsBegin, tsBegin->defaultButton());
    m_scanner->addDefaultButton(m_orders->page(), m_orders->page()->defaultButton());
    m_scanner->attachOrderList(m_orders->page()->scanControl());
    // Kept in a member because the scanner holds only a reference to it; CheckMemoCodes lives as a
    // child of the window.
    m_compositionCodes = std::make_unique<CompositionCodes>(*m_composition, *m_flow, *m_saving);
    m_scanner->attachCompositionList(m_composition->page()->scanControl(), *m_compositionCodes);
    m_scanner->attachScanMemo(tsBegin->scanControl(),
                              *new CheckMemoCodes(m_composition->itemParams(), this));

    connect(m_flow, &PageFlow::eventListChanged, m_orders, &OrdersFeature::setEventList);
    connect(m_flow, &PageFlow::workModeApplied, this, [this](const WorkModeSettings& mode) {
        m_orders->showColumns(mode.statusColumns, mode.receptionColumns);
        m_output->statusButton().applyWorkMode(mode.statusCaption, mode.statusEnabled,
                                               mode.doneEvent);
        // An applied mode only ever enables waybills here; nothing in this file disables the
        // action again.
        if (mode.enablesWaybills)
            m_actions->aGetNaklList->setEnabled(true);
    });
    connect(m_orders, &OrdersFeature::orderOpened, this, [this](const ScanOrder& order) {
        // The status button learns the order's test before the composition loads it.
        m_output->statusButton().orderOpened(order.test);
        m_composition->openOrder(order.id, order.name);
    });
    // Each page's "Назад" is one step back.
    connect(m_orders->page(), &OrderListPage::backRequested, m_flow, &PageFlow::bbZakListClick);
    connect(m_composition->page(), &CompositionPage::backRequested, m_flow,
            &PageFlow::bbZakListClick);
    connect(m_output->page(), &WaybillPage::backRequested, m_flow, &PageFlow::bbZakListClick);
}

void TFrmScan::FormCreate()
{
    // No taskbar button: the program is reached through its tray icon.
    setWindowFlag(Qt::Tool);
    // The tray menu carries aProtocol, which opens the log viewer below.
    m_tray = new ScanTray(m_actions->aProtocol, this);
    m_tray->setHint(
        QStringLiteral("Сервер %1").arg(QString::fromUtf16(ServerSessionStart::ModuleName)));
    connect(m_actions->aProtocol, &QAction::triggered, this, [this] { ShowLogViewer(this); });
    connect(m_tray, &ScanTray::N4Click, this, [this] {
        raise();
        activateWindow();
    });
    // Exit from the tray closes the window and so passes through the save question in closeEvent.
    connect(m_tray, &ScanTray::N3Click, this, &QWidget::close);
    connect(m_tray, &ScanTray::tiTrayClick, this, &TFrmScan::tiTrayClick);

    // The same tray callback as the logon's, so the tray follows the server connection.
    m_serverReady =
        m_serverStart->InitServer([this](bool connected) { m_tray->SetTrayState(connected); });
}

int TFrmScan::RegisterUser(const QString& login, const QString& password)
{
    return m_logon->RegisterUser(login, password);
}

QString TFrmScan::unreachableReason() const
{
    return m_logon->unreachableReason();
}

void TFrmScan::closeEvent(QCloseEvent* event)
{
    // Cancel, or a failed save or rollback, keeps the window open.
    if (!m_saving->confirmClose()) {
        event->ignore();
        return;
    }
    // The quit is queued, so it runs after closeEvent returns and the close completes.
    event->accept();
    // A tool window does not end the program by closing; the main window does.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFrmScan::changeEvent(QEvent* event)
{
    // Minimizing shows the tray icon, the way back through tiTrayClick.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_tray->show();
    QMainWindow::changeEvent(event);
}

void TFrmScan::tiTrayClick()
{
    // showNormal restores a minimized window before it is raised and activated.
    showNormal();
    raise();
    activateWindow();
}

void TFrmScan::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar"));
    // The toolbar cannot move, float or be hidden through its context menu or toggle action, so
    // only PageFlow shows or hides it.
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->toggleViewAction()->setEnabled(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const ScanActions& a = *m_actions;
    m_toolBar->addAction(a.aRefresh);
    m_toolBar->addSeparator();
    m_toolBar->addAction(a.addPosition);
    m_toolBar->addAction(a.aAddPosition);
    m_toolBar->addAction(a.aDelete);
    m_toolBar->addSeparator();
    m_toolBar->addAction(a.aaInfo);
    m_toolBar->addAction(a.aReport);
    m_toolBar->addSeparator();
    m_toolBar->addAction(a.aPrintEtik);
    m_toolBar->addSeparator();
    m_toolBar->addAction(a.aPrintEtik_New);
    m_toolBar->addSeparator();
    m_toolBar->addAction(a.aCommandCodes);
    // The printing items show their captions beside the pictures.
    for (QAction* labelled : {a.aPrintEtik, a.aPrintEtik_New, a.aCommandCodes}) {
        // widgetForAction finds a button only after addAction, so this must follow the additions
        // above.
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(labelled)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}
