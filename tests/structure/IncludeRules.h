#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The folders of src/ and the other folders each may include, as the libraries are layered:
// common <- db <- log <- app, orders, composition, output <- frame; output may use
// composition. Files directly in src/ (the executable's start) may include any folder.
QMap<QString, QStringList> LayerRules();

struct IncludeViolation
{
    QString file; // relative to the source root
    int line = 0;
    QString include;
};

// Every "folder/..." include under root whose folder the including file's folder may not use.
// A folder the rules do not know breaks them too. `filesRead` (when given) counts the source
// files looked at.
QList<IncludeViolation> CheckIncludes(const QString& root, const QMap<QString, QStringList>& rules,
                                      int* filesRead = nullptr);
