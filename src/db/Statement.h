#pragma once

#include "db/Variables.h"

#include <QList>
#include <QString>

namespace db {

// One statement the program sends, declared once: its name, its text for each server
// dialect (the Oracle text as the server's documentation gives it, the PostgreSQL text of
// the stand-in) and its variables. A Query is made from it (Query::prepare).
//
// Statements are declared as constants at namespace scope beside the code that sends
// them; each registers itself in the catalogue, which a test compares with the server
// contract's table of statements.
struct Statement
{
    struct Declared
    {
        QString name;
        DataType type = DataType::String;
        Direction direction = Direction::In;
    };

    Statement(QString name, QString oracleText, QString postgresText,
              QList<Declared> variables = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    QString name;
    QString oracleText;
    QString postgresText;
    QList<Declared> variables;
};

// Every statement that exists now: those declared in the program's libraries that are
// linked in, in the order of their registration.
const QList<const Statement*>& StatementCatalogue();

} // namespace db
