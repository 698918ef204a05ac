/*
 * Each call sets FSaved and emits savedChanged, even when the value stays the same.
 */
#include "common/UnsavedChanges.h"

UnsavedChanges::UnsavedChanges(QObject* parent) : QObject(parent) {}

void UnsavedChanges::markUnsaved()
{
    FSaved = false;
    emit savedChanged(false);
}

void UnsavedChanges::markSaved()
{
    FSaved = true;
    emit savedChanged(true);
}
