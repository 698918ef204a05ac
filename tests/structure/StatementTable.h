#pragma once

#include "db/Statement.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One row of the server contract's table of the workstation's statements (server/README.md):
// | `name` | `PostgreSQL text` | binds | read back |
struct ContractRow
{
    QString text;
    QStringList binds; // "NAME" or "NAME (substitution)"
};

QMap<QString, ContractRow> ParseContractTable(const QString& markdown);

// The text as the table writes it: comments gone, every run of white space one blank.
QString NormalisedSql(const QString& text);

// Where the declared statements and the table disagree, one line each: a statement the
// table lacks, another text, other binds. Rows of statements nobody declares are the
// server's contract for work still to come and are not reported.
QStringList CompareWithContract(const QList<const db::Statement*>& statements,
                                const QMap<QString, ContractRow>& table);
