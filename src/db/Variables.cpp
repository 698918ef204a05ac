/*
 * Turns values given as QVariant into the text each declared variable sends to the server, checked
 * against the variable's type, and finds variables by name without regard to case. declare()
 * checks the name with the placeholder parser, so a declared name is one a statement's text can
 * refer to. set() stores the converted bytes with a Field kind, and get() wraps them in a Field,
 * where no value means NULL.
 */
#include "db/Variables.h"

#include "db/Error.h"
#include "db/PlaceholderParser.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace db {
namespace {

QString typeName(DataType type)
{
    switch (type) {
    case DataType::Integer:
        return QStringLiteral("integer");
    case DataType::Float:
        return QStringLiteral("float");
    case DataType::String:
        return QStringLiteral("string");
    case DataType::Clob:
        return QStringLiteral("CLOB");
    case DataType::Substitution:
        return QStringLiteral("substitution");
    }
    // Reached only for a value outside the enum.
    return {};
}

[[noreturn]] void refuse(const Variable& variable, const QVariant& value)
{
    throw Error(QStringLiteral("Variable :%1 (%2) cannot take the value \"%3\"")
                    .arg(variable.name, typeName(variable.type), value.toString()));
}

// Bool becomes "1" or "0". A floating number must be finite and whole: 3.0 gives "3", and 3.5 is
// refused. Anything else is read as trimmed text, so " 42 " gives "42" and "4x" is refused.
QByteArray integerText(const Variable& variable, const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number != std::trunc(number))
            refuse(variable, value);
        return QByteArray::number(static_cast<qint64>(number));
    }
    default: {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            refuse(variable, value);
        return QByteArray::number(number);
    }
    }
}

QByteArray floatText(const Variable& variable, const QVariant& value)
{
    bool ok = false;
    // Strings are parsed here after trimming rather than by QVariant's own conversion; NaN and
    // infinity are refused either way.
    const double number = value.metaType().id() == QMetaType::QString
                              ? value.toString().trimmed().toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(variable, value);
    // The shortest text that reads back as the same double, so 0.1 gives "0.1".
    return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
}

QByteArray plainText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        // Milliseconds are kept; no time zone is written.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::Double:
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString().toUtf8();
    }
}

} // namespace

void Variables::declare(const QString& name, DataType type, Direction direction)
{
    // Parsing ":" plus the name must give exactly one placeholder that covers the whole text, so
    // "A B" (one placeholder of length 2, not 4) is refused. The stored name is the one the parser
    // returned.
    const QList<Placeholder> parsed = PlaceholderParser::find(QString(QLatin1Char(':') + name));
    if (parsed.size() != 1 || parsed.first().length != name.size() + 1)
        throw Error(QStringLiteral("\"%1\" is not a valid variable name").arg(name));
    // Duplicates are found without regard to case, so "Login$" after "LOGIN$" is refused.
    if (find(name))
        throw Error(QStringLiteral("Variable :%1 is already declared").arg(name));
    Variable variable;
    variable.name = parsed.first().name;
    variable.type = type;
    variable.direction = direction;
    m_list.append(variable);
}

void Variables::set(QAnyStringView name, const QVariant& value)
{
    Variable& variable = require(name);
    // A null value clears the variable to NULL and keeps the previous kind.
    if (value.isNull()) {
        variable.value.reset();
        return;
    }
    switch (variable.type) {
    case DataType::Integer:
        variable.value = integerText(variable, value);
        variable.kind = Field::Kind::Number;
        return;
    case DataType::Float:
        variable.value = floatText(variable, value);
        variable.kind = Field::Kind::Number;
        return;
    case DataType::String:
    case DataType::Clob:
    case DataType::Substitution: {
        QByteArray text = plainText(value);
        // Text goes to the server as a C string: a NUL would cut it short without a word.
        if (text.contains('\0'))
            throw Error(QStringLiteral("Variable :%1 (%2) cannot hold a NUL character")
                            .arg(variable.name, typeName(variable.type)));
        variable.value = std::move(text);
        variable.kind = Field::Kind::Text;
        // An empty String or CLOB text becomes NULL, while a Substitution keeps its empty text.
        if (variable.value->isEmpty() && variable.type != DataType::Substitution)
            variable.value.reset();
        return;
    }
    }
}

Field Variables::get(QAnyStringView name) const
{
    const Variable& variable = require(name);
    // No value gives empty bytes flagged as NULL.
    return Field(variable.name, variable.value.value_or(QByteArray()), !variable.value,
                 variable.kind);
}

Variable* Variables::find(QAnyStringView name)
{
    for (Variable& variable : m_list) {
        if (QAnyStringView::compare(variable.name, name, Qt::CaseInsensitive) == 0)
            return &variable;
    }
    return nullptr;
}

const Variable* Variables::find(QAnyStringView name) const
{
    // The const overloads reuse the non-const search; it only looks, it never changes the list.
    return const_cast<Variables*>(this)->find(name);
}

const Variable& Variables::require(QAnyStringView name) const
{
    return const_cast<Variables*>(this)->require(name);
}

Variable& Variables::require(QAnyStringView name)
{
    Variable* variable = find(name);
    if (!variable)
        throw Error(QStringLiteral("Variable :%1 is not declared").arg(name.toString()));
    return *variable;
}

QStringList Variables::names() const
{
    QStringList names;
    for (const Variable& variable : m_list)
        names.append(variable.name);
    return names;
}

} // namespace db
