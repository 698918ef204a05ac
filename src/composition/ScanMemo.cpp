#include "composition/ScanMemo.h"

#include <QKeyEvent>

ScanMemo::ScanMemo(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setReadOnly(true);
    // Tab leaves the memo, as in any other control; it is never part of a code.
    setTabChangesFocus(true);
}

void ScanMemo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (FScanBuffer.isEmpty())
            return;
        FLastCode = std::exchange(FScanBuffer, QString());
        emit codeScanned(FLastCode);
        return;
    }
    if (event->text().isEmpty()) {
        // Keys without a character (arrows, modifiers) scroll the memo as usual.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    FScanBuffer += event->text();
    event->accept();
}
