/*
 * Clears the shared saved flag and emits changed so listeners see the item change.
 */
#include "composition/UnsavedChanges.h"

#include "common/ScanState.h"

UnsavedChanges::UnsavedChanges(ScanState& state, QObject* parent) : QObject(parent), m_state(state)
{
}

void UnsavedChanges::markUnsaved()
{
    m_state.FSaved = false;
    // The flag is cleared before the emit, so a slot reading FSaved already sees false.
    emit changed();
}
