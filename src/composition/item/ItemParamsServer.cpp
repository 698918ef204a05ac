/*
 * Wraps four appl_scaner server functions: reading an item's service parameters by barcode or by
 * item id, saving them, and replacing an item's barcode. Each call is a namespace-scope
 * db::Statement holding a PL/SQL block, a select form of the same call and its declared variables.
 * The constructor pairs one db::Query per statement with the session. Every method closes its
 * query, sets the inputs, executes, takes RESULT and closes again. The reads fill ItemParams only
 * when RESULT is 0, and the Flag, Code and Money helpers decide how each NULL output is read.
 */
#include "composition/item/ItemParamsServer.h"

#include "common/StringTools.h"

using db::DataType;
using db::Direction;

namespace {

// The read statements' variables: the one the caller gives, and the outputs.
QList<db::Statement::Declared> ReadVariables(const QString& given)
{
    // RESULT always comes first as an output, and it carries the return value each method reads.
    QList<db::Statement::Declared> variables{
        {QStringLiteral("RESULT"), DataType::Integer, Direction::Out}};
    // Only the name equal to `given` becomes an input. With "ID_ZAKAZ$" the id goes in and
    // BARCODE$ comes out; with "BARCODE$" it is the other way round. In total there are 20
    // variables: RESULT, six strings, eleven integers and two floats.
    const auto add = [&variables, &given](const QString& name, DataType type) {
        variables.append({name, type, name == given ? Direction::In : Direction::Out});
    };
    for (const QString& name :
         {QStringLiteral("BARCODE$"), QStringLiteral("NOM$"), QStringLiteral("BREND$"),
          QStringLiteral("CLIENT$"), QStringLiteral("NOTE$"), QStringLiteral("STATUS$")})
        add(name, DataType::String);
    for (const QString& name :
         {QStringLiteral("ID_ZAKAZ$"), QStringLiteral("TYPE_USL$"), QStringLiteral("CHIP$"),
          QStringLiteral("BOX$"), QStringLiteral("RECL$"), QStringLiteral("PRE_RECLAMATION$"),
          QStringLiteral("RESPONCE$"), QStringLiteral("REASON$"), QStringLiteral("CONCURENT$"),
          QStringLiteral("IS_FULL$"), QStringLiteral("IS_WORK_BEFORE$")})
        add(name, DataType::Integer);
    // The prices are only read; the update statement passes NULL for them.
    for (const QString& name : {QStringLiteral("COST$"), QStringLiteral("COST_PRICE$")})
        add(name, DataType::Float);
    return variables;
}

// The block of a read: the function called with the argument the caller gives, the other
// one of barcode and item id, and the outputs, one argument a line.
QString OracleRead(const QString& function, const QString& given, const QString& returned,
                   const QString& closing)
{
    // Named notation ("name => :name") binds each argument by name, so the order of this list does
    // not change the call.
    static const QStringList outputs{
        QStringLiteral("nom$"),           QStringLiteral("brend$"),
        QStringLiteral("client$"),        QStringLiteral("type_usl$"),
        QStringLiteral("chip$"),          QStringLiteral("box$"),
        QStringLiteral("recl$"),          QStringLiteral("cost$"),
        QStringLiteral("cost_price$"),    QStringLiteral("note$"),
        QStringLiteral("status$"),        QStringLiteral("pre_reclamation$"),
        QStringLiteral("responce$"),      QStringLiteral("reason$"),
        QStringLiteral("concurent$"),     QStringLiteral("is_full$"),
        QStringLiteral("is_work_before$")};
    QStringList arguments;
    // The given argument comes first and the other of barcode and id second. For the barcode read,
    // the first lines are "barcode$ => :barcode$" and then "id_zakaz$ => :id_zakaz$".
    for (const QString& name : QStringList{given, returned} + outputs)
        arguments << name + QStringLiteral(" => :") + name;
    // The comma, newline and 39-space indent only lay out the block. `closing` ends the call
    // either on the last argument's line (");\n") or on a line of its own ("\n);\n").
    return QStringLiteral("begin\n  -- Call the function\n  :result := appl_scaner.") + function +
           u'(' + arguments.join(QStringLiteral(",\n") + QString(39, u' ')) + closing +
           QStringLiteral("end;");
}

// The barcode read: the block calls GET_PARAM_USL2 with the barcode given and the id returned,
// while the select form passes only barcode$.
const db::Statement QGetZakazInfoByBarNewText{
    QStringLiteral("QGetZakazInfoByBarNew"),
    OracleRead(QStringLiteral("GET_PARAM_USL2"), QStringLiteral("barcode$"),
               QStringLiteral("id_zakaz$"), QStringLiteral(");\n")),
    QStringLiteral("select * from appl_scaner.GET_PARAM_USL2(barcode$ => :barcode$)"),
    ReadVariables(QStringLiteral("BARCODE$"))};

// The id read differs only in the function, in which of id and barcode is given, and in the
// closing layout.
const db::Statement QGetZakInfoNewText{
    QStringLiteral("QGetZakInfoNew"),
    OracleRead(QStringLiteral("get_param_usl"), QStringLiteral("id_zakaz$"),
               QStringLiteral("barcode$"), QStringLiteral("\n);\n")),
    QStringLiteral("select * from appl_scaner.get_param_usl(id_zakaz$ => :id_zakaz$)"),
    ReadVariables(QStringLiteral("ID_ZAKAZ$"))};

// cost$ and cost_price$ are literal NULL in both forms, so a save never sends prices and the
// variable list has no COST entries.
const db::Statement QUpdateUslNewText{
    QStringLiteral("QUpdateUslNew"),
    QStringLiteral("begin\n"
                   "  -- Call the function\n"
                   "  :result := appl_scaner.update_param_usl(id_zakaz$ => :id_zakaz$,\n"
                   "                                          type_usl$ => :type_usl$,\n"
                   "                                          chip$ => :chip$,\n"
                   "                                          box$ =>  :box$,\n"
                   "                                          recl$ => :recl$,\n"
                   "                                          cost$ => NULL,\n"
                   "                                          cost_price$ => NULL,\n"
                   "                                          note$ => :note$,\n"
                   "                                          status$ => :status$,\n"
                   "                                          pre_reclamation$ => "
                   ":pre_reclamation$,\n"
                   "                                          responce$ => :responce$,\n"
                   "                                          reason$ => :reason$,\n"
                   "                                          concurent$ => :concurent$,\n"
                   "                                          is_full$ => :is_full$,\n"
                   "                                          is_work_before$ => "
                   ":is_work_before$);\n"
                   "end;"),
    QStringLiteral("select appl_scaner.update_param_usl(id_zakaz$ => :id_zakaz$, type_usl$ => "
                   ":type_usl$, chip$ => :chip$, box$ => :box$, recl$ => :recl$, cost$ => NULL, "
                   "cost_price$ => NULL, note$ => :note$, status$ => :status$, pre_reclamation$ "
                   "=> :pre_reclamation$, responce$ => :responce$, reason$ => :reason$, "
                   "concurent$ => :concurent$, is_full$ => :is_full$, is_work_before$ => "
                   ":is_work_before$) as result"),
    {{QStringLiteral("RESULT"), DataType::Integer, Direction::Out},
     {QStringLiteral("ID_ZAKAZ$"), DataType::Integer},
     {QStringLiteral("TYPE_USL$"), DataType::Integer},
     {QStringLiteral("CHIP$"), DataType::Integer},
     {QStringLiteral("BOX$"), DataType::Integer},
     {QStringLiteral("RECL$"), DataType::Integer},
     {QStringLiteral("PRE_RECLAMATION$"), DataType::Integer},
     {QStringLiteral("RESPONCE$"), DataType::Integer},
     {QStringLiteral("REASON$"), DataType::Integer},
     {QStringLiteral("CONCURENT$"), DataType::Integer},
     {QStringLiteral("IS_FULL$"), DataType::Integer},
     {QStringLiteral("IS_WORK_BEFORE$"), DataType::Integer},
     {QStringLiteral("NOTE$"), DataType::String},
     {QStringLiteral("STATUS$"), DataType::String}}};

// These bind names carry no trailing '$' (":id_zakaz"), so the declared variables and the names
// replaceBarcode sets are ID_ZAKAZ, BARCODE_OLD and BARCODE_NEW.
const db::Statement QUPDATE_BARCODE_USLText{
    QStringLiteral("QUPDATE_BARCODE_USL"),
    QStringLiteral("begin\n"
                   "  :result := appl_scaner.update_barcode_usl(id_zakaz$ => :id_zakaz,\n"
                   "                                             barcode_old$ => :barcode_old,\n"
                   "                                             barcode_new$ => :barcode_new);\n"
                   "end;"),
    QStringLiteral("select appl_scaner.update_barcode_usl(id_zakaz$ => :id_zakaz, barcode_old$ => "
                   ":barcode_old, barcode_new$ => :barcode_new) as result"),
    {{QStringLiteral("RESULT"), DataType::Integer, Direction::Out},
     {QStringLiteral("ID_ZAKAZ"), DataType::Integer},
     {QStringLiteral("BARCODE_OLD"), DataType::String},
     {QStringLiteral("BARCODE_NEW"), DataType::String}}};

// A flag or a number the server may leave NULL: NULL is no value.
int Flag(const db::Query& q, const char* name)
{
    const db::Field field = q.getVariable(QLatin1String(name));
    // NULL becomes 0, which ItemParams reads as "not set".
    return field.isNull() ? 0 : field.asInteger();
}

std::optional<qint64> Code(const db::Query& q, const char* name)
{
    const db::Field field = q.getVariable(QLatin1String(name));
    // NULL stays nullopt rather than 0, so update can send it back as NULL through Optional.
    return field.isNull() ? std::nullopt : std::optional<qint64>(field.asInt64());
}

std::optional<double> Money(const db::Query& q, const char* name)
{
    const db::Field field = q.getVariable(QLatin1String(name));
    return field.isNull() ? std::nullopt : std::optional<double>(field.asFloat());
}

QString Text(const db::Query& q, const char* name)
{
    // There is no NULL test here; the field's asString result is taken as it is.
    return q.getVariable(QLatin1String(name)).asString();
}

// The outputs both reads share.
void ReadOutputs(const db::Query& q, ItemParams& params)
{
    // Fills every field except id_zakaz and barcode, which each read sets from its own given and
    // returned arguments.
    params.nom = Text(q, "NOM$");
    params.brend = Text(q, "BREND$");
    params.client = Text(q, "CLIENT$");
    // A service type is shown only when the server gives a positive number.
    const QString service = Text(q, "TYPE_USL$");
    // TYPE_USL$ is declared Integer but read as text. It is converted only when IsDigitsOrBlanks
    // accepts it; otherwise type_usl stays 0, the "nothing to show" value.
    params.type_usl = IsDigitsOrBlanks(service) ? service.trimmed().toInt() : 0;
    params.chip = Flag(q, "CHIP$");
    params.box = Flag(q, "BOX$");
    params.recl = Flag(q, "RECL$");
    params.cost = Money(q, "COST$");
    params.cost_price = Money(q, "COST_PRICE$");
    params.note = Text(q, "NOTE$");
    params.status = Text(q, "STATUS$");
    params.pre_reclamation = Flag(q, "PRE_RECLAMATION$");
    params.responce = Code(q, "RESPONCE$");
    params.reason = Code(q, "REASON$");
    params.concurent = Code(q, "CONCURENT$");
    params.is_full = Flag(q, "IS_FULL$");
    params.is_work_before = Flag(q, "IS_WORK_BEFORE$");
}

QVariant Optional(std::optional<qint64> code)
{
    // nullopt becomes a null QVariant, so the server receives NULL.
    return code ? QVariant(*code) : QVariant();
}

} // namespace

// Each query member pairs the session with one of this file's statements and is reused on every
// call.
ItemParamsServer::ItemParamsServer(db::Session& session)
    : QGetZakazInfoByBarNew(session, QGetZakazInfoByBarNewText),
      QGetZakInfoNew(session, QGetZakInfoNewText), QUpdateUslNew(session, QUpdateUslNewText),
      QUPDATE_BARCODE_USL(session, QUPDATE_BARCODE_USLText)
{
}

int ItemParamsServer::readByBarcode(const QString& barcode, ItemParams& params)
{
    db::Query& q = QGetZakazInfoByBarNew;
    // execute may throw db::Error, which the callers catch, and that skips the closing call below.
    // The leading close makes each call start from a closed query.
    q.close();
    q.setVariable(QStringLiteral("BARCODE$"), barcode);
    q.execute();
    // Only 0 counts as found; any other result is returned unchanged and leaves params as the
    // caller passed it.
    const int result = q.getVariable(QStringLiteral("RESULT")).asInteger();
    if (result == 0) {
        params.barcode = barcode;
        // The barcode is the one given; the id comes from the ID_ZAKAZ$ output.
        params.id_zakaz = q.getVariable(QStringLiteral("ID_ZAKAZ$")).asInt64();
        ReadOutputs(q, params);
    }
    // All outputs are taken before this close.
    q.close();
    return result;
}

int ItemParamsServer::readById(qint64 itemId, ItemParams& params)
{
    db::Query& q = QGetZakInfoNew;
    q.close();
    q.setVariable(QStringLiteral("ID_ZAKAZ$"), itemId);
    q.execute();
    const int result = q.getVariable(QStringLiteral("RESULT")).asInteger();
    if (result == 0) {
        // This mirrors readByBarcode: the id is the one given and the barcode is read from the
        // output.
        params.id_zakaz = itemId;
        params.barcode = Text(q, "BARCODE$");
        ReadOutputs(q, params);
    }
    q.close();
    return result;
}

int ItemParamsServer::update(const ItemParams& params)
{
    db::Query& q = QUpdateUslNew;
    q.close();
    // Only the fields a save sends are set; nom, brend, client, barcode and the prices are not.
    q.setVariable(QStringLiteral("ID_ZAKAZ$"), params.id_zakaz);
    q.setVariable(QStringLiteral("TYPE_USL$"), params.type_usl);
    q.setVariable(QStringLiteral("CHIP$"), params.chip);
    q.setVariable(QStringLiteral("BOX$"), params.box);
    q.setVariable(QStringLiteral("RECL$"), params.recl);
    q.setVariable(QStringLiteral("NOTE$"), params.note);
    q.setVariable(QStringLiteral("STATUS$"), params.status);
    q.setVariable(QStringLiteral("PRE_RECLAMATION$"), params.pre_reclamation);
    // The codes go through Optional, so an empty code reaches the server as NULL.
    q.setVariable(QStringLiteral("RESPONCE$"), Optional(params.responce));
    q.setVariable(QStringLiteral("REASON$"), Optional(params.reason));
    q.setVariable(QStringLiteral("CONCURENT$"), Optional(params.concurent));
    q.setVariable(QStringLiteral("IS_FULL$"), params.is_full);
    q.setVariable(QStringLiteral("IS_WORK_BEFORE$"), params.is_work_before);
    q.execute();
    // RESULT is returned raw; ItemParamsOperations treats a negative value as a failed change.
    const int result = q.getVariable(QStringLiteral("RESULT")).asInteger();
    q.close();
    return result;
}

int ItemParamsServer::replaceBarcode(qint64 itemId, const QString& oldBarcode,
                                     const QString& newBarcode)
{
    db::Query& q = QUPDATE_BARCODE_USL;
    q.close();
    q.setVariable(QStringLiteral("ID_ZAKAZ"), itemId);
    // The old barcode is whatever the caller passes; ItemParamsOperations passes the focused row's
    // barcode.
    q.setVariable(QStringLiteral("BARCODE_OLD"), oldBarcode);
    q.setVariable(QStringLiteral("BARCODE_NEW"), newBarcode);
    q.execute();
    // RESULT is returned raw; ItemParamsOperations treats a negative value as the server keeping
    // the old barcode.
    const int result = q.getVariable(QStringLiteral("RESULT")).asInteger();
    q.close();
    return result;
}
