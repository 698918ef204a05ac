#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

// Once a modal window of type T is up and visible, does `act` with it, once. Start-up and
// the main loop run several event loops in turn, so the check repeats until the window is
// there, whichever loop is running then.
template <typename T> void WhenModal(std::function<void(T*)> act)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(window);
    });
    poll->start();
}
