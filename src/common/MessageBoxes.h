#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

// Every message box of the program goes through these functions, so that tests can
// answer them (see SetMessageBoxInterceptor).

enum class BoxKind
{
    Error,
    Warning,
    Information,
    Plain
};

void ShowError(const QString& text);
void ShowWarning(const QString& text);
void ShowInfo(const QString& text);
// Formats with FormatText (%s placeholders) and shows the result as an error.
void ShowErrorFmt(const QString& format, const QStringList& args);
// An OK box without an icon.
void ShowPlain(const QString& text);

// Questions are asked in a warning-kind box. They return the button pressed;
// closing the box counts as No (AskYesNo) or Cancel (AskYesNoCancel).
QMessageBox::StandardButton AskYesNo(const QString& text);
QMessageBox::StandardButton AskYesNoCancel(const QString& text);

// What a box shows.
struct ShownBox
{
    BoxKind kind = BoxKind::Plain;
    QString text;
    QMessageBox::StandardButtons buttons;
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
