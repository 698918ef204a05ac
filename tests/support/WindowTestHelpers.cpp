/*
 * Looks up children and actions by object name, stopping or warning on a miss, and checks that no
 * window stays shown.
 */
#include "support/WindowTestHelpers.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>

QObject* FindChildOrDie(const QObject* root, const char* type, const QString& name, QObject* found)
{
    // qFatal ends the program, so callers never get null back.
    if (!found)
        qFatal("%s has no child %s %s", qPrintable(root->objectName()), type, qPrintable(name));
    return found;
}

bool TriggerAction(const QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    if (!action) {
        qWarning("no action %s", qPrintable(name));
        return false;
    }
    // Separate warnings tell a missing action from a disabled one.
    if (!action->isEnabled()) {
        qWarning("the action %s is disabled", qPrintable(name));
        return false;
    }
    action->trigger();
    return true;
}

void VerifyNoWindowLeftOpen()
{
    // QVERIFY2 returns at the first window still shown, so only that one is named.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + " is left open"));
}
