/*
 * Polls the active modal widget every 10 ms. Until the script has run, it waits for a modal window
 * with the given object name; afterwards it watches that window until it is hidden or destroyed.
 * Both waits share one clock started in the constructor, so time spent waiting for the window
 * counts against the time it may stay open.
 */
#include "support/ScriptedDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

ScriptedDialog::ScriptedDialog(const QString& objectName, std::function<void(QWidget*)> script,
                               int deadlineMs)
    : m_name(objectName), m_script(std::move(script)), m_deadline(deadlineMs)
{
    m_clock.start();
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ScriptedDialog::poll);
    m_timer.start();
}

void ScriptedDialog::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_ran) {
        if (modal && modal->objectName() == m_name) {
            m_ran = true;
            m_dialog = modal;
            // The script runs inside the timer callback, within the modal window's own event loop,
            // so it can press the button that closes the window.
            m_script(modal);
        } else if (m_clock.elapsed() > m_deadline) {
            m_timer.stop();
            QTest::qFail(qPrintable(QStringLiteral("the window %1 did not appear").arg(m_name)),
                         __FILE__, __LINE__);
            // Only a QDialog can be rejected here; any other modal widget is left open.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
        return;
    }
    // The QPointer becomes null once the window is deleted, so a destroyed window counts as
    // closed.
    if (!m_dialog || !m_dialog->isVisible()) {
        m_timer.stop();
    } else if (m_clock.elapsed() > m_deadline) {
        m_timer.stop();
        QTest::qFail(qPrintable(QStringLiteral("the window %1 stayed open").arg(m_name)), __FILE__,
                     __LINE__);
        if (auto* dialog = qobject_cast<QDialog*>(m_dialog.data()))
            dialog->reject();
    }
}
