/*
 * Owns the tray icon and its context menu and turns their clicks into this object's signals. The
 * icon is a child of this object and the menu a child of the window.
 */
#include "app/ScanTray.h"

#include "app/ProgramInfo.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

ScanTray::ScanTray(QAction* aProtocol, QWidget* window)
    : QObject(window), tiTray(new QSystemTrayIcon(this)), pmTray(new QMenu(window))
{
    pmTray->setObjectName(QStringLiteral("pmTray"));
    // The menu order is activate, the passed-in log action, a separator, then exit. The two own
    // items only re-emit N4Click and N3Click.
    QAction* N4 = pmTray->addAction(QStringLiteral("Активизировать"));
    N4->setObjectName(QStringLiteral("N4"));
    pmTray->addAction(aProtocol);
    pmTray->addSeparator();
    QAction* N3 = pmTray->addAction(QStringLiteral("Завершение работы"));
    N3->setObjectName(QStringLiteral("N3"));
    connect(N4, &QAction::triggered, this, &ScanTray::N4Click);
    connect(N3, &QAction::triggered, this, &ScanTray::N3Click);

    tiTray->setContextMenu(pmTray);
    connect(tiTray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                // A single or double click raises tiTrayClick; other activations, such as the
                // context click that opens the menu, raise nothing.
                if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                    emit tiTrayClick();
            });
}

ScanTray::~ScanTray()
{
    tiTray->hide();
}

void ScanTray::SetTrayState(bool connected)
{
    m_connected = connected;
    tiTray->setIcon(TrayPicture(connected));
    // Without a picture the icon is not shown; the first picture makes it visible.
    tiTray->show();
}

QString ScanTray::hint() const
{
    return tiTray->toolTip();
}

void ScanTray::setHint(const QString& hint)
{
    tiTray->setToolTip(hint);
}

void ScanTray::show()
{
    tiTray->show();
}
