/*
 * Keeps a push button in step with a QAction in both directions: changes to the action refresh the
 * button, and a click triggers the action.
 */
#include "common/ActionButton.h"

#include <QAction>

ActionButton::ActionButton(QAction* action, QWidget* parent) : QPushButton(parent), m_action(action)
{
    setAutoDefault(false);
    update();
    connect(action, &QAction::changed, this, &ActionButton::update);
    connect(this, &QPushButton::clicked, action, &QAction::trigger);
}

void ActionButton::update()
{
    setText(m_action->text());
    setIcon(m_action->icon());
    setEnabled(m_action->isEnabled());
    // A tooltip identical to the caption is dropped.
    setToolTip(m_action->toolTip() == m_action->text() ? QString() : m_action->toolTip());
}
