/*
 * Takes the focus from this program's windows by activating a throwaway window, then hiding it.
 */
#include "support/WindowFocus.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void LoseFocusToAnotherProgram()
{
    QWidget other;
    other.show();
    if (!QTest::qWaitForWindowActive(&other))
        QTest::qFail("the stand-in for another program did not get the focus", __FILE__, __LINE__);
    other.hide();
    // Polls until the hiding takes effect.
    QTRY_VERIFY(QApplication::activeWindow() == nullptr);
}
