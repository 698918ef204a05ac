#pragma once

#include "common/ScanBuffer.h"

#include <QList>
#include <QObject>

#include <functional>

class PageFlow;
class QAbstractButton;
class QKeyEvent;
class QWidget;

// The scanner's input on the main window. A keyboard-wedge scanner types a code's characters
// into the focused control and ends them with Enter. One buffer (FScanBuffer) serves the
// whole window and survives page and mode changes; FLastCode is the code the last Enter took.
//
// Where a key goes:
// - Enter on the first two pages is their default-button key: it presses the page's button
//   that holds the focus, or else the page's default button, and reaches no control.
// - Characters typed into a scan control are appended to the buffer while the control
//   collects: printable ones only. Control keys (Esc, Tab, Backspace, Del) and shortcuts are
//   never part of a code and stay with the control. An Enter typed into a control with a
//   target takes the buffer as a code and hands it to the target; there the characters go no
//   further than the scanner.
// - A code's action runs through the ScanRelay: codes scanned over its boxes are taken
//   afterwards by whatever control takes codes then.
class ScannerInput : public QObject, public ScanBuffer
{
    Q_OBJECT

public:
    ScannerInput(QWidget* window, const PageFlow& flow, QObject* parent = nullptr);
    ~ScannerInput() override;

    // Enter on that page presses this button (or the page's focused button).
    void addDefaultButton(QWidget* page, QAbstractButton* button);
    // The order list: in "Обработка" its characters are collected; the Enter after a scan
    // is the page's default-button key, whose order opening takes the item code.
    void attachOrderList(QWidget* list);
    // The scan memo of the start page: in "Проверка картриджа" it collects, and an Enter
    // typed into it hands the code to the target; FLastCode keeps the code afterwards.
    void attachScanMemo(QWidget* memo, ScanTarget& target);
    // The composition list: while the composition page is active it collects, and an Enter
    // typed into it hands the code to the target; FLastCode is emptied once the target's
    // action returns.
    void attachCompositionList(QWidget* list, ScanTarget& target);

    // A new work mode was chosen: the last code belongs to the mode left.
    void workModeChanged();

    QString takeItemCode() override;
    QString lastCode() const override { return FLastCode; }
    const QString& buffer() const { return FScanBuffer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Control
    {
        QWidget* widget;
        std::function<bool()> collects;
        ScanTarget* target; // nullptr: Enter takes no code here
        bool keepsLastCode; // FLastCode stays set after the target's action
    };

    void attach(const Control& control);
    bool routeEnter(QWidget* target);
    // True when the key is taken here and goes no further.
    bool collect(const Control& control, const QKeyEvent& key);
    // Hands the code to the control's target; FLastCode holds it during the action.
    void take(const Control& control, const QString& code);

    QWidget* m_window;
    const PageFlow& m_flow;
    QList<QPair<QWidget*, QAbstractButton*>> m_defaultButtons;
    QList<Control> m_controls;
    QString FScanBuffer;
    QString FLastCode;
};
