#pragma once

#include "common/LogonLists.h"

class PageNavigator;
class ScanBuffer;
class StatusLine;
class UnsavedChanges;
class WorkModeSource;
class QWidget;

// What the main window hands each feature it holds: the window (the parent of the
// feature's dialogs), the status line, the page navigator, the work mode, the scanner's
// buffer, the owner of the unsaved-changes state and the lists loaded at logon. The
// database session is passed on its own.
struct FeatureContext
{
    QWidget* window;
    StatusLine& statusLine;
    PageNavigator& navigator;
    const WorkModeSource& workMode;
    ScanBuffer& scanBuffer;
    UnsavedChanges& unsavedChanges;
    LogonLists logonLists;
};
