#pragma once

#include <QString>

// The work mode as the operator chose it: the selected item of rgWork, and the event of
// the orders that the last applied mode lists (FOrderEvent).
class WorkModeSource
{
public:
    virtual ~WorkModeSource() = default;
    // rgWork's item index; negative when no item is selected.
    virtual int workMode() const = 0;
    virtual QString orderEvent() const = 0;
};
