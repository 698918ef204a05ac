/*
 * Installs itself as the program's message box interceptor for its lifetime, and its destructor
 * puts back the interceptor it displaced, so recorders can nest. Every box passes through
 * answer(), which records it and picks a reply. Tests read the record through shown(), takeShown()
 * or takeOnlyText().
 */
#include "support/MessageBoxRecorder.h"

#include <QTest>

MessageBoxRecorder::MessageBoxRecorder() : m_previous(SetMessageBoxInterceptor(this)) {}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxInterceptor(m_previous);
    // Leftover answers are reported only when the test has not already failed, so the first
    // failure is not buried under a follow-on complaint.
    if (!m_answers.isEmpty() && !QTest::currentTestFailed()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 queued message box answer(s) were never used")
                                    .arg(m_answers.size())),
                     __FILE__, __LINE__);
    }
}

void MessageBoxRecorder::queueAnswer(QMessageBox::StandardButton button)
{
    m_answers.append(button);
}

QList<ShownBox> MessageBoxRecorder::takeShown()
{
    // std::exchange returns the record and leaves an empty list in its place, so each box is
    // handed out once.
    return std::exchange(m_shown, {});
}

QString MessageBoxRecorder::takeOnlyText()
{
    const QList<ShownBox> boxes = takeShown();
    // Zero boxes and two or more both fail. For example, two boxes "A" and "B" give "expected one
    // message box, got 2: A | B", and the empty string is returned.
    if (boxes.size() != 1) {
        QStringList texts;
        for (const ShownBox& box : boxes)
            texts << box.text;
        QTest::qFail(qPrintable(QStringLiteral("expected one message box, got %1: %2")
                                    .arg(boxes.size())
                                    .arg(texts.join(QStringLiteral(" | ")))),
                     __FILE__, __LINE__);
        return {};
    }
    return boxes.first().text;
}

QMessageBox::StandardButton MessageBoxRecorder::answer(const ShownBox& box)
{
    m_shown.append(box);
    // A box whose only button is OK needs no decision, so it takes nothing from the queue.
    if (box.buttons == QMessageBox::StandardButtons(QMessageBox::Ok))
        return QMessageBox::Ok;
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: %1").arg(box.text)), __FILE__,
                     __LINE__);
        return QMessageBox::Cancel;
    }
    // Answers are consumed in queue order. An answer the box does not offer still fails the test,
    // but it is returned anyway.
    const QMessageBox::StandardButton button = m_answers.takeFirst();
    if (!box.buttons.testFlag(button)) {
        QTest::qFail(
            qPrintable(QStringLiteral("queued answer is not a button of: %1").arg(box.text)),
            __FILE__, __LINE__);
    }
    return button;
}

const char* BoxKindName(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return "error";
    case BoxKind::Warning:
        return "warning";
    case BoxKind::Information:
        return "information";
    case BoxKind::Plain:
        return "plain";
    }
    return "?";
}
