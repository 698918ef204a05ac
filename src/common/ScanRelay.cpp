#include "common/ScanRelay.h"

#include "common/ScannerKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>

namespace {

// Types one kept key into the control; an action the key starts may delete the control.
void TypeKey(const QPointer<QWidget>& control, QChar c)
{
    const bool enter = c == u'\r';
    const int key = enter ? Qt::Key_Return : Qt::Key_0 + c.digitValue();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(control, &press);
    if (!control)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(control, &release);
}

} // namespace

ScanRelay& ScanRelay::instance()
{
    static QPointer<ScanRelay> relay;
    if (!relay)
        relay = new ScanRelay(qApp);
    return *relay;
}

ScanRelay::ScanRelay(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ScanRelay"));
    qApp->installEventFilter(this);
}

void ScanRelay::addTaker(QWidget* control, std::function<bool()> collects)
{
    m_takers.insert(control, std::move(collects));
    connect(control, &QObject::destroyed, this,
            [this, control] { m_takers.remove(static_cast<QWidget*>(control)); });
}

void ScanRelay::run(QWidget* control, const std::function<void()>& action)
{
    m_running.append(control);
    try {
        action();
    } catch (...) {
        m_running.removeLast();
        // The error is shown on the way out; the kept codes follow once that box is closed.
        QMetaObject::invokeMethod(this, &ScanRelay::handOn, Qt::QueuedConnection);
        throw;
    }
    m_running.removeLast();
    handOn();
}

bool ScanRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_running.isEmpty())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* box = widget ? qobject_cast<QMessageBox*>(widget->window()) : nullptr;
    return box && collectOverBox(*static_cast<QKeyEvent*>(event), box);
}

bool ScanRelay::collectOverBox(const QKeyEvent& key, QWidget* box)
{
    if (IsEnterKey(key)) {
        // An Enter with no digit scanned before it is the operator's: it closes the box.
        if (m_waiting.isEmpty() || m_waiting.back() == u'\r')
            return false;
        m_waiting += u'\r';
        noteBoxOwner(box);
        return true;
    }
    const QString text = CodeCharacters(key);
    if (text.isEmpty() ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    m_waiting += text;
    noteBoxOwner(box);
    return true;
}

void ScanRelay::noteBoxOwner(const QWidget* box)
{
    if (box->parentWidget())
        m_boxOwner = box->parentWidget()->window();
    else if (m_running.last())
        m_boxOwner = m_running.last()->window();
}

void ScanRelay::handOn()
{
    while (!m_waiting.isEmpty()) {
        QMessageBox* openBox = nullptr;
        const QPointer<QWidget> taker = takerWithFocus(openBox);
        if (openBox) {
            // Another box is up (an error shown on the way out of an action): the keys wait
            // until it is closed.
            connect(openBox, &QDialog::finished, this, &ScanRelay::handOn,
                    static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
            return;
        }
        if (!taker) {
            dropFirstCode();
            continue;
        }
        // One code, up to its Enter (or the part scanned so far), then look again: its action
        // may move the focus, open a window or take the keys that follow itself.
        QChar c;
        do {
            c = m_waiting.front();
            m_waiting.remove(0, 1);
            TypeKey(taker, c);
        } while (c != u'\r' && !m_waiting.isEmpty() && taker);
    }
}

QWidget* ScanRelay::takerWithFocus(QMessageBox*& openBox)
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        window = m_boxOwner;
    openBox = qobject_cast<QMessageBox*>(window);
    QWidget* focus = window && !openBox ? window->focusWidget() : nullptr;
    const auto taker = m_takers.constFind(focus);
    if (taker == m_takers.cend() || !focus->isVisible() || !focus->isEnabled() || !(*taker)())
        return nullptr;
    return focus;
}

void ScanRelay::dropFirstCode()
{
    const qsizetype end = m_waiting.indexOf(u'\r');
    const QString code = m_waiting.left(end);
    m_waiting.remove(0, end < 0 ? m_waiting.size() : end + 1);
    emit codeDropped(code);
}
