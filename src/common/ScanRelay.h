#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QKeyEvent;
class QMessageBox;
class QWidget;

// The scanner across the program's windows while a code's action runs. The action may show
// message boxes, and the scanner goes on with the next code while one is open: over a box,
// what a scanner types (the digits of a code and the Enter that ends them) is kept here and
// does not reach the box; everything else (Space, Esc, Tab, letters, mnemonics, an Enter
// with nothing scanned before it) is the operator's and belongs to the box. Once the action
// has ended, also by an error, the kept keys are typed again into the control that has the
// focus then, exactly as if they were scanned at that moment: a box of the item editor
// hands its codes to the editor, a box shown after a page change to the new page. A code
// that arrives where no control takes codes is dropped (codeDropped).
class ScanRelay : public QObject
{
    Q_OBJECT

public:
    // The one relay of the program, created on first use.
    static ScanRelay& instance();

    // `control` takes scanned codes while it has the focus and `collects` says so.
    void addTaker(QWidget* control, std::function<bool()> collects);
    // Runs the action of a code that `control` took; what is scanned over its boxes follows
    // once it has ended.
    void run(QWidget* control, const std::function<void()>& action);

    // The keys kept over boxes and not handed on yet: digits, and "\r" after each whole code.
    const QString& waiting() const { return m_waiting; }

signals:
    // A code scanned over a box that nothing took when the box was gone.
    void codeDropped(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScanRelay(QObject* parent);

    bool collectOverBox(const QKeyEvent& key, QWidget* box);
    void noteBoxOwner(const QWidget* box);
    // Types the kept keys into the control that takes codes now, one code after another.
    void handOn();
    // The control with the keyboard focus when it takes codes; nullptr otherwise. `openBox`
    // is set when a box is up, so that the keys wait for it to close.
    QWidget* takerWithFocus(QMessageBox*& openBox);
    void dropFirstCode();

    QHash<QWidget*, std::function<bool()>> m_takers;
    QString m_waiting;
    // The window the last box sat over (else the window of the control whose action showed
    // it): the focus goes back there when no window is active.
    QPointer<QWidget> m_boxOwner;
    // The controls whose actions are running, the innermost last.
    QList<QPointer<QWidget>> m_running;
};
