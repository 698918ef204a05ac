/*
 * Reads the server contract's markdown table and compares it with the statements the program
 * declares. ParseContractTable keys the rows by statement name. CompareWithContract then checks
 * each declared statement for a missing row, a different text and different binds. NormalisedSql
 * is applied to both texts, so comments and layout never count as a difference. DeclaredBinds
 * spells the program's binds the way the table writes them.
 */
#include "StatementTable.h"

#include <QRegularExpression>

QMap<QString, ContractRow> ParseContractTable(const QString& markdown)
{
    // A row must start with "|", followed by a backticked name that starts with a letter or
    // underscore, a backticked text, and a third cell. Header and separator rows have no backticks
    // and are skipped. MultilineOption makes "^" match at the start of each line.
    static const QRegularExpression row(
        QStringLiteral("^\\|\\s*`([A-Za-z_][\\w.]*)`\\s*\\|\\s*`([^`]+)`\\s*\\|([^|]*)\\|"),
        QRegularExpression::MultilineOption);
    QMap<QString, ContractRow> table;
    for (auto it = row.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QStringList binds;
        // " A, B " gives "A" and "B". Pieces that are only blanks, and an empty cell, add nothing.
        for (const QString& bind : match.captured(3).split(u',', Qt::SkipEmptyParts)) {
            if (!bind.trimmed().isEmpty())
                binds << bind.trimmed();
        }
        // A later row with the same name replaces the earlier one.
        table.insert(match.captured(1), {match.captured(2), binds});
    }
    return table;
}

QString NormalisedSql(const QString& text)
{
    // Comments go first, before the blanks are collapsed. So "select f(:A, :B) -- both\n  as
    // result" becomes "select f(:A, :B) as result".
    static const QRegularExpression comment(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString out = text;
    out.replace(comment, QString());
    out.replace(blanks, QStringLiteral(" "));
    return out.trimmed();
}

namespace {

QStringList DeclaredBinds(const db::Statement& statement)
{
    QStringList binds;
    for (const db::Statement::Declared& variable : statement.variables) {
        // Out variables are read back, not bound, so they are left out. RESULT in the drift test
        // is one of these.
        if (variable.direction == db::Direction::Out)
            continue;
        // Names are upper-cased, so a declared "a" matches the table's "A". The substitution
        // marker is part of the name, so it must match as well.
        binds << variable.name.toUpper() + (variable.type == db::DataType::Substitution
                                                ? QStringLiteral(" (substitution)")
                                                : QString());
    }
    return binds;
}

} // namespace

QStringList CompareWithContract(const QList<const db::Statement*>& statements,
                                const QMap<QString, ContractRow>& table)
{
    QStringList problems;
    for (const db::Statement* statement : statements) {
        const auto row = table.constFind(statement->name);
        if (row == table.cend()) {
            problems << statement->name + QStringLiteral(": not in the table");
            continue;
        }
        const QString declared = NormalisedSql(statement->postgresText);
        // The table's text is normalised both for the comparison and in the report.
        if (NormalisedSql(row->text) != declared)
            problems << statement->name +
                            QStringLiteral(": the table has `%1`, the program sends `%2`")
                                .arg(NormalisedSql(row->text), declared);
        QStringList tableBinds = row->binds;
        QStringList declaredBinds = DeclaredBinds(*statement);
        // Sorting makes the order of binds irrelevant, but a repeated bind still counts as a
        // difference.
        tableBinds.sort();
        declaredBinds.sort();
        if (tableBinds != declaredBinds)
            problems << statement->name + QStringLiteral(": the table binds %1, the program %2")
                                              .arg(tableBinds.join(u','), declaredBinds.join(u','));
    }
    return problems;
}
