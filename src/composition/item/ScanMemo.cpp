#include "composition/item/ScanMemo.h"

#include "common/ScanRelay.h"
#include "common/ScannerKeys.h"

#include <QKeyEvent>

ScanMemo::ScanMemo(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setReadOnly(true);
    // Tab leaves the memo, as in any other control; it is never part of a code.
    setTabChangesFocus(true);
    ScanRelay::instance().addTaker(this, [] { return true; });
}

void ScanMemo::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        event->accept();
        if (FScanBuffer.isEmpty())
            return;
        FLastCode = std::exchange(FScanBuffer, QString());
        const QString code = FLastCode;
        ScanRelay::instance().run(this, [this, &code] { emit codeScanned(code); });
        return;
    }
    if (event->text().isEmpty()) {
        // Keys without a character (arrows, modifiers) scroll the memo as usual.
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Control keys (Esc, Backspace) are no part of a code; like the scanner's characters,
    // they go no further than the memo.
    FScanBuffer += CodeCharacters(*event);
    event->accept();
}
