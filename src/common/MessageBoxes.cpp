#include "common/MessageBoxes.h"

#include "common/StringTools.h"

#include <QApplication>

namespace {

MessageBoxInterceptor* g_interceptor = nullptr;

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
                                 QMessageBox::StandardButton escapeAnswer)
{
    const ShownBox box{kind, text, buttons};
    if (g_interceptor)
        return g_interceptor->answer(box);

    QMessageBox dialog(iconOf(kind), QGuiApplication::applicationDisplayName(), text, buttons,
                       QApplication::activeWindow());
    dialog.setEscapeButton(escapeAnswer);
    const int result = dialog.exec();
    const auto pressed = static_cast<QMessageBox::StandardButton>(result);
    return buttons.testFlag(pressed) ? pressed : escapeAnswer;
}

void showOk(BoxKind kind, const QString& text)
{
    show(kind, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

void ShowError(const QString& text)
{
    showOk(BoxKind::Error, text);
}

void ShowWarning(const QString& text)
{
    showOk(BoxKind::Warning, text);
}

void ShowInfo(const QString& text)
{
    showOk(BoxKind::Information, text);
}

void ShowErrorFmt(const QString& format, const QStringList& args)
{
    showOk(BoxKind::Error, FormatText(format, args));
}

void ShowPlain(const QString& text)
{
    showOk(BoxKind::Plain, text);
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
    MessageBoxInterceptor* previous = g_interceptor;
    g_interceptor = interceptor;
    return previous;
}
