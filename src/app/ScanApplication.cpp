#include "app/ScanApplication.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"

#include <exception>

ScanApplication::ScanApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ScanApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        // A lost connection is told by the main window, once.
        if (!e.isConnectionFailure())
            ShowError(e.message());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}
