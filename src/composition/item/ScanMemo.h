#pragma once

#include <QPlainTextEdit>

// The read-only memo of a dialog that takes a keyboard-wedge scanner's keystrokes. Every
// printable character is collected (FScanBuffer); Enter with something collected takes it
// as a code (FLastCode), empties the buffer and hands the code on, through the ScanRelay so
// that codes scanned over the boxes of its action follow. The memo keeps its own text; the
// keys typed into it go nowhere else, but Tab, which moves the focus.
class ScanMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    ScanMemo(const QString& text, QWidget* parent);

    const QString& buffer() const { return FScanBuffer; }
    const QString& lastCode() const { return FLastCode; }

signals:
    void codeScanned(const QString& code);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FScanBuffer;
    QString FLastCode;
};
