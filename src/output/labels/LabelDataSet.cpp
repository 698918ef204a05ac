/*
 * Reads an order's label rows from the server's label-list function and copies each row into a
 * LabelRow. NumberOrZero turns the NULL numbers into 0. One query object lives in the data set and
 * is reused for every order.
 */
#include "output/labels/LabelDataSet.h"

using db::DataType;

namespace {

// The order id is the program's own number: it is pasted into the text.
const db::Statement dEtikText{
    QStringLiteral("dEtik"),
    QStringLiteral("select * from table(appl_scaner.GET_LABEL_ZAKAZ_LIST(:ID))"),
    QStringLiteral("select * from appl_scaner.GET_LABEL_ZAKAZ_LIST(:ID)"),
    {{QStringLiteral("ID"), DataType::Substitution}}};

int NumberOrZero(const db::Field& field)
{
    // A NULL field gives 0 rather than whatever asInteger would return for it.
    return field.isNull() ? 0 : field.asInteger();
}

} // namespace

LabelDataSet::LabelDataSet(db::Session& session) : dEtik(session, dEtikText) {}

QList<LabelRow> LabelDataSet::open(qint64 orderId)
{
    // The previous order's query stays open until this point. It is closed so that executing it
    // with the new ID starts a fresh result.
    dEtik.close();
    // ID is a substitution variable, so the number is pasted into the SQL as the text
    // QString::number gives.
    dEtik.setVariable(QStringLiteral("ID"), QString::number(orderId));
    dEtik.execute();
    QList<LabelRow> rows;
    // An order with no rows gives an empty list.
    for (; !dEtik.eof(); dEtik.next()) {
        LabelRow row;
        row.ID_ZAKAZ = dEtik.field(QStringLiteral("ID_ZAKAZ")).asInt64();
        row.BARCODE = dEtik.field(QStringLiteral("BARCODE")).asString();
        row.NOM = dEtik.field(QStringLiteral("NOM")).asString();
        row.TYPES = dEtik.field(QStringLiteral("TYPES")).asString();
        row.BREND = dEtik.field(QStringLiteral("BREND")).asString();
        row.REKLAMA = NumberOrZero(dEtik.field(QStringLiteral("REKLAMA")));
        row.ORDER_ZR = dEtik.field(QStringLiteral("ORDER_ZR")).asString();
        row.SHOT_NAME = dEtik.field(QStringLiteral("SHOT_NAME")).asString();
        row.NOTE = dEtik.field(QStringLiteral("NOTE")).asString();
        row.IS_SMTC = NumberOrZero(dEtik.field(QStringLiteral("IS_SMTC")));
        rows.append(std::move(row));
    }
    return rows;
}
