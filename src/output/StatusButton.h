#pragma once

#include <QString>

class CompositionPage;
class WorkModeSource;

// The status button of the composition page: its caption, whether it is enabled, and the
// event it sets on the opened order (FDoneEvent), by the work mode and the order's test flag.
class StatusButton
{
public:
    StatusButton(CompositionPage& page, const WorkModeSource& workMode);

    // The applied work mode's caption, enabled state and event.
    void applyWorkMode(const QString& caption, bool enabled, const QString& doneEvent);
    // An order was opened: in "Приемка" a tested order ends its test instead of its reception.
    void orderOpened(const QString& testFlag);

    const QString& doneEvent() const { return FDoneEvent; }

private:
    CompositionPage& m_page;
    const WorkModeSource& m_workMode;
    QString FDoneEvent;
};
