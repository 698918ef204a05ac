#pragma once

#include <QPushButton>

class QAction;

// A push button that stands for an action: it shows the action's caption and picture,
// follows its enabled state and triggers it when clicked.
class ActionButton : public QPushButton
{
    Q_OBJECT

public:
    ActionButton(QAction* action, QWidget* parent);

private:
    void update();

    QAction* m_action;
};
