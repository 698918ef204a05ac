#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "support/SecondSession.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

const QString Order = QStringLiteral("Администрация района");
const QString ChangedMeanwhile = QStringLiteral("Позицию уже изменил другой пользователь.\\n"
                                                "Изменения не сохранены: откройте позицию снова.");
const QString LockRefusal = QStringLiteral("Документ редактируется другим пользователем.\\n"
                                           "Пользователь: ");
constexpr int Seconds = 20;
constexpr int BarcodesEach = 400;

struct Operator
{
    QString login;
    QString name;
};

// Four operators of one branch: the two of the demo data and two more.
const std::vector<Operator> Operators{
    {QStringLiteral("operator"), QStringLiteral("Оператор Смирнова А.В.")},
    {QStringLiteral("master1"), QStringLiteral("Техник Кузнецов П.С.")},
    {QStringLiteral("oper3"), QStringLiteral("Оператор Третьякова Н.Н.")},
    {QStringLiteral("oper4"), QStringLiteral("Оператор Четвериков Д.Д.")},
};

// Another program of the system that holds the order's lock now and then, for longer than
// the workstations' own changes last (as an office program does while a document is edited).
const Operator Office{QStringLiteral("sever"), QStringLiteral("Оператор Петров И.И.")};
constexpr int OfficeHoldsMs = 1000;
constexpr int OfficeLetsGoMs = 1000;

QString BarcodePrefix(int workstation)
{
    return QStringLiteral("99%1").arg(workstation + 1);
}

// What the journals of the workstations say, together.
struct Outcome
{
    QSet<qint64> added;
    QSet<qint64> deleted;
    QHash<qint64, QStringList> changes; // item -> tokens of the saved changes
    int adds = 0;
    int deletes = 0;
    int refusals = 0;
    // Boxes of a change or delete, by item: right only when another workstation deleted the
    // item between the list's refresh and the operation (the operator acted on a row gone),
    // or, for a change, saved the item while the editor was open.
    QMultiHash<qint64, QString> itemBoxes;
    int gone = 0;
    QStringList faults; // anything but work done, a lock refusal naming another operator, or
                        // an item that was gone
};

void ReadJournal(const QString& path, const Operator& self, Outcome& outcome)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        outcome.faults << self.login + QStringLiteral(": no journal");
        return;
    }
    bool ended = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'|');
        if (f[0] == QStringLiteral("add")) {
            ++outcome.adds;
            outcome.added.insert(f[2].toLongLong());
        } else if (f[0] == QStringLiteral("delete")) {
            ++outcome.deletes;
            outcome.deleted.insert(f[1].toLongLong());
        } else if (f[0] == QStringLiteral("change")) {
            outcome.changes[f[1].toLongLong()] << f[2];
        } else if (f[0] == QStringLiteral("end")) {
            ended = true;
        } else if (f[0] == QStringLiteral("box") && f[3].startsWith(LockRefusal) &&
                   !f[3].contains(self.name) &&
                   (f[3].startsWith(LockRefusal + Office.name + u';') ||
                    std::any_of(Operators.begin(), Operators.end(), [&f](const Operator& o) {
                        return f[3].startsWith(LockRefusal + o.name + u';');
                    }))) {
            ++outcome.refusals;
        } else if (f[0] == QStringLiteral("box") && (f[1].startsWith(QStringLiteral("change ")) ||
                                                     f[1].startsWith(QStringLiteral("delete ")))) {
            outcome.itemBoxes.insert(f[1].section(u' ', 1).toLongLong(),
                                     self.login + QStringLiteral(": ") + line);
        } else {
            outcome.faults << self.login + QStringLiteral(": ") + line;
        }
    }
    if (!ended)
        outcome.faults << self.login + QStringLiteral(": the run did not finish");
}

// The item ids the server lists in the order, and its barcodes seen more than once.
QSet<qint64> ServerIds(const QStringList& items, QStringList& repeated)
{
    QSet<qint64> ids;
    QSet<QString> barcodes;
    for (const QString& item : items) {
        const qint64 id = item.section(u'|', 0, 0).toLongLong();
        const QString barcode = item.section(u'|', 1);
        if (ids.contains(id) || (!barcode.isEmpty() && barcodes.contains(barcode)))
            repeated << item;
        ids.insert(id);
        barcodes.insert(barcode);
    }
    return ids;
}

} // namespace

// Four workstations, each a program process of its own with its own session, add, delete
// and change the items of one order at the same time.
class TestContention : public QObject
{
    Q_OBJECT

private slots:
    void fourWorkstationsOnOneOrder()
    {
        TestDatabase db;
        db.exec("insert into appl_user.users (user_id, login, pwd_hash, name, filial_id, blocked) "
                "values (104, 'oper3', crypt('oper3', gen_salt('bf', 4)), "
                "'Оператор Третьякова Н.Н.', 1, false), "
                "(105, 'oper4', crypt('oper4', gen_salt('bf', 4)), "
                "'Оператор Четвериков Д.Д.', 1, false)");
        for (int w = 0; w < static_cast<int>(Operators.size()); ++w)
            db.exec(QStringLiteral("insert into barcodes (barcode, id_nom) "
                                   "select '%1' || lpad(n::text, 6, '0'), "
                                   "(select min(id_nom) from nomenclature) "
                                   "from generate_series(0, %2) n")
                        .arg(BarcodePrefix(w))
                        .arg(BarcodesEach - 1));
        const qint64 orderId = OrderId(db, Order);
        QStringList repeated;
        const QSet<qint64> before = ServerIds(ServerItems(db, orderId), repeated);
        QVERIFY(!before.isEmpty());

        QTemporaryDir journals;
        std::vector<std::unique_ptr<QProcess>> workstations;
        for (int w = 0; w < static_cast<int>(Operators.size()); ++w) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedChannels);
            process->start(QStringLiteral(SCAN_CONTENTION_WORKSTATION),
                           {db.conninfo(), Operators[w].login, Order, QString::number(1901 + w),
                            QString::number(Seconds), BarcodePrefix(w),
                            journals.filePath(QString::number(w))});
            workstations.push_back(std::move(process));
        }
        SecondSession office(db.conninfo(), Office.login, Office.login, QStringLiteral("Склад"));
        const auto running = [&workstations] {
            return std::any_of(workstations.begin(), workstations.end(),
                               [](const auto& p) { return p->state() != QProcess::NotRunning; });
        };
        QElapsedTimer clock;
        clock.start();
        while (running() && clock.elapsed() < (Seconds + 60) * 1000) {
            office.lockDocument(orderId);
            QTest::qWait(OfficeHoldsMs);
            office.commit();
            QTest::qWait(OfficeLetsGoMs);
        }
        for (auto& process : workstations) {
            QVERIFY(process->state() == QProcess::NotRunning ||
                    process->waitForFinished((Seconds + 60) * 1000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);
        }

        Outcome outcome;
        for (int w = 0; w < static_cast<int>(Operators.size()); ++w)
            ReadJournal(journals.filePath(QString::number(w)), Operators[w], outcome);
        for (auto it = outcome.itemBoxes.cbegin(); it != outcome.itemBoxes.cend(); ++it) {
            if (outcome.deleted.contains(it.key()) ||
                (it.value().endsWith(ChangedMeanwhile) && outcome.changes.contains(it.key())))
                ++outcome.gone;
            else
                outcome.faults << it.value();
        }
        int changes = 0;
        for (const QStringList& tokens : std::as_const(outcome.changes))
            changes += static_cast<int>(tokens.size());
        qInfo("contention: %d adds, %d deletes, %d changes, %d refusals, %d on items deleted or "
              "changed meanwhile",
              outcome.adds, outcome.deletes, changes, outcome.refusals, outcome.gone);
        for (const QString& fault : std::as_const(outcome.faults))
            qWarning("%s", qPrintable(fault));
        QVERIFY2(outcome.faults.isEmpty(), "the workstations met the faults above");
        QVERIFY(outcome.adds > 0 && outcome.deletes > 0 && changes > 0 && outcome.refusals > 0);

        // Every item once, and exactly the items the acknowledged work leaves.
        const QStringList items = ServerItems(db, orderId);
        const QSet<qint64> server = ServerIds(items, repeated);
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated.join(u", ")));
        QVERIFY((outcome.added & before).isEmpty());
        QCOMPARE(outcome.deleted - outcome.added, QSet<qint64>());
        QCOMPARE(server, (before | outcome.added) - outcome.deleted);

        // Every saved change is in the note of its item (each editor adds to the note it read).
        for (auto it = outcome.changes.cbegin(); it != outcome.changes.cend(); ++it) {
            if (!server.contains(it.key()))
                continue;
            const QString note = ServerParams(db, it.key()).section(u'|', 4, 4);
            for (const QString& token : it.value())
                QVERIFY2(note.contains(token),
                         qPrintable(
                             QStringLiteral("item %1 lost %2: %3").arg(it.key()).arg(token, note)));
        }
    }
};

SCAN_TEST_CLASS(TestContention)
#include "tst_Contention.moc"
