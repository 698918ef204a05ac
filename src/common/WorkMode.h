#pragma once

#include <QString>

// The operator's work mode: the item index of the work-mode radio group.
enum WorkMode : int
{
    wmReception = 0,
    wmProcessing = 1,
    wmProcessed = 2,
    wmCartridgeCheck = 3,
};

inline constexpr int WorkModeCount = 4;

// The radio group's item text of a mode ("Приемка", ...); empty for an index out of range.
QString WorkModeCaption(int mode);

// True for the indexes 0..3; a negative index means no item is selected.
constexpr bool IsWorkMode(int index)
{
    return index >= 0 && index < WorkModeCount;
}
