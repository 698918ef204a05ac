/*
 * The main window: a stack of four pages (start, order list, composition, waybill), a toolbar, a
 * status bar and a tray icon. The constructor builds the pages, the toolbar and the status bar
 * before the operation objects, which take references to them. Every page change goes through
 * setActivePage, which asks pcMainPageChanging for permission and then runs pcMainChange; the
 * toolbar is hidden on each change and shown again only for the composition page. An
 * application-wide event filter routes Enter to page buttons, and closing asks whether to commit
 * or roll back the session.
 */
#include "orders/TFrmScan.h"

#include "app/ScanTray.h"
#include "app/ServerSessionStart.h"
#include "app/UserRegistration.h"
#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "composition/CompositionOperations.h"
#include "composition/CompositionPage.h"
#include "composition/DocumentLock.h"
#include "composition/ItemDeletion.h"
#include "composition/NomenclatureList.h"
#include "composition/UnsavedChanges.h"
#include "log/TfrmLog.h"
#include "orders/BeginPage.h"
#include "orders/OrderListOperations.h"
#include "orders/OrderListPage.h"
#include "orders/ScanActions.h"
#include "orders/ScanStatusBar.h"
#include "orders/WorkModeTable.h"
#include "output/WaybillPage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include <utility>

TFrmScan::TFrmScan(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmScan"));
    setWindowTitle(QStringLiteral("Зорвел Систем. Обработка заявки на услугу"));
    m_actions = new ScanActions(this);
    buildPages();
    buildToolBar();
    m_statusBar = new ScanStatusBar(this);
    setStatusBar(m_statusBar);
    // Made after buildPages and the status bar, since it takes the order page and writes through
    // m_statusBar.
    m_orderList = std::make_unique<OrderListOperations>(
        MainOracleSession, m_state, *tsApplay,
        [this](const QString& text) { m_statusBar->setStatusDescr(text); });
    connect(m_actions->aFindOrder, &QAction::triggered, this,
            [this] { m_orderList->aFindOrderExecute(); });
    connect(m_actions->aSave, &QAction::triggered, this, &TFrmScan::aSaveExecute);
    // buildComposition connects buttons of tsApplay and tsZakaz, so it must follow buildPages;
    // FormCreate then sets up the tray and the server.
    buildComposition();
    FormCreate();

    resize(900, 620);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // An application-wide filter, so every key press in the program passes through eventFilter;
    // the destructor removes it.
    qApp->installEventFilter(this);
}

TFrmScan::~TFrmScan()
{
    qApp->removeEventFilter(this);
}

void TFrmScan::FormCreate()
{
    // No taskbar button: the program is reached through its tray icon.
    setWindowFlag(Qt::Tool);
    m_tray = new ScanTray(m_actions->aProtocol, this);
    m_tray->setHint(
        QStringLiteral("Сервер %1").arg(QString::fromUtf16(ServerSessionStart::ModuleName)));
    connect(m_actions->aProtocol, &QAction::triggered, this, [this] { ShowLogViewer(this); });
    connect(m_tray, &ScanTray::N4Click, this, [this] {
        raise();
        activateWindow();
    });
    connect(m_tray, &ScanTray::N3Click, this, &QWidget::close);
    connect(m_tray, &ScanTray::tiTrayClick, this, &TFrmScan::tiTrayClick);

    m_serverStart = std::make_unique<ServerSessionStart>(MainOracleSession);
    m_registration = std::make_unique<UserRegistration>(MainOracleSession, [this] {
        // Without an open session there is no picker, and every logon attempt fails.
        if (!m_nomenclature)
            throw std::runtime_error("the nomenclature picker does not exist");
        m_nomenclature->LoadNomList(QString());
    });
    // The nomenclature picker is made only when the server session started.
    m_serverReady =
        m_serverStart->InitServer([this](bool connected) { m_tray->SetTrayState(connected); });
    if (m_serverReady)
        m_nomenclature = std::make_unique<NomenclatureList>(MainOracleSession);
}

int TFrmScan::RegisterUser(const QString& login, const QString& password)
{
    return m_registration->RegisterUser(login, password);
}

void TFrmScan::aSaveExecute()
{
    // Commits all of the session's work and disables Save until UnsavedChanges reports a new
    // change.
    MainOracleSession.commit();
    m_state.FSaved = true;
    m_actions->aSave->setEnabled(false);
}

void TFrmScan::closeEvent(QCloseEvent* event)
{
    if (!m_state.FSaved) {
        // Yes commits and No rolls back. Cancel, or dismissing the box, ignores the event and
        // keeps the window open.
        switch (AskYesNoCancel(QStringLiteral("Сохранить изменения?"))) {
        case QMessageBox::Yes:
            aSaveExecute();
            break;
        case QMessageBox::No:
            MainOracleSession.rollback();
            break;
        default:
            event->ignore();
            return;
        }
    }
    event->accept();
    // A tool window does not end the program by closing; the main window does.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFrmScan::changeEvent(QEvent* event)
{
    // Minimising shows the tray icon, through which the window is brought back.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_tray->show();
    QMainWindow::changeEvent(event);
}

void TFrmScan::tiTrayClick()
{
    // showNormal restores a minimised window before raising it.
    showNormal();
    raise();
    activateWindow();
}

void TFrmScan::buildPages()
{
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsBegin = new BeginPage(pcMain);
    tsApplay = new OrderListPage(m_actions->aFindOrder, pcMain);
    tsZakaz = new CompositionPage(
        {m_actions->addPosition, m_actions->aDelete, m_actions->aaInfo, m_actions->aGetNaklList},
        pcMain);
    tsRashod = new WaybillPage(m_actions->aNaklDone, pcMain);
    // Added in this order, so the stack holds start, order list, composition and waybill at
    // indexes 0 to 3.
    for (QWidget* page : {static_cast<QWidget*>(tsBegin), static_cast<QWidget*>(tsApplay),
                          static_cast<QWidget*>(tsZakaz), static_cast<QWidget*>(tsRashod)})
        pcMain->addWidget(page);
    // The start page is set directly, so no page hook and no list load run at startup.
    pcMain->setCurrentWidget(tsBegin);
    setCentralWidget(pcMain);

    connect(tsBegin->btnApply, &QPushButton::clicked, this, &TFrmScan::btnApplyClick);
    connect(tsBegin, &BeginPage::workModeChanged, this,
            [this](int mode) { m_state.workMode = mode; });
    connect(tsApplay->bRefresh, &QPushButton::clicked, this, &TFrmScan::bRefreshClick);
    // All three back buttons share one handler, which decides from the active page where to go.
    for (QPushButton* back : {tsApplay->btnBack, tsZakaz->cxButton6, tsRashod->bbZakList})
        connect(back, &QPushButton::clicked, this, &TFrmScan::bbZakListClick);
}

void TFrmScan::buildComposition()
{
    m_composition = std::make_unique<CompositionOperations>(
        MainOracleSession, m_state, *tsZakaz,
        [this](const QString& text) { m_statusBar->setStatusDescr(text); });
    m_documentLock = std::make_unique<DocumentLock>(MainOracleSession);
    m_unsavedChanges = new UnsavedChanges(m_state, this);
    m_itemDeletion = std::make_unique<ItemDeletion>(MainOracleSession, *tsZakaz, *m_documentLock,
                                                    *m_unsavedChanges);
    connect(m_unsavedChanges, &UnsavedChanges::changed, m_actions->aSave,
            [this] { m_actions->aSave->setEnabled(true); });
    connect(m_actions->aRefresh, &QAction::triggered, this, [this] { m_composition->Refresh(); });
    connect(m_actions->aDelete, &QAction::triggered, this,
            [this] { m_itemDeletion->aDeleteExecute(); });
    // The Delete key on the composition page goes through the same action as the toolbar button.
    connect(tsZakaz, &CompositionPage::deleteKeyPressed, m_actions->aDelete, &QAction::trigger);
    connect(tsApplay->btnZakazList, &QPushButton::clicked, this, &TFrmScan::btnZakazListClick);
    // A double click on a row opens the order just as the button does.
    connect(tsApplay->tlApplyList, &QAbstractItemView::doubleClicked, this,
            &TFrmScan::btnZakazListClick);
}

void TFrmScan::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    // The toolbar cannot be hidden or moved by the user; only pcMainChange shows and hides it.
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
    // The label items show their captions beside the pictures.
    for (QAction* labelled : {a.aPrintEtik, a.aPrintEtik_New}) {
        // widgetForAction may give no widget, or one that is not a QToolButton; the cast check
        // skips either case.
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(labelled)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
}

QWidget* TFrmScan::activePage() const
{
    return pcMain->currentWidget();
}

bool TFrmScan::setActivePage(QWidget* page)
{
    // Staying on the same page runs neither hook, so selecting the order page again does not
    // reload the list.
    if (pcMain->currentWidget() == page)
        return true;
    // A refusal leaves the current page and its state untouched.
    if (!pcMainPageChanging(page))
        return false;
    pcMain->setCurrentWidget(page);
    pcMainChange(page);
    return true;
}

bool TFrmScan::pcMainPageChanging(QWidget* page)
{
    // The order page is entered only with a freshly loaded, non-empty list.
    if (page == tsApplay)
        return LoadOrderList() > 0;
    return true;
}

void TFrmScan::pcMainChange(QWidget* page)
{
    m_toolBar->hide();
    m_state.FZakazActive = false;
    if (page == tsApplay) {
        // Entering the list runs btnApplyClick, which applies the mode's settings again; its own
        // setActivePage(tsApplay) returns at once, since the page is already current.
        btnApplyClick();
    } else if (page == tsZakaz) {
        // The refresh action loads the composition on entry. FZakazActive is set last, after
        // renumbering and focusing the list.
        m_actions->aRefresh->trigger();
        m_toolBar->show();
        tsZakaz->Renumber();
        tsZakaz->tlZakazList->setFocus();
        m_state.FZakazActive = true;
    }
}

void TFrmScan::applyWorkModeSettings(int mode)
{
    const std::optional<WorkModeSettings> settings = WorkModeSettingsOf(mode);
    // An unknown mode changes nothing.
    if (!settings)
        return;
    m_state.FOrderEvent = settings->orderEvent;
    m_state.FEventList = settings->eventList;
    tsZakaz->bStatus->setText(settings->statusCaption);
    tsZakaz->bStatus->setEnabled(settings->statusEnabled);
    m_state.FDoneEvent = settings->doneEvent;
    // An unset column group keeps its present visibility.
    if (settings->statusColumns)
        tsApplay->setStatusColumnsVisible(*settings->statusColumns);
    if (settings->receptionColumns)
        tsApplay->setReceptionColumnsVisible(*settings->receptionColumns);
    // This only enables the waybill action; a mode without the flag leaves it as it was.
    if (settings->enablesWaybills)
        m_actions->aGetNaklList->setEnabled(true);
}

void TFrmScan::btnApplyClick()
{
    const int mode = tsBegin->workMode();
    if (!IsWorkMode(mode))
        return;
    m_state.workMode = mode;
    // The events are cleared before the cartridge-check return, so that mode keeps no earlier
    // mode's events.
    m_state.FEventList.clear();
    // Cartridge check stays on the current page and applies no settings.
    if (mode == wmCartridgeCheck)
        return;
    applyWorkModeSettings(mode);
    setActivePage(tsApplay);
}

void TFrmScan::bbZakListClick()
{
    const QWidget* page = activePage();
    const bool modeSelected = IsWorkMode(tsBegin->workMode());
    // Back from the waybill page goes to the composition only with a focused order, and back from
    // the composition goes to the list when a mode is selected. Back from the list goes to the
    // start page; any other case does nothing.
    if (modeSelected && page == tsRashod && tsApplay->focusedOrder())
        setActivePage(tsZakaz);
    else if (modeSelected && page == tsZakaz)
        setActivePage(tsApplay);
    else if (page == tsApplay)
        setActivePage(tsBegin);
}

void TFrmScan::btnZakazListClick()
{
    if (!IsWorkMode(tsBegin->workMode()) || !tsApplay->focusedOrder())
        return;
    // In processing, a buffer that starts with '7' is taken as an item code. std::exchange empties
    // the buffer even when the lookup then fails, so "7123" is looked up once and FScanBuffer is
    // left empty.
    if (tsBegin->workMode() == wmProcessing && m_state.FScanBuffer.startsWith(u'7')) {
        const QString code = std::exchange(m_state.FScanBuffer, QString());
        qint64 orderId = 0;
        if (!m_orderList->FindOrderByItemCode(code, orderId)) {
            ShowWarning(QStringLiteral("Бар код не найден в списке необработанных заявок! ЗУ ID=") +
                        QString::number(orderId));
            return;
        }
    }
    // Entering the page reloads the order opened before; the new one is loaded below.
    setActivePage(tsZakaz);
    // Read after the switch, so the caption and the ids use the order focused once the lookup and
    // the page change are done.
    const ScanOrder* order = tsApplay->focusedOrder();
    if (!order)
        return;
    tsZakaz->pnZakaz->setText(QStringLiteral("  Ввод составов услуг: (") + order->name + u')');
    // FOrderId is set after setActivePage, so entering the page refreshes the order opened before.
    m_state.FOrderId = order->id.toLongLong();
    if (tsBegin->workMode() == wmReception) {
        bool number = false;
        // TEST counts only when it parses as the number 1: "1" and "1.0" do, while "", "x" and "0"
        // do not.
        const bool test = order->test.toDouble(&number) == 1 && number;
        tsZakaz->bStatus->setText(test ? QStringLiteral("Тест. проведено")
                                       : QStringLiteral("Прием окончен"));
        m_state.FDoneEvent = test ? QStringLiteral("ORDER_USL_5") : QStringLiteral("ORDER_USL_2");
    }
    // Triggered after FOrderId and FDoneEvent are set, so this refresh loads the newly opened
    // order.
    m_actions->aRefresh->trigger();
}

void TFrmScan::bRefreshClick()
{
    LoadOrderList();
}

bool TFrmScan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return or keypad Enter with no modifier but the keypad flag; Shift+Enter and the like
        // pass through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // The key is consumed only when routeEnter pressed a button; otherwise it goes on to
            // its target.
            if (auto* target = qobject_cast<QWidget*>(watched); target && routeEnter(target))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Enter presses the default button of the first two pages, or the page's button that
// holds the focus. Elsewhere it reaches the focused control (a scanned code ends with it).
bool TFrmScan::routeEnter(QWidget* target)
{
    QWidget* page = activePage();
    // Keys for other windows, such as dialogs, or for controls outside the active page are left
    // alone.
    if (target->window() != this || !page->isAncestorOf(target))
        return false;
    QPushButton* defaultButton = nullptr;
    if (page == tsBegin)
        defaultButton = tsBegin->btnApply;
    else if (page == tsApplay)
        defaultButton = tsApplay->btnZakazList;
    else
        return false;
    // A focused, enabled push button on the page wins over the default button; for example, Back
    // with the focus gets Enter.
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused && page->isAncestorOf(focused) && focused->isEnabled()) {
        focused->click();
        return true;
    }
    // When the default button is disabled, the key goes on to the focused control.
    if (!defaultButton->isEnabled())
        return false;
    defaultButton->click();
    return true;
}

int TFrmScan::LoadOrderList()
{
    // Returns the count that pcMainPageChanging tests before entering the order page.
    return m_orderList->LoadOrderList();
}
