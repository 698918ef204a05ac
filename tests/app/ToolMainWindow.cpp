/*
 * A test main window of fixed size and title. Showing it queues whenRunning to run once inside the
 * main loop, and closing it ends that loop.
 */
#include "ToolMainWindow.h"

#include <QCoreApplication>
#include <QTimer>

ToolMainWindow::ToolMainWindow(std::function<void(ToolMainWindow&)> whenRunning)
    : QWidget(nullptr, Qt::Tool), m_whenRunning(std::move(whenRunning))
{
    setObjectName(QStringLiteral("FrmScan"));
    setWindowTitle(QStringLiteral("Зорвел Систем. Обработка заявки на услугу"));
    resize(400, 300);
}

int ToolMainWindow::RegisterUser(const QString&, const QString&)
{
    return 0;
}

void ToolMainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A zero timer runs the call from the loop. exchange clears the function first, so later shows
    // do not call it again.
    if (m_whenRunning)
        QTimer::singleShot(0, this, [this] { std::exchange(m_whenRunning, nullptr)(*this); });
}

void ToolMainWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Queued so that the close event finishes before the loop quits.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
