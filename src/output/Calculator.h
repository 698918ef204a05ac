#pragma once

#include <QChar>
#include <QString>

// The arithmetic of the drop-down calculator of a number editor, as a pocket calculator
// does it: operations are applied from left to right as they are keyed in.
//
// Keys: '0'..'9', '.', '+', '-', '*', '/', '=', 'C' (clear) and '\b' (remove the last
// digit). Other characters are ignored.
class Calculator
{
public:
    // Starts with a value (the editor's text); a text that is no number starts at 0.
    explicit Calculator(const QString& start = QString());

    void press(QChar key);
    // The number shown, or "Ошибка" after a division by zero.
    QString display() const { return m_display; }
    // The display is a result the editor may take.
    bool hasValue() const { return !m_error; }

    static bool isKey(QChar key);

private:
    void operation(QChar op);
    void evaluate();
    double value() const;
    void show(double value);

    QString m_display = QStringLiteral("0");
    double m_accumulator = 0;
    QChar m_pending;
    bool m_fresh = true; // the next digit starts a new number
    bool m_error = false;
};
