#pragma once

#include "common/WorkMode.h"

#include <QString>
#include <QtGlobal>

// The main window's state that the pages and operations share. The main window owns the
// one instance and hands it to whoever needs it.
struct ScanState
{
    int workMode = wmReception; // rgWork's item index; negative: no mode selected
    bool FZakazActive = false;  // the composition page is the active page
    QString FOrderEvent;        // event of the orders the mode lists
    qint64 FOrderId = -1;       // the opened order; -1 until one is opened
    QString FDoneEvent;         // the event the status button sets
    QString FEventList;         // the mode's events, quoted and comma-joined
    QString FScanBuffer;        // characters scanned since the last Enter
    QString FLastCode;          // the code taken by the last Enter
    bool FSaved = true;         // no unsaved item changes
    qint64 FLastNomId = -1;     // the nomenclature picked last
};
