#include "frame/ScannerInput.h"

#include "common/WorkMode.h"
#include "frame/PageFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

ScannerInput::ScannerInput(QWidget* window, const PageFlow& flow, QObject* parent)
    : QObject(parent), m_window(window), m_flow(flow)
{
    setObjectName(QStringLiteral("ScannerInput"));
    qApp->installEventFilter(this);
}

ScannerInput::~ScannerInput()
{
    qApp->removeEventFilter(this);
}

void ScannerInput::addDefaultButton(QWidget* page, QAbstractButton* button)
{
    m_defaultButtons.append({page, button});
}

void ScannerInput::attachOrderList(QWidget* list)
{
    const PageFlow& flow = m_flow;
    m_controls.append({list, [&flow] { return flow.workMode() == wmProcessing; }, nullptr, false});
}

void ScannerInput::attachScanMemo(QWidget* memo, ScanTarget& target)
{
    const PageFlow& flow = m_flow;
    m_controls.append(
        {memo, [&flow] { return flow.workMode() == wmCartridgeCheck; }, &target, true});
}

void ScannerInput::attachCompositionList(QWidget* list, ScanTarget& target)
{
    const PageFlow& flow = m_flow;
    m_controls.append({list, [&flow] { return flow.compositionActive(); }, &target, false});
}

QString ScannerInput::takeItemCode()
{
    if (!FScanBuffer.startsWith(u'7'))
        return {};
    return std::exchange(FScanBuffer, QString());
}

bool ScannerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;
    if (m_taking && qobject_cast<QMessageBox*>(target->window()))
        return collectOverBox(*key);
    if (target->window() != m_window)
        return false;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && routeEnter(target))
        return true;
    // A key event travels up to the parents while nobody takes it: handle it once, where
    // it was typed.
    for (const Control& control : m_controls) {
        if (control.widget == target)
            return collect(control, *key);
    }
    return false;
}

bool ScannerInput::routeEnter(QWidget* target)
{
    for (const auto& [page, defaultButton] : m_defaultButtons) {
        if (!page->isVisibleTo(m_window) || !page->isAncestorOf(target))
            continue;
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && page->isAncestorOf(focused) && focused->isEnabled()) {
            focused->click();
            return true;
        }
        if (!defaultButton->isEnabled())
            return false;
        defaultButton->click();
        return true;
    }
    return false;
}

bool ScannerInput::collect(const Control& control, const QKeyEvent& key)
{
    // Del is a command key, never a character of a code, although a window system may give
    // it one (X11 gives "\x7f"): it stays with the control (Del deletes the focused item).
    if (!control.collects() || key.text().isEmpty() || key.key() == Qt::Key_Delete)
        return false;
    for (const QChar c : key.text()) {
        if (c != u'\r') {
            FScanBuffer.append(c);
            continue;
        }
        if (!control.target || FScanBuffer.isEmpty())
            continue;
        m_waiting.append(std::exchange(FScanBuffer, QString()));
        if (!m_taking)
            take(control);
    }
    // Where codes are taken, typed characters are the scanner's alone (no incremental search
    // of the list on every character); elsewhere the control has them too.
    return control.target != nullptr;
}

void ScannerInput::take(const Control& control)
{
    m_taking = true;
    while (!m_waiting.isEmpty()) {
        FLastCode = m_waiting.takeFirst();
        control.target->codeScanned(FLastCode);
        if (!control.keepsLastCode)
            FLastCode.clear();
    }
    m_taking = false;
}

bool ScannerInput::collectOverBox(const QKeyEvent& key)
{
    // A code's action shows a box, and the scanner goes on typing the next code: its
    // characters are kept, and its Enter queues it for when the box is closed. An Enter with
    // nothing typed before it is the operator's, for the box, and so are Esc, Tab and the
    // other control keys, which a scanner does not type: the box must stay closable.
    if (key.text().isEmpty())
        return false;
    bool taken = false;
    for (const QChar c : key.text()) {
        if (c == u'\r') {
            if (!FScanBuffer.isEmpty()) {
                m_waiting.append(std::exchange(FScanBuffer, QString()));
                taken = true;
            }
        } else if (c.isPrint()) {
            FScanBuffer.append(c);
            taken = true;
        }
    }
    return taken;
}
