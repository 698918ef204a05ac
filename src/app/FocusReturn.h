#pragma once

#include <QObject>

// When a modal window (a dialog or a box) closes and leaves no window of the program active,
// the window it sat over takes the keyboard back. A window manager does that; an X server
// without one leaves the keyboard with no window, and the next scan, Tab or arrow key would
// go nowhere.
class FocusReturn : public QObject
{
    Q_OBJECT

public:
    explicit FocusReturn(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
