#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box of the program goes through these functions, so that tests can
// answer them (see SetMessageBoxInterceptor).

enum class BoxKind
{
    Error,
    Warning,
    Information,
    Plain
};

// A box sits over `parent` when one is given; otherwise see MessageBoxParent.
void ShowError(const QString& text, QWidget* parent = nullptr);
void ShowWarning(const QString& text, QWidget* parent = nullptr);
void ShowInfo(const QString& text, QWidget* parent = nullptr);
// Formats with FormatText (%s placeholders) and shows the result as an error.
void ShowErrorFmt(const QString& format, const QStringList& args);
// An OK box without an icon.
void ShowPlain(const QString& text, QWidget* parent = nullptr);

// Questions are asked in a warning-kind box. They return the button pressed;
// closing the box counts as No (AskYesNo) or Cancel (AskYesNoCancel).
QMessageBox::StandardButton AskYesNo(const QString& text);
QMessageBox::StandardButton AskYesNoCancel(const QString& text);

// Registers the program's main window as the window boxes sit over when no window of the
// program is active (another program has the focus, or the tray menu was used); nullptr
// forgets it, as does the window's destruction. A box without a parent is a top-level
// window of its own, and the main window, a tool window, does not keep the program alive.
void SetMessageBoxParent(QWidget* mainWindow);
// The window a box without a given parent sits over: the open modal dialog, else the active
// window, else the registered main window (nullptr when there is none of these).
QWidget* MessageBoxParent();

// What a box shows.
struct ShownBox
{
    BoxKind kind = BoxKind::Plain;
    QString text;
    QMessageBox::StandardButtons buttons;
    // The box's title bar (ProgramTitle) and the window it sits over.
    QString title;
    QWidget* parent = nullptr;
};

// Test seam: while an interceptor is installed, boxes are handed to it instead of being
// shown, and its answer is taken as the button pressed.
class MessageBoxInterceptor
{
public:
    virtual ~MessageBoxInterceptor() = default;
    virtual QMessageBox::StandardButton answer(const ShownBox& box) = 0;
};

// Installs (or with nullptr removes) the interceptor; returns the previous one.
MessageBoxInterceptor* SetMessageBoxInterceptor(MessageBoxInterceptor* interceptor);
