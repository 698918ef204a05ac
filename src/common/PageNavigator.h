#pragma once

// The pages of the main window, in their order.
enum class ScanPage
{
    Begin,       // tsBegin: the work mode
    Orders,      // tsApplay: the order list
    Composition, // tsZakaz: the opened order's items
    Waybills,    // tsRashod: the opened order's waybill lines
};

// Asks the main window for another page. The page being entered may refuse (the order
// list is entered only with a freshly loaded, non-empty list).
class PageNavigator
{
public:
    virtual ~PageNavigator() = default;
    // True when the page is the active one afterwards.
    virtual bool showPage(ScanPage page) = 0;
    virtual ScanPage activePage() const = 0;
};

// What a page's owner does when the main window changes pages.
class PageHooks
{
public:
    virtual ~PageHooks() = default;
    // Before the page becomes the active one; false keeps the current page.
    virtual bool pageChanging() { return true; }
    // After the page became the active one.
    virtual void pageEntered() {}
    // The active page shows the server's state again (the session was opened anew, and the
    // server may hold what the window could not see: a change committed as the connection
    // was lost, another workstation's work meanwhile).
    virtual void reload() {}
};
