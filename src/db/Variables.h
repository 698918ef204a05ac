#pragma once

#include "db/Field.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {

enum class DataType
{
    Integer,
    Float,
    String,
    Clob,
    Substitution
};
enum class Direction
{
    In,
    Out,
    InOut
};

// A declared variable of a statement. Its value is kept as the text that goes to the
// server (or comes back from it); no value means NULL.
struct Variable
{
    QString name; // upper case
    DataType type = DataType::String;
    Direction direction = Direction::In;
    std::optional<QByteArray> value;
    Field::Kind kind = Field::Kind::Text;

    bool isOut() const { return direction != Direction::In; }
};

// The declared variables of one statement, found by name without regard to case.
class Variables
{
public:
    // Throws when the name is empty, not a placeholder name, or already declared.
    void declare(const QString& name, DataType type, Direction direction);
    void clear() { m_list.clear(); }

    // Converts to the declared type: a null or invalid QVariant is NULL, and so is an empty
    // text for String and CLOB variables (an empty string is NULL on the server we serve).
    // Throws for an undeclared name or a value the type cannot take.
    void set(QAnyStringView name, const QVariant& value);
    Field get(QAnyStringView name) const;

    Variable* find(QAnyStringView name);
    const Variable* find(QAnyStringView name) const;
    QStringList names() const;
    QList<Variable>& list() { return m_list; }
    const QList<Variable>& list() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }

private:
    Variable& require(QAnyStringView name);
    const Variable& require(QAnyStringView name) const;

    QList<Variable> m_list;
};

} // namespace db
