#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A row of a code list read at start-up: vocabularies and competitors.
struct CodeValue
{
    qint64 code = 0;
    QString value;
};
using CodeValueList = QList<CodeValue>;
