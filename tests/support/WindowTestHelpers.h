#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The child of that object name and type; a missing child ends the test program with a
// message naming it (a test that cannot find its widget has nothing left to check).
QObject* FindChildOrDie(const QObject* root, const char* type, const QString& name, QObject* found);

template <class T> T& Child(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    return *static_cast<T*>(FindChildOrDie(root, T::staticMetaObject.className(), name, found));
}

// The first child of that type, for the objects a window holds once.
template <class T> T& Only(const QObject* root)
{
    T* found = root->findChild<T*>();
    return *static_cast<T*>(FindChildOrDie(root, T::staticMetaObject.className(), {}, found));
}

// Triggers the window's action of that object name, as its shortcut or button would; false
// (with a warning saying why) when the action is missing or disabled.
bool TriggerAction(const QWidget* window, const QString& name);

// Fails the current test when a top-level window is still shown.
void VerifyNoWindowLeftOpen();
