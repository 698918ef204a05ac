#include "frame/ScannerInput.h"

#include "common/WorkMode.h"
#include "frame/PageFlow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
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
    if (!target || target->window() != m_window)
        return false;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && routeEnter(target))
        return true;
    // A key event travels up to the parents while nobody takes it: handle it once, where
    // it was typed.
    for (const Control& control : m_controls) {
        if (control.widget == target) {
            collect(control, *key);
            break;
        }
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

void ScannerInput::collect(const Control& control, const QKeyEvent& key)
{
    if (!control.collects())
        return;
    for (const QChar c : key.text()) {
        if (c != u'\r') {
            FScanBuffer.append(c);
            continue;
        }
        if (!control.target || FScanBuffer.isEmpty())
            continue;
        FLastCode = std::exchange(FScanBuffer, QString());
        control.target->codeScanned(FLastCode);
        if (!control.keepsLastCode)
            FLastCode.clear();
    }
}
