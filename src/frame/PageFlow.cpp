/*
 * Keeps the wizard's pages in a map from ScanPage to a widget and optional hooks, and switches the
 * stacked widget between them. showPage asks the target page's hooks whether the change may
 * happen, switches the widget, then prepares the new page in pcMainChange. btnApplyClick reads the
 * first page's work mode, publishes its event list and settings, and moves to the order list.
 * bbZakListClick picks the page one step back from the active page and the selected mode.
 */
#include "frame/PageFlow.h"

#include "common/WorkMode.h"
#include "frame/BeginPage.h"
#include "frame/WorkModeTable.h"

#include <QStackedWidget>

// The begin page is registered without hooks, so moving to it is never guarded and entering it
// prepares nothing.
PageFlow::PageFlow(QStackedWidget* pcMain, BeginPage* tsBegin, QWidget* toolBar, QObject* parent)
    : QObject(parent), pcMain(pcMain), tsBegin(tsBegin), m_toolBar(toolBar)
{
    addPage(ScanPage::Begin, tsBegin);
    connect(tsBegin, &BeginPage::applyRequested, this, &PageFlow::btnApplyClick);
    connect(tsBegin, &BeginPage::workModeChanged, this, &PageFlow::workModeChanged);
}

void PageFlow::addPage(ScanPage page, QWidget* widget, PageHooks* hooks)
{
    m_pages.insert(page, {widget, hooks});
    pcMain->addWidget(widget);
}

QWidget* PageFlow::pageWidget(ScanPage page) const
{
    return m_pages.value(page).widget;
}

// Finds the current widget among the registered entries; a current widget that is not registered
// reads as Begin.
ScanPage PageFlow::activePage() const
{
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it->widget == pcMain->currentWidget())
            return it.key();
    }
    return ScanPage::Begin;
}

int PageFlow::workMode() const
{
    return tsBegin->workMode();
}

bool PageFlow::showPage(ScanPage page)
{
    // Showing the active page again succeeds without guard or preparation. This stops the
    // recursion when pcMainChange(Orders) calls btnApplyClick, whose showPage(Orders) then returns
    // here at once.
    if (activePage() == page)
        return true;
    if (!pcMainPageChanging(page))
        return false;
    pcMain->setCurrentWidget(pageWidget(page));
    pcMainChange(page);
    return true;
}

bool PageFlow::pcMainPageChanging(ScanPage page)
{
    // An unregistered page yields a default Entry with null hooks, so the change is allowed.
    PageHooks* hooks = m_pages.value(page).hooks;
    return !hooks || hooks->pageChanging();
}

void PageFlow::pcMainChange(ScanPage page)
{
    // Every change first hides the toolbar and clears FZakazActive, so only the composition branch
    // turns them back on.
    m_toolBar->hide();
    FZakazActive = false;
    PageHooks* hooks = m_pages.value(page).hooks;
    if (page == ScanPage::Orders) {
        // Re-applies the mode's settings; the page is active already, so nothing loads twice.
        btnApplyClick();
        if (hooks)
            hooks->pageEntered();
    } else if (page == ScanPage::Composition) {
        if (hooks)
            hooks->pageEntered();
        m_toolBar->show();
        // Set only after pageEntered returns, so compositionActive stays false while the page is
        // being prepared.
        FZakazActive = true;
    }
}

void PageFlow::btnApplyClick()
{
    const int mode = tsBegin->workMode();
    // A value that is not a work mode returns before any signal, leaving the event list and page
    // as they are.
    if (!IsWorkMode(mode))
        return;
    emit eventListChanged(QString());
    const std::optional<WorkModeSettings> settings = WorkModeSettingsOf(mode);
    // A mode without settings stops here with the event list already emptied and the page
    // unchanged.
    if (!settings)
        return;
    // Stored before the signals, so receivers calling orderEvent() see the new mode's event.
    FOrderEvent = settings->orderEvent;
    emit eventListChanged(settings->eventList);
    emit workModeApplied(*settings);
    showPage(ScanPage::Orders);
}

void PageFlow::reloadActivePage()
{
    // Pages without hooks, such as Begin, reload nothing.
    if (PageHooks* hooks = m_pages.value(activePage()).hooks)
        hooks->reload();
}

void PageFlow::bbZakListClick()
{
    const ScanPage page = activePage();
    const bool modeSelected = IsWorkMode(tsBegin->workMode());
    // Waybills goes back to Composition only when a focus check was set and reports an order.
    // Orders goes back to Begin whatever the mode. Any other case, such as Begin itself, stays
    // put.
    if (modeSelected && page == ScanPage::Waybills && m_orderFocused && m_orderFocused())
        showPage(ScanPage::Composition);
    else if (modeSelected && page == ScanPage::Composition)
        showPage(ScanPage::Orders);
    else if (page == ScanPage::Orders)
        showPage(ScanPage::Begin);
}
