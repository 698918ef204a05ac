#pragma once

#include "app/FocusReturn.h"
#include "app/ToolkitTranslation.h"

#include <QApplication>

// The program's application object. The program speaks Russian, and so do the toolkit's own
// texts (standard buttons, file dialog, edit menus), whatever the system's language.
// An error that no operation caught ends the event handler it came from and is shown in an
// error box; the program goes on. A closed dialog gives the keyboard back to its window.
class ScanApplication : public QApplication
{
    Q_OBJECT

public:
    ScanApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ToolkitTranslation m_toolkitTranslation;
    FocusReturn m_focusReturn;
};
