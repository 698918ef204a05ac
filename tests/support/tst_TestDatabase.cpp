#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QTest>

// The fixture every server test stands on: a database of its own, usable, and gone after.
class TestTestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void createsUsableDatabaseAndDropsIt()
    {
        QString name;
        {
            TestDatabase db(TestDatabase::Content::Blank);
            name = db.name();
            db.exec("create table t(id int, txt text)");
            db.exec("insert into t values (1, 'Приемка'), (2, NULL)");
            QCOMPARE(db.query("select id, txt from t order by id"),
                     QStringList({QString::fromUtf8("1|Приемка"), "2|"}));
            QCOMPARE(db.scalar("select current_database()"), name);
        }
        TestDatabase other(TestDatabase::Content::Blank);
        QCOMPARE(other.scalar(
                     QString("select count(*) from pg_database where datname = '%1'").arg(name)),
                 QString("0"));
    }

    // The program's session in every test is the service login, a member of the workstation
    // role and no superuser, so that the tests prove the workstation role's grants.
    void programsLoginIsTheWorkstations()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        QVERIFY(db.conninfo().contains(" user=" + TestDatabase::serviceLogin() + " "));
        QCOMPARE(db.query("select rolsuper, rolcreaterole, rolcreatedb, rolbypassrls, "
                          "pg_has_role(oid, 'scan_workstation', 'member') from pg_roles "
                          "where rolname = '" +
                          TestDatabase::serviceLogin() + "'"),
                 QStringList{"f|f|f|f|t"});
    }

    void templatesExist()
    {
        TestDatabase db(TestDatabase::Content::Blank);
        QCOMPARE(db.scalar("select count(*) from pg_database "
                           "where datname in ('scan_empty','scan_demo') and datistemplate"),
                 QString("2"));
    }
};

SCAN_TEST_CLASS(TestTestDatabase)
#include "tst_TestDatabase.moc"
