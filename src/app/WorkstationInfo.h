#pragma once

#include <QString>
#include <QtGlobal>

// Facts about the workstation that the start-up picture shows.
struct WorkstationInfo
{
    QString domain;      // empty outside a domain
    QString owner;       // registered owner + "(" + organisation + ")"
    QString networkUser; // empty when it cannot be obtained
    quint64 totalMemoryKb = 0;
    int memoryLoadPercent = 0;

    // Read from the running system; what cannot be read stays empty or 0.
    static WorkstationInfo current();
};

// "<domain>/<network user>"; the slash is always there.
QString NetUserText(const WorkstationInfo& info);
// "<MB>M (Используется: <load>%)", the megabytes rounded half to even.
QString MemoryText(quint64 totalKb, int loadPercent);
