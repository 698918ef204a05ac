#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The rooms of src/ and what each may include besides its own files, as the libraries are
// layered: common <- db <- log <- app, orders, composition, output <- frame; output may use
// composition. A room may hold rooms of its own ("composition/item"): the outer room uses
// the inner one, the inner one only what its rule names (a folder, or one file of the outer
// room). Files directly in src/ (the executable's start) may include any folder.
QMap<QString, QStringList> LayerRules();

struct IncludeViolation
{
    QString file; // relative to the source root
    int line = 0;
    QString include;
};

// Every "folder/..." include under root that the including file's room may not use. A
// top-level folder the rules do not know breaks them too. `filesRead` (when given) counts the
// source files looked at.
QList<IncludeViolation> CheckIncludes(const QString& root, const QMap<QString, QStringList>& rules,
                                      int* filesRead = nullptr);
