#pragma once

#include <QString>
#include <QtGlobal>

// One label: a row of the server's label list for an order, in print order. NULL texts
// arrive empty and NULL numbers as 0.
struct LabelRow
{
    qint64 ID_ZAKAZ = 0;
    QString BARCODE;
    QString NOM;
    QString TYPES;
    QString BREND;
    int REKLAMA = 0;
    QString ORDER_ZR;
    QString SHOT_NAME;
    QString NOTE;
    int IS_SMTC = 0;
};
