/*
 * Holds one statement in an Oracle and a PostgreSQL text with declared variables, checks that
 * their placeholders and the declarations agree, and executes the text of the session driver's
 * dialect, keeping the returned cursor for row access. m_checked remembers a passed check:
 * declaring or clearing variables resets it, and execute() checks again then. Field access goes
 * through currentRow(), which throws when there is no cursor or it is past its last row. A query
 * attaches to its session when built and detaches when destroyed if it still has one.
 */
#include "db/Query.h"

#include "db/Driver.h"
#include "db/Error.h"
#include "db/PlaceholderParser.h"
#include "db/Session.h"

namespace db {

Query::Query(Session& session) : m_session(&session)
{
    m_session->attach(this);
}

Query::Query(Session& session, const Statement& statement) : Query(session)
{
    prepare(statement);
}

void Query::prepare(const Statement& statement)
{
    // Clearing first means no variable of an earlier statement survives the new declarations.
    clear();
    for (const Statement::Declared& variable : statement.variables)
        declareVariable(variable.name, variable.type, variable.direction);
    // The texts are set after the declarations so that checkTexts() sees them.
    setText(statement.oracleText, statement.postgresText);
}

Query::~Query()
{
    if (m_session)
        m_session->detach(this);
}

void Query::setText(const QString& oracleText, const QString& postgresText)
{
    close();
    m_oracleText = oracleText;
    m_postgresText = postgresText;
    // On disagreement this throws with the new texts kept and m_checked left as it was.
    checkTexts();
    m_checked = true;
}

void Query::clear()
{
    close();
    m_oracleText.clear();
    m_postgresText.clear();
    m_variables.clear();
    m_checked = false;
}

void Query::declareVariable(const QString& name, DataType type, Direction direction)
{
    m_variables.declare(name, type, direction);
    m_checked = false;
}

void Query::clearVariables()
{
    m_variables.clear();
    m_checked = false;
}

void Query::setVariable(QAnyStringView name, const QVariant& value)
{
    // Only values change, so the check stays valid.
    m_variables.set(name, value);
}

void Query::execute()
{
    close();
    if (!m_session)
        throw Error::notConnected();
    // Both texts are required, although only one of them runs.
    if (m_oracleText.trimmed().isEmpty() || m_postgresText.trimmed().isEmpty())
        throw Error(QStringLiteral("The statement has no text to execute"));
    if (!m_checked) {
        checkTexts();
        m_checked = true;
    }
    try {
        Driver& driver = m_session->driver();
        const QString& text = driver.dialect() == Dialect::Oracle ? m_oracleText : m_postgresText;
        // Substitution variables are pasted in first, so their values change the statement text
        // itself and, on PostgreSQL, the cached entry it maps to.
        m_cursor = driver.execute(pasted(text), m_variables, m_commits);
    } catch (const Error& e) {
        // The session is told of every driver error before it is rethrown unchanged.
        m_session->noteFailure(e);
        throw;
    }
}

void Query::next()
{
    // Without a cursor this does nothing.
    if (m_cursor)
        m_cursor->next();
}

QString Query::fieldName(int index) const
{
    if (!m_cursor || index < 0 || index >= m_cursor->fieldCount())
        throw Error(QStringLiteral("No field number %1").arg(index));
    return m_cursor->fieldName(index);
}

Field Query::field(QAnyStringView name) const
{
    return currentRow().field(fieldIndex(name));
}

int Query::fieldIndex(QAnyStringView name) const
{
    // A negative index means the name is not a column of the rows.
    const int index = currentRow().fieldIndex(name);
    if (index < 0)
        throw Error(
            QStringLiteral("No field %1 in the rows of the statement").arg(name.toString()));
    return index;
}

Field Query::field(int index) const
{
    return checkedRow(index).field(index);
}

const Cursor& Query::checkedRow(int index) const
{
    const Cursor& row = currentRow();
    if (index < 0 || index >= row.fieldCount())
        throw Error(QStringLiteral("No field number %1").arg(index));
    return row;
}

const Cursor& Query::currentRow() const
{
    if (eof())
        throw Error(QStringLiteral("No current row: the statement is closed or past its last row"));
    return *m_cursor;
}

void Query::checkTexts() const
{
    // With neither text set there is nothing to check; a single text is still checked against the
    // declarations.
    if (m_oracleText.isEmpty() && m_postgresText.isEmpty())
        return;
    const QStringList declared = m_variables.names();
    const QStringList oracle = PlaceholderParser::names(m_oracleText);
    QStringList problems;
    for (const QString& name : oracle) {
        if (!declared.contains(name))
            problems << QStringLiteral("the Oracle text uses :%1, which is not declared").arg(name);
    }
    // Only the Oracle text must use every declared variable; the PostgreSQL text may leave some
    // out but may not use undeclared ones.
    for (const QString& name : declared) {
        if (!oracle.contains(name))
            problems << QStringLiteral("the declared :%1 is not in the Oracle text").arg(name);
    }
    for (const QString& name : PlaceholderParser::names(m_postgresText)) {
        if (!declared.contains(name))
            problems
                << QStringLiteral("the PostgreSQL text uses :%1, which is not declared").arg(name);
    }
    // The message ends with up to 200 characters of the Oracle text.
    if (!problems.isEmpty())
        throw Error(QStringLiteral("Statement texts and declared variables disagree: %1\n%2")
                        .arg(problems.join(QStringLiteral("; ")), m_oracleText.left(200)));
}

QString Query::pasted(const QString& text) const
{
    bool any = false;
    for (const Variable& variable : m_variables.list())
        any = any || variable.type == DataType::Substitution;
    // Without a substitution variable the text is returned as it is, skipping the scan.
    if (!any)
        return text;
    return PlaceholderParser::rewrite(
        text, PlaceholderParser::find(text), [&](const Placeholder& p) {
            const Variable* variable = m_variables.find(p.name);
            // A substitution variable with no value pastes an empty string; every other
            // placeholder is copied back as it stands, for the driver to bind.
            if (variable && variable->type == DataType::Substitution)
                return QString::fromUtf8(variable->value.value_or(QByteArray()));
            return text.mid(p.position, p.length);
        });
}

} // namespace db
