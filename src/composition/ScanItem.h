#pragma once

#include <QString>
#include <QtGlobal>

// One item of the opened order, as the composition list shows it.
struct ScanItem
{
    int number = 0;     // position in the list, set by renumbering
    QString barcode;    // BARCODE; empty for an item without a barcode
    QString nom;        // NOM: nomenclature name
    QString types;      // TYPES: nomenclature type
    QString brend;      // BREND
    QString shotName;   // SHOT_NAME, with the reclamation prefix where REKLAMA is 1
    QString status;     // ORDER_ZR: the item's status text
    int newBarcode = 0; // 1: added in this run with a barcode the server did not know
    qint64 id = 0;      // ID_ZAKAZ: the item's document id
    QString note;       // NOTE
};
