#pragma once

#include "common/PageNavigator.h"
#include "common/WorkModeSource.h"

#include <QMap>
#include <QObject>

#include <functional>

class BeginPage;
class QStackedWidget;
struct WorkModeSettings;

// The main window's wizard: the pages of pcMain with hidden tabs, the moves between them
// (the page-changing guard, the preparation of a new page, one step back) and the work
// mode applied on the first page. FOrderEvent and FZakazActive live here.
class PageFlow : public QObject, public PageNavigator, public WorkModeSource
{
    Q_OBJECT

public:
    // toolBar: hidden by every page change, shown again on the composition page.
    PageFlow(QStackedWidget* pcMain, BeginPage* tsBegin, QWidget* toolBar,
             QObject* parent = nullptr);

    // A page and, when it has one, the owner that guards and prepares it.
    void addPage(ScanPage page, QWidget* widget, PageHooks* hooks = nullptr);
    // Whether the order list has a focused order (the way back from the waybill page).
    void setOrderFocusCheck(std::function<bool()> check) { m_orderFocused = std::move(check); }

    bool showPage(ScanPage page) override;
    ScanPage activePage() const override;
    QWidget* pageWidget(ScanPage page) const;

    int workMode() const override;
    QString orderEvent() const override { return FOrderEvent; }
    // The composition page is the active page and prepared.
    bool compositionActive() const { return FZakazActive; }

    // Applies the chosen work mode and asks for the order list.
    void btnApplyClick();
    // One step back.
    void bbZakListClick();
    // The active page reads the server's state again.
    void reloadActivePage();

signals:
    // The applied mode's events (emptied first, then the mode's own list).
    void eventListChanged(const QString& eventList);
    // Another work mode was chosen on the first page (not applied yet).
    void workModeChanged();
    // An order mode was applied; the cartridge check applies none.
    void workModeApplied(const WorkModeSettings& settings);

private:
    struct Entry
    {
        QWidget* widget = nullptr;
        PageHooks* hooks = nullptr;
    };

    bool pcMainPageChanging(ScanPage page);
    void pcMainChange(ScanPage page);

    QStackedWidget* pcMain;
    BeginPage* tsBegin;
    QWidget* m_toolBar;
    QMap<ScanPage, Entry> m_pages;
    std::function<bool()> m_orderFocused;
    QString FOrderEvent;
    bool FZakazActive = false;
};
