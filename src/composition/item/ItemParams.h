#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The service parameters of one item as the server's read and save functions exchange
// them; the fields carry the names of the server's arguments without the trailing '$'.
// A flag is 1 when set; a NULL flag reads as 0. A NULL code is no code.
struct ItemParams
{
    qint64 id_zakaz = 0;
    QString barcode;
    QString nom;
    QString brend;
    QString client;
    // Read: the server's value when it is a positive number, otherwise 0 (nothing to show).
    // Sent: the editor's service type code.
    int type_usl = 0;
    int chip = 0;
    int box = 0;
    int recl = 0;
    // Shown only; a save never sends them.
    std::optional<double> cost;
    std::optional<double> cost_price;
    QString note;
    QString status;
    int pre_reclamation = 0;
    std::optional<qint64> responce;
    std::optional<qint64> reason;
    std::optional<qint64> concurent; // -1: the empty first entry of the competitors
    int is_full = 0;
    int is_work_before = 0; // 1 refilled before us, 2 refilled after our service, 0 neither
};

// Item status names.
inline const QString StatusAccepted = QStringLiteral("ZAKAZ_001");
inline const QString StatusCreated = QStringLiteral("created");
inline const QString StatusReturn = QStringLiteral("ZAKAZ_007");
inline const QString StatusRejected = QStringLiteral("ZAKAZ_008");
