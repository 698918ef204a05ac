/*
 * Watches every event in the application for a modal top-level window being hidden. One event-loop
 * turn later, it reactivates the window under it if no visible window is active.
 */
#include "app/FocusReturn.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

FocusReturn::FocusReturn(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Hide || !watched->isWidgetType())
        return false;
    const auto* closed = static_cast<QWidget*>(watched);
    if (!closed->isWindow() || !closed->isModal() || !closed->parentWidget())
        return false;
    // QPointer lets the queued call see whether the owner was deleted in the meantime.
    const QPointer<QWidget> owner = closed->parentWidget()->window();
    // Once the window system has told where its keyboard went.
    QMetaObject::invokeMethod(
        this,
        [owner] {
            const QWidget* active = QApplication::activeWindow();
            if (owner && owner->isVisible() && (!active || !active->isVisible()))
                owner->activateWindow();
        },
        Qt::QueuedConnection);
    return false;
}
