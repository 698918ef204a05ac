#pragma once

#include "common/MessageBoxes.h"

#include <QList>
#include <QMessageBox>

// Answers the program's message boxes in a test. While it lives, every box is recorded
// instead of shown; questions take the queued answers in order. A question with no
// queued answer, or an answer left unused when the recorder dies, fails the test.
class MessageBoxRecorder : public MessageBoxInterceptor
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // The answer for the next box that offers more than OK.
    void queueAnswer(QMessageBox::StandardButton button);
    int unusedAnswers() const { return static_cast<int>(m_answers.size()); }

    const QList<ShownBox>& shown() const { return m_shown; }
    // The boxes shown so far, leaving the record empty.
    QList<ShownBox> takeShown();
    // The text of the only box shown so far (fails the test unless exactly one was shown).
    QString takeOnlyText();

    QMessageBox::StandardButton answer(const ShownBox& box) override;

private:
    MessageBoxInterceptor* m_previous = nullptr;
    QList<QMessageBox::StandardButton> m_answers;
    QList<ShownBox> m_shown;
};

// Readable kind names for test messages.
const char* BoxKindName(BoxKind kind);
