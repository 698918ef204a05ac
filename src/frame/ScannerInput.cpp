/*
 * Watches every key press in the application and keeps only those aimed at the main window. Enter
 * first goes to routeEnter, which presses a page's focused or default button. Otherwise the key is
 * matched to a registered control by exact widget. collect appends code characters to the shared
 * buffer while the control's condition holds. An Enter on a control with a target hands the buffer
 * to take, which runs the target through ScanRelay. FLastCode is set during that action, and
 * cleared afterwards unless the control keeps it. A work mode change clears it too.
 */
#include "frame/ScannerInput.h"

#include "common/ScanRelay.h"
#include "common/ScannerKeys.h"
#include "common/WorkMode.h"
#include "frame/PageFlow.h"
#include "log/LogFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>

ScannerInput::ScannerInput(QWidget* window, const PageFlow& flow, QObject* parent)
    : QObject(parent), m_window(window), m_flow(flow)
{
    setObjectName(QStringLiteral("ScannerInput"));
    // Application-wide, so keys are seen before the focused widget handles them. It is removed
    // again in the destructor.
    qApp->installEventFilter(this);
    connect(&flow, &PageFlow::workModeChanged, this, &ScannerInput::workModeChanged);
    connect(&ScanRelay::instance(), &ScanRelay::codeDropped, this, [](const QString& code) {
        WriteLog(QStringLiteral("Код %1 отсканирован поверх сообщения и не принят: "
                                "сейчас коды не принимает ни одно поле")
                     .arg(code));
    });
}

ScannerInput::~ScannerInput()
{
    qApp->removeEventFilter(this);
}

void ScannerInput::addDefaultButton(QWidget* page, QAbstractButton* button)
{
    // The order of registration matters: routeEnter uses the first visible page that contains the
    // target.
    m_defaultButtons.append({page, button});
}

void ScannerInput::attach(const Control& control)
{
    m_controls.append(control);
    ScanRelay::instance().addTaker(control.widget, control.collects);
}

void ScannerInput::attachOrderList(QWidget* list)
{
    const PageFlow& flow = m_flow;
    // The lambdas hold a reference to the PageFlow, which must outlive this object. The order list
    // has no target, so its Enter is never turned into a code here.
    attach({list, [&flow] { return flow.workMode() == wmProcessing; }, nullptr, false});
}

void ScannerInput::attachScanMemo(QWidget* memo, ScanTarget& target)
{
    const PageFlow& flow = m_flow;
    // keepsLastCode is true: after the cartridge check the memo's code stays in FLastCode.
    attach({memo, [&flow] { return flow.workMode() == wmCartridgeCheck; }, &target, true});
}

void ScannerInput::attachCompositionList(QWidget* list, ScanTarget& target)
{
    const PageFlow& flow = m_flow;
    attach({list, [&flow] { return flow.compositionActive(); }, &target, false});
}

void ScannerInput::workModeChanged()
{
    // The status command's code must not outlive its mode: a later click on the status
    // button would set the status without asking.
    FLastCode.clear();
}

QString ScannerInput::takeItemCode()
{
    // Only a buffer starting with '7' is consumed. For "7123" the call returns "7123" and empties
    // the buffer; for "123" it returns an empty string and the buffer keeps "123".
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
    // Keys for other windows, such as dialogs and message boxes, pass untouched.
    if (!target || target->window() != m_window)
        return false;
    // If routeEnter does not take the Enter, it still goes on to the scan controls below.
    if (IsEnterKey(*key) && routeEnter(target))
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
        // Pages hidden within the window, or not containing the widget typed into, are skipped.
        if (!page->isVisibleTo(m_window) || !page->isAncestorOf(target))
            continue;
        // An enabled push button focused inside the page wins over the default button.
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && page->isAncestorOf(focused) && focused->isEnabled()) {
            focused->click();
            return true;
        }
        // With the default button disabled, eventFilter still offers the Enter to a matching scan
        // control.
        if (!defaultButton->isEnabled())
            return false;
        defaultButton->click();
        return true;
    }
    return false;
}

bool ScannerInput::collect(const Control& control, const QKeyEvent& key)
{
    // While the control does not collect, the key reaches the widget and the buffer is untouched.
    if (!control.collects())
        return false;
    if (IsEnterKey(key)) {
        // Without a target the Enter reaches the widget and the buffer is kept for takeItemCode.
        if (!control.target)
            return false;
        // An Enter with an empty buffer is swallowed but takes nothing.
        if (!FScanBuffer.isEmpty())
            take(control, std::exchange(FScanBuffer, QString()));
        return true;
    }
    const QString characters = CodeCharacters(key);
    // Keys that yield no code characters stay with the control.
    if (characters.isEmpty())
        return false;
    FScanBuffer += characters;
    // Where codes are taken, typed characters are the scanner's alone (no incremental search
    // of the list on every character); elsewhere the control has them too.
    return control.target != nullptr;
}

void ScannerInput::take(const Control& control, const QString& code)
{
    ScanRelay::instance().run(control.widget, [this, &control, &code] {
        FLastCode = code;
        // Also when the action ends by an error.
        const auto forget = qScopeGuard([this, &control] {
            if (!control.keepsLastCode)
                FLastCode.clear();
        });
        control.target->codeScanned(code);
    });
}
