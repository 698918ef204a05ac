#pragma once

#include <QString>
#include <QtGlobal>

// One line of an outgoing waybill of the opened order, as the waybill list shows it.
struct WaybillLine
{
    int number = 0;       // position in load order, from 1
    QString type;         // TOVAR_TYPE: the material's type
    QString name;         // TOVAR_NAME: the material
    qint64 lineId = 0;    // ID_NAKL_CH: the line's document id, key of a quantity change
    qint64 waybillId = 0; // ID_NAKL: the waybill's document id, key of its completion
    // CNT as the cell shows it: the server's quantity after a load, then what the operator
    // typed, also when the server refused it (a lost connection puts back serverCount).
    QString count;
    // The quantity the server holds: as loaded, then as last saved.
    QString serverCount;
};
