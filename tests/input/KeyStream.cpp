/*
 * Drives a seeded random stream of key presses through the Qt event loop, one key per zero-delay
 * timer tick, choosing the receiving widget afresh for each key. step is the only driver: while
 * keys and time remain it re-arms itself, calls the observer and sends one key through target and
 * send; afterwards it re-arms every 10 ms and calls closeOne until no window but the main one is
 * open, then sets m_finished. m_counts is filled by target, send and closeOne, while m_closing and
 * m_closingTries carry the closing attempts on one window across steps. Nothing happens until
 * start is called.
 */
#include "KeyStream.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

const QString Cyrillic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
// Includes both quotes, the backslash, % and _, characters that carry meaning in SQL strings and
// LIKE patterns.
const QString Punctuation = QStringLiteral("'\"%_-;\\/*.,: ");
// With 3 and 6, a window gets Esc on tries 0 to 2, close() on tries 3 to 5, and is hidden from try
// 6 on.
constexpr int ClosingEscapes = 3;
constexpr int ClosingTries = 6;

// The windows other than the main one that an operator could type into.
QList<QWidget*> otherWindows(const QWidget* main)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Only visible plain windows and dialogs count; popups, tool windows and the main window
        // are left out, popups being handled first by target.
        if (w != main && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            out << w;
    }
    return out;
}

} // namespace

QString WindowName(const QWidget* window)
{
    // Unnamed windows fall back to their class name, so the counts group them by type.
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

KeyStream::KeyStream(QWidget* mainWindow, quint32 seed, int keyCount, int timeLimitMs)
    : m_main(mainWindow), m_random(seed), m_keyCount(keyCount), m_timeLimitMs(timeLimitMs)
{
}

void KeyStream::start()
{
    m_clock.start();
    // The first key is deferred to the event loop, so start returns before any key is sent.
    QTimer::singleShot(0, this, &KeyStream::step);
}

void KeyStream::step()
{
    // A step still pending after finishing ends here without re-arming, which stops the timer
    // chain.
    if (m_finished)
        return;
    // The stream ends at whichever comes first: keyCount keys sent or timeLimitMs elapsed since
    // start.
    if (m_counts.keys < m_keyCount && m_clock.elapsed() < m_timeLimitMs) {
        // The next key is due before this one is sent: a window this key opens runs its own
        // event loop, and the stream goes on inside it.
        QTimer::singleShot(0, this, &KeyStream::step);
        if (m_observer)
            m_observer();
        sendRandomKey();
        return;
    }
    // During closing, steps run 10 ms apart so an Esc or close() can take effect; arming first
    // keeps the chain going if closing a window re-enters the event loop.
    QTimer::singleShot(10, this, &KeyStream::step);
    if (closeOne())
        m_finished = true;
}

QWidget* KeyStream::target()
{
    // Order of precedence: an open popup, then the modal window on top, then the main window or
    // another open one.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        ++m_counts.intoPopups;
        return popup->focusWidget() ? popup->focusWidget() : popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        ++m_counts.intoModalWindows;
        // The application's focus widget is used only if it lies inside the modal window;
        // otherwise the modal's own focus widget, else the window itself.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == modal)
            return focus;
        return modal->focusWidget() ? modal->focusWidget() : modal;
    }
    QWidget* window = m_main;
    const QList<QWidget*> others = otherWindows(m_main);
    // bounded(4) == 0 sends about one key in four to another open window, chosen uniformly; these
    // random draws happen only when such windows exist, so a seed's sequence also depends on what
    // is open.
    if (!others.isEmpty() && m_random.bounded(4) == 0) {
        window = others.at(m_random.bounded(static_cast<int>(others.size())));
        ++m_counts.intoOtherWindows;
    }
    // The operator clicks into the window before typing there.
    if (QApplication::activeWindow() != window) {
        // activateWindow asks the window system, while setActiveWindow makes Qt treat the window
        // as active at once, before any window manager answers.
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    return window->focusWidget() ? window->focusWidget() : window;
}

void KeyStream::send(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // Counted before sending, so a key that opens a nested event loop is already counted when the
    // stream continues inside it.
    ++m_counts.keys;
    ++m_counts.perWindow[WindowName(widget->window())];
    // The QPointer turns null if the press deletes the widget.
    QPointer<QWidget> guard(widget);
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(key), text, modifiers);
    // A window the key opened and closed again may have taken the widget with it.
    if (guard)
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(key), text, modifiers);
}

void KeyStream::sendRandomKey()
{
    QWidget* widget = target();
    // Split of 0 to 99: digits 25, Latin 8, Cyrillic 5, punctuation 5, Ctrl+letter 6, Return 12,
    // Esc 6, F-keys 10, Del 4, Ins 4, Tab 4, arrows 11.
    const int kind = m_random.bounded(100);
    if (kind < 25) {
        const int digit = m_random.bounded(10);
        send(widget, Qt::Key_0 + digit, QString(QChar(u'0' + digit)), Qt::NoModifier);
    } else if (kind < 33) {
        const int letter = m_random.bounded(26);
        send(widget, Qt::Key_A + letter, QString(QChar(u'a' + letter)), Qt::NoModifier);
    } else if (kind < 38) {
        const QChar c = Cyrillic.at(m_random.bounded(static_cast<int>(Cyrillic.size())));
        // Qt's key code for a letter is its uppercase code point, so for example 'б' is sent as
        // key 0x411 with text "б".
        send(widget, c.toUpper().unicode(), QString(c), Qt::NoModifier);
    } else if (kind < 43) {
        const QChar c = Punctuation.at(m_random.bounded(static_cast<int>(Punctuation.size())));
        // For these characters the key code equals the code point, for example '%' gives
        // Qt::Key_Percent, 0x25.
        send(widget, c.unicode(), QString(c), Qt::NoModifier);
    } else if (kind < 49) {
        // Ctrl+A .. Ctrl+Z with their control characters.
        const int letter = m_random.bounded(26);
        // letter + 1 is the ASCII control character, so Ctrl+C carries Key_C and the text "\x03".
        send(widget, Qt::Key_A + letter, QString(QChar(letter + 1)), Qt::ControlModifier);
    } else if (kind < 61) {
        send(widget, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    } else if (kind < 67) {
        send(widget, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
    } else if (kind < 77) {
        // Key_F1 to Key_F12 are consecutive values, so bounded(12) covers exactly F1 to F12.
        send(widget, Qt::Key_F1 + m_random.bounded(12), QString(), Qt::NoModifier);
    } else if (kind < 81) {
        send(widget, Qt::Key_Delete, QStringLiteral("\x7f"), Qt::NoModifier);
    } else if (kind < 85) {
        send(widget, Qt::Key_Insert, QString(), Qt::NoModifier);
    } else if (kind < 89) {
        send(widget, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
    } else {
        static constexpr int Arrows[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
        send(widget, Arrows[m_random.bounded(4)], QString(), Qt::NoModifier);
    }
}

bool KeyStream::closeOne()
{
    // Closing follows the same precedence as target: popup, then modal, then the first other
    // window.
    QWidget* open = QApplication::activePopupWidget();
    if (!open)
        open = QApplication::activeModalWidget();
    if (!open) {
        const QList<QWidget*> others = otherWindows(m_main);
        if (others.isEmpty())
            return true;
        open = others.first();
    }
    // When the window in front changes, the attempt count starts over for it.
    if (open != m_closing) {
        m_closing = open;
        m_closingTries = 0;
    }
    const int attempt = m_closingTries++;
    if (attempt < ClosingEscapes) {
        QWidget* focus = open->focusWidget() ? open->focusWidget() : open;
        QTest::keyClick(focus, Qt::Key_Escape);
    } else if (attempt < ClosingTries) {
        // Recorded once per window, on its first close() attempt.
        if (attempt == ClosingEscapes)
            m_counts.closedByClosing << WindowName(open);
        open->close();
    } else {
        m_stuck << WindowName(open);
        // A hidden window is no longer active modal nor listed by otherWindows, so the next step
        // moves on.
        open->hide();
    }
    // Every action returns false, so finishing always takes one more step that finds nothing open.
    return false;
}
