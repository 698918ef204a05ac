#include "app/ScanApplication.h"

#include "common/MessageBoxes.h"
#include "db/Error.h"

#include <exception>

ScanApplication::ScanApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_toolkitTranslation(QLocale(QLocale::Russian, QLocale::Russia))
{
}

bool ScanApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& e) {
        // A lost connection is told by the main window, once; the operator gets the server's
        // message, not the server's call stack.
        if (!e.isConnectionFailure())
            ShowError(e.operatorMessage());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}
