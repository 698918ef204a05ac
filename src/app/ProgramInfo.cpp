#include "app/ProgramInfo.h"

// The pictures are compiled into this static library; its resource initialiser must be
// referenced, or the linker drops it.
static void ensureResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    Q_UNUSED(loaded);
}

QString ProgramVersionText()
{
    return QStringLiteral("Сканер 5.0");
}

QPixmap ProgramLogo()
{
    ensureResources();
    return QPixmap(QStringLiteral(":/app/LOGO"));
}

QIcon ProgramIcon()
{
    ensureResources();
    return QIcon(QStringLiteral(":/app/MAINICON"));
}

QIcon TrayPicture(bool connected)
{
    ensureResources();
    return QIcon(connected ? QStringLiteral(":/app/SERVER_TRAY_NORMAL")
                           : QStringLiteral(":/app/SERVER_TRAY_UNCONNECTED"));
}
