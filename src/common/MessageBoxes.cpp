/*
 * Shows the program's message boxes with its title and a suitable parent, or hands them to an
 * installed interceptor. Every public function goes through show(). show() builds a ShownBox and
 * asks the interceptor if one is set; otherwise it runs a modal QMessageBox and returns the
 * pressed button.
 */
#include "common/MessageBoxes.h"

#include "common/ProgramTitle.h"
#include "common/StringTools.h"

#include <QApplication>
#include <QPointer>

namespace {

MessageBoxInterceptor* g_interceptor = nullptr;
// A QPointer turns null when the window is destroyed, so MessageBoxParent never returns a deleted
// widget.
QPointer<QWidget> g_mainWindow;

QMessageBox::Icon iconOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return QMessageBox::Critical;
    case BoxKind::Warning:
        return QMessageBox::Warning;
    case BoxKind::Information:
        return QMessageBox::Information;
    case BoxKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton show(BoxKind kind, const QString& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton escapeAnswer,
                                 QWidget* parent = nullptr)
{
    const ShownBox box{kind, text, buttons, ProgramTitle(), parent ? parent : MessageBoxParent()};
    // With an interceptor set, no dialog appears, and the interceptor's answer is returned as it
    // is.
    if (g_interceptor)
        return g_interceptor->answer(box);

    QMessageBox dialog(iconOf(kind), box.title, text, buttons, box.parent);
    dialog.setEscapeButton(escapeAnswer);
    const int result = dialog.exec();
    const auto pressed = static_cast<QMessageBox::StandardButton>(result);
    // A result that is not one of the offered buttons becomes the escape answer: No for AskYesNo,
    // Cancel for AskYesNoCancel.
    return buttons.testFlag(pressed) ? pressed : escapeAnswer;
}

void showOk(BoxKind kind, const QString& text, QWidget* parent = nullptr)
{
    show(kind, text, QMessageBox::Ok, QMessageBox::Ok, parent);
}

} // namespace

void ShowError(const QString& text, QWidget* parent)
{
    showOk(BoxKind::Error, text, parent);
}

void ShowWarning(const QString& text, QWidget* parent)
{
    showOk(BoxKind::Warning, text, parent);
}

void ShowInfo(const QString& text, QWidget* parent)
{
    showOk(BoxKind::Information, text, parent);
}

void ShowErrorFmt(const QString& format, const QStringList& args)
{
    // No parent is passed, so the box goes to MessageBoxParent().
    showOk(BoxKind::Error, FormatText(format, args));
}

void ShowPlain(const QString& text, QWidget* parent)
{
    showOk(BoxKind::Plain, text, parent);
}

QMessageBox::StandardButton AskYesNo(const QString& text)
{
    return show(BoxKind::Warning, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

QMessageBox::StandardButton AskYesNoCancel(const QString& text)
{
    return show(BoxKind::Warning, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Cancel);
}

MessageBoxInterceptor* SetMessageBoxInterceptor(MessageBoxInterceptor* interceptor)
{
    // Returns the previous interceptor so a caller can put it back.
    MessageBoxInterceptor* previous = g_interceptor;
    g_interceptor = interceptor;
    return previous;
}

void SetMessageBoxParent(QWidget* mainWindow)
{
    g_mainWindow = mainWindow;
}

QWidget* MessageBoxParent()
{
    // Prefers an open modal dialog, then the active window, then the main window; the result is
    // null when none of these exists.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return g_mainWindow;
}
