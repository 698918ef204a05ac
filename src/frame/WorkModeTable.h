#pragma once

#include <QString>

#include <optional>

// What applying a work mode sets: the events of its orders, the status button and the
// order list's columns.
struct WorkModeSettings
{
    QString orderEvent;                // FOrderEvent
    QString eventList;                 // FEventList
    QString statusCaption;             // bStatus caption
    bool statusEnabled = true;         // bStatus enabled
    QString doneEvent;                 // FDoneEvent
    std::optional<bool> statusColumns; // "Статус", "Срочн.", "Не отгр."; unset: unchanged
    std::optional<bool> receptionColumns; // "Дата приемки", "Время приемки"; unset: unchanged
    bool enablesWaybills = false; // switches aGetNaklList on
};

// The settings of an order mode; std::nullopt for the cartridge check and no mode, which
// list no orders.
std::optional<WorkModeSettings> WorkModeSettingsOf(int mode);
