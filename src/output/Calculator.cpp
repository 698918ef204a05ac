/*
 * Runs a pocket-calculator state machine: press sorts each key, operation settles the pending
 * operator before storing a new one, evaluate applies it to the displayed number, and show writes
 * results back as display text.
 */
#include "output/Calculator.h"

#include <cmath>

Calculator::Calculator(const QString& start)
{
    bool number = false;
    const double initial = start.trimmed().toDouble(&number);
    // A start text that is no number, or is infinite or NaN, keeps the default display "0".
    if (number && std::isfinite(initial))
        show(initial);
}

bool Calculator::isKey(QChar key)
{
    return key.isDigit() || QStringLiteral(".+-*/=C\b").contains(key);
}

void Calculator::press(QChar key)
{
    if (key == u'C') {
        *this = Calculator();
        return;
    }
    // After a division by zero only a digit or point gets through; it starts a new number and
    // lifts the error.
    if (m_error && !key.isDigit() && key != u'.')
        return;
    if (key.isDigit() || key == u'.') {
        // Example: after "5" and "+", the key "3" resets the display to "0" and then replaces it,
        // showing "3" rather than "53".
        if (m_fresh || m_error) {
            m_display = QStringLiteral("0");
            m_fresh = false;
            m_error = false;
        }
        if (key == u'.') {
            if (!m_display.contains(u'.'))
                m_display.append(key);
        } else if (m_display == QStringLiteral("0")) {
            m_display = key;
        } else {
            m_display.append(key);
        }
    } else if (key == u'\b') {
        if (m_fresh)
            return;
        m_display.chop(1);
        if (m_display.isEmpty() || m_display == QStringLiteral("-"))
            m_display = QStringLiteral("0");
    } else if (key == u'=') {
        evaluate();
        m_pending = QChar();
        m_fresh = true;
    } else if (isKey(key)) {
        operation(key);
    }
}

void Calculator::operation(QChar op)
{
    // Chaining: for "2+3*", the "*" first evaluates 2+3, shows 5 and keeps it as the accumulator;
    // a second operator pressed right after another only replaces the pending one.
    if (!m_fresh)
        evaluate();
    m_accumulator = value();
    m_pending = op;
    m_fresh = true;
}

void Calculator::evaluate()
{
    if (m_pending.isNull())
        return;
    const double right = value();
    double result = 0;
    switch (m_pending.unicode()) {
    case u'+':
        result = m_accumulator + right;
        break;
    case u'-':
        result = m_accumulator - right;
        break;
    case u'*':
        result = m_accumulator * right;
        break;
    default:
        if (right == 0) {
            m_display = QStringLiteral("Ошибка");
            m_error = true;
            m_pending = QChar();
            return;
        }
        result = m_accumulator / right;
        break;
    }
    show(result);
}

double Calculator::value() const
{
    return m_error ? 0 : m_display.toDouble();
}

void Calculator::show(double value)
{
    // Whole results read as whole numbers; no exponent for the quantities kept here.
    m_display = QString::number(value, 'g', 15);
    m_error = false;
}
