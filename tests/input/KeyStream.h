#pragma once

#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Types a bounded random stream of keys (printable and control characters, Enter, Esc,
// F1-F12, Del, Ins, Tab, arrows) into whatever has the keyboard: a popup, else the modal
// window on top, else the main window or, now and then, another window it opened. Each key
// is sent from the event loop, so a box or dialog that a key opens gets the next keys and
// never blocks the stream. After the last key, everything left open is closed as an
// operator would: Esc, then the window's close button; a window that outlives both is
// noted as stuck and hidden so the run ends.
class KeyStream : public QObject
{
public:
    struct Counts
    {
        int keys = 0;
        int intoModalWindows = 0;
        int intoPopups = 0;
        int intoOtherWindows = 0;
        // The windows that Esc did not close at the end, closed by their close button.
        QStringList closedByClosing;
        // Keys per receiving window (object name, else class name).
        QMap<QString, int> perWindow;
    };

    KeyStream(QWidget* mainWindow, quint32 seed, int keyCount, int timeLimitMs);

    void start();
    bool finished() const { return m_finished; }
    const Counts& counts() const { return m_counts; }
    // Windows that neither Esc nor their close button closed.
    const QStringList& stuck() const { return m_stuck; }
    // Called before each key, to note what the keys reached.
    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

private:
    void step();
    void sendRandomKey();
    // One step of closing; true once nothing but the main window is open.
    bool closeOne();
    QWidget* target();
    void send(QWidget* widget, int key, const QString& text, Qt::KeyboardModifiers modifiers);

    QWidget* m_main;
    QRandomGenerator m_random;
    int m_keyCount;
    int m_timeLimitMs;
    QElapsedTimer m_clock;
    bool m_finished = false;
    Counts m_counts;
    QStringList m_stuck;
    std::function<void()> m_observer;
    QPointer<QWidget> m_closing;
    int m_closingTries = 0;
};

// A window's name in counts and messages.
QString WindowName(const QWidget* window);
