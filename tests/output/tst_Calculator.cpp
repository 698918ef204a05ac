/*
 * Table-driven test of Calculator. Each row builds a calculator from the editor's starting text,
 * presses the characters of a key string one by one, and compares the display and whether a value
 * is held. The rows set the rules: strict left-to-right evaluation, a digit replacing the start,
 * one decimal point, no leading zeros, backspace and C, and an error state after division by zero
 * in which only a digit starts again.
 */
#include "output/Calculator.h"
#include "support/TestRegistry.h"

#include <QTest>

class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("hasValue");

        // An empty key string presses nothing, so this row checks the starting display alone.
        QTest::newRow("starts from the editor's number") << "12"
                                                         << ""
                                                         << "12" << true;
        // A start that is not a number shows 0 and still counts as a value.
        QTest::newRow("text that is no number starts at 0") << "12a"
                                                            << ""
                                                            << "0" << true;
        QTest::newRow("a digit replaces the start") << "12"
                                                    << "7"
                                                    << "7" << true;
        // "+3=" uses the start as the left operand: 12 + 3 gives 15.
        QTest::newRow("the start takes part") << "12"
                                              << "+3="
                                              << "15" << true;
        QTest::newRow("sum") << ""
                             << "12+3="
                             << "15" << true;
        // No precedence: pressing * reduces 2+3 to 5, and then 5*4 gives 20, not 14.
        QTest::newRow("left to right") << ""
                                       << "2+3*4="
                                       << "20" << true;
        QTest::newRow("an operation shows the running result") << ""
                                                               << "2+3*"
                                                               << "5" << true;
        QTest::newRow("difference below zero") << ""
                                               << "9-12="
                                               << "-3" << true;
        QTest::newRow("fraction") << ""
                                  << "10/4="
                                  << "2.5" << true;
        // The second point is ignored: 1, ., ., 5 gives 1.5.
        QTest::newRow("one point only") << ""
                                        << "1..5"
                                        << "1.5" << true;
        QTest::newRow("no leading zeros") << ""
                                          << "007"
                                          << "7" << true;
        // '\b' is the backspace character, pressed here as a key.
        QTest::newRow("backspace") << ""
                                   << "123\b"
                                   << "12" << true;
        // Deleting past the last digit leaves 0, not an empty display.
        QTest::newRow("backspace to nothing") << ""
                                              << "1\b\b"
                                              << "0" << true;
        QTest::newRow("clear") << ""
                               << "12+3C"
                               << "0" << true;
        // C drops the pending "12+", so "5=" shows 5 rather than 17.
        QTest::newRow("clear forgets the operation") << ""
                                                     << "12+C5="
                                                     << "5" << true;
        // The error is shown as text, and hasValue turns false.
        QTest::newRow("division by zero") << ""
                                          << "5/0="
                                          << "Ошибка" << false;
        QTest::newRow("a digit after an error starts again") << ""
                                                             << "5/0=4"
                                                             << "4" << true;
        QTest::newRow("operations after an error are ignored") << ""
                                                               << "5/0=+"
                                                               << "Ошибка" << false;
        // x and % are not keys, so only 1 and 2 are entered.
        QTest::newRow("other characters are ignored") << ""
                                                      << "1x%2"
                                                      << "12" << true;
    }

    void keys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(bool, hasValue);
        Calculator calculator(start);
        // Each character of the key column is one press.
        for (const QChar key : keys)
            calculator.press(key);
        QCOMPARE(calculator.display(), display);
        QCOMPARE(calculator.hasValue(), hasValue);
    }
};

SCAN_TEST_CLASS(TestCalculator)
#include "tst_Calculator.moc"
