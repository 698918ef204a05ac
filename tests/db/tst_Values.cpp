/*
 * Unit tests of the conversions in db::Field and db::Variables, with no database involved. A Field
 * is built from the text a server sent, a null flag and a Kind. convert() reads that Field as one
 * of five types and turns a thrown db::Error into the string "error", so one data table can hold
 * both kinds of result. Variables are declared with a type and a direction, set from a QVariant,
 * and keep the bound text as an optional byte array that is empty for NULL. The last tests check
 * that bad declarations and undeclared names throw.
 */
#include "db/Error.h"
#include "db/Field.h"
#include "db/Variables.h"
#include "support/TestRegistry.h"

#include <QTest>

using db::DataType;
using db::Field;

// DataType and Field::Kind are used as QTest data columns below, which requires them to be
// declared as meta-types.
Q_DECLARE_METATYPE(DataType)
Q_DECLARE_METATYPE(Field::Kind)

namespace {

// What a conversion gave, or "error" when it threw.
QVariant convert(const Field& field, const QString& as)
{
    try {
        if (as == "int")
            return field.asInteger();
        if (as == "int64")
            return field.asInt64();
        if (as == "float")
            return field.asFloat();
        if (as == "string")
            return field.asString();
        // Any other value of "as" falls through to asDate, so the data rows use "date" for it.
        return field.asDate();
    } catch (const db::Error&) {
        return QStringLiteral("error");
    }
}

} // namespace

// Values as the server sends them (text) read as the types the program asks for, and the
// program's values turned into the text that is bound.
class TestValues : public QObject
{
    Q_OBJECT

private slots:
    void fieldConversions_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("null");
        QTest::addColumn<Field::Kind>("kind");
        QTest::addColumn<QString>("as");
        QTest::addColumn<QVariant>("expected");
        const auto number = Field::Kind::Number;
        const auto text = Field::Kind::Text;
        const auto date = Field::Kind::Date;
        const QVariant error = QStringLiteral("error");

        QTest::newRow("integer") << QByteArray("-42") << false << number << "int" << QVariant(-42);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this row fails if
        // the text passes through a double on the way to qint64.
        QTest::newRow("bigint keeps 64 bits") << QByteArray("9007199254740993") << false << number
                                              << "int64" << QVariant(qint64(9007199254740993));
        // 3000000000 is above the int maximum of 2147483647, so asInteger must throw rather than
        // wrap.
        QTest::newRow("bigint too big for int")
            << QByteArray("3000000000") << false << number << "int" << error;
        // A decimal with only zeros after the point counts as whole, so it reads as 5; 1.5 in the
        // next row does not.
        QTest::newRow("whole decimal as integer")
            << QByteArray("5.000") << false << number << "int" << QVariant(5);
        QTest::newRow("fraction as integer")
            << QByteArray("1.5") << false << number << "int" << error;
        QTest::newRow("word as integer") << QByteArray("abc") << false << text << "int" << error;
        QTest::newRow("empty text as integer") << QByteArray("") << false << text << "int" << error;
        // NULL reads as an error for numbers and dates, but as an empty string through asString.
        QTest::newRow("NULL as integer") << QByteArray() << true << number << "int" << error;
        // A Boolean field's 't' reads as the integer 1.
        QTest::newRow("boolean as integer")
            << QByteArray("t") << false << Field::Kind::Boolean << "int" << QVariant(1);
        QTest::newRow("float") << QByteArray("2.5e-3") << false << number << "float"
                               << QVariant(0.0025);
        QTest::newRow("NULL as float") << QByteArray() << true << number << "float" << error;
        QTest::newRow("Cyrillic text") << QByteArray("Приемка №1") << false << text << "string"
                                       << QVariant(QString::fromUtf8("Приемка №1"));
        QTest::newRow("NULL as string is empty")
            << QByteArray() << true << text << "string" << QVariant(QString());
        QTest::newRow("date") << QByteArray("2026-12-10") << false << date << "date"
                              << QVariant(QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
        QTest::newRow("time stamp with fraction")
            << QByteArray("2026-12-10 21:47:05.25") << false << date << "date"
            << QVariant(QDateTime(QDate(2026, 12, 10), QTime(21, 47, 5, 250)));
        // +03 is three hours ahead of UTC, so 21:47:05 at that offset is 18:47:05 UTC.
        QTest::newRow("time stamp with zone")
            << QByteArray("2026-12-10 21:47:05+03") << false << date << "date"
            << QVariant(QDateTime(QDate(2026, 12, 10), QTime(18, 47, 5), Qt::UTC));
        // February 30 does not exist, so the date must fail to parse instead of rolling over into
        // March.
        QTest::newRow("invalid date")
            << QByteArray("2026-02-30") << false << date << "date" << error;
        QTest::newRow("NULL as date") << QByteArray() << true << date << "date" << error;
    }

    void fieldConversions()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, null);
        QFETCH(Field::Kind, kind);
        QFETCH(QString, as);
        QFETCH(QVariant, expected);
        const QVariant got = convert(Field("F", text, null, kind), as);
        // Date rows are compared in UTC, so a result given in local time and an expected value in
        // UTC for the same instant count as equal.
        if (expected.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(got.toDateTime().toUTC(), expected.toDateTime().toUTC());
        else
            QCOMPARE(got, expected);
    }

    void conversionErrorNamesFieldAndValue()
    {
        try {
            // The message must name the field and quote its raw text.
            Field("FILAIL", "x7", false, Field::Kind::Text).asInteger();
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), QString("Cannot read FILAIL as an integer: the value is \"x7\""));
        }
    }

    void boundText_data()
    {
        QTest::addColumn<DataType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("bound"); // text sent, null QVariant for NULL, "error"

        const QVariant null;
        const QVariant error = QStringLiteral("error");
        QTest::newRow("integer") << DataType::Integer << QVariant(42) << QVariant("42");
        // Text is trimmed before it is parsed, so " 7 " binds as 7.
        QTest::newRow("integer from text") << DataType::Integer << QVariant(" 7 ") << QVariant("7");
        QTest::newRow("integer from whole double")
            << DataType::Integer << QVariant(3.0) << QVariant("3");
        QTest::newRow("integer from fraction") << DataType::Integer << QVariant(3.5) << error;
        QTest::newRow("integer from word") << DataType::Integer << QVariant("abc") << error;
        // 0.1 binds as the shortest text that reads back to the same double, not as its full
        // binary expansion.
        QTest::newRow("float shortest form") << DataType::Float << QVariant(0.1) << QVariant("0.1");
        QTest::newRow("float from word") << DataType::Float << QVariant("x") << error;
        QTest::newRow("null variant") << DataType::Integer << QVariant() << null;
        // Empty String and Clob values bind as NULL, while a Substitution keeps the empty text.
        QTest::newRow("empty string is NULL") << DataType::String << QVariant(QString("")) << null;
        QTest::newRow("empty CLOB is NULL") << DataType::Clob << QVariant(QString("")) << null;
        QTest::newRow("empty substitution stays empty")
            << DataType::Substitution << QVariant(QString("")) << QVariant("");
        QTest::newRow("Cyrillic string")
            << DataType::String << QVariant(QString::fromUtf8("Заказ №5"))
            << QVariant(QString::fromUtf8("Заказ №5"));
        // The server's text cannot hold NUL, and a C string would end at it.
        QTest::newRow("string holding NUL")
            << DataType::String << QVariant(QString::fromLatin1("a\0b", 3)) << error;
        QTest::newRow("CLOB holding NUL")
            << DataType::Clob << QVariant(QString::fromLatin1("\0", 1)) << error;
        QTest::newRow("date") << DataType::String << QVariant(QDate(2026, 12, 10))
                              << QVariant("2026-12-10");
    }

    void boundText()
    {
        QFETCH(DataType, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, bound);
        db::Variables variables;
        // The variable is declared as "v", set as "V" and found as "v", so these rows also check
        // that names match regardless of case.
        variables.declare("v", type, db::Direction::In);
        try {
            // A throw here must belong to a row marked "error"; a row marked "error" that does not
            // throw fails at the text compare below.
            variables.set(u"V", value);
        } catch (const db::Error&) {
            QCOMPARE(bound, QVariant(QStringLiteral("error")));
            return;
        }
        const std::optional<QByteArray>& sent = variables.find(u"v")->value;
        // A null QVariant in the bound column means NULL was bound, so no value may be present.
        QCOMPARE(sent.has_value(), !bound.isNull());
        if (sent)
            QCOMPARE(QString::fromUtf8(*sent), bound.toString());
    }

    void declarationsAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        // A name is refused when it is empty, holds a blank or starts with a digit, and also when
        // it matches an existing declaration regardless of case.
        QTest::newRow("empty") << "";
        QTest::newRow("blank inside") << "a b";
        QTest::newRow("leading digit") << "1a";
        QTest::newRow("already declared in other case") << "Existing";
    }

    void declarationsAreChecked()
    {
        QFETCH(QString, name);
        db::Variables variables;
        variables.declare("EXISTING", DataType::Integer, db::Direction::In);
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 variables.declare(name, DataType::String, db::Direction::In));
    }

    void undeclaredVariableIsAnError()
    {
        db::Variables variables;
        QVERIFY_THROWS_EXCEPTION(db::Error, variables.set(u"missing", 1));
        // Setting and reading a name that was never declared both throw.
        QVERIFY_THROWS_EXCEPTION(db::Error, variables.get(u"missing"));
    }
};

SCAN_TEST_CLASS(TestValues)
#include "tst_Values.moc"
