#include "app/ScanApplication.h"

#include "common/MessageBoxes.h"

#include <exception>

ScanApplication::ScanApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ScanApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}
