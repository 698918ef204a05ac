// The whole scan path of a known barcode on the real composition page against a real
// server (the scanner's key events, the order's lock, add_barcode, the commit, the
// nomenclature lookup, the row appended and numbered), beside the same round trips made
// with bare libpq in the same run, on an empty order and on orders that already hold 10,
// 100 and 1,000 items: the cost of a scan must not grow with the list. BM_ScanPaired makes
// the two sides' scans one after the other in one run, for a ratio that the drift of a
// shared machine does not move; the separate runs give each side's own times. The refresh of
// orders of 10, 100 and 1,000 items (the order's comment and its items, read into the list)
// beside the same two statements' rows fetched with bare libpq, once as the server computes
// the items and once with the same rows served from a table (time per item in the counters).
//
// Needs the tests' server with its template databases (a test database is made from the
// demo template); the conninfo comes from SCAN_TEST_PG:
//   scripts/pg-sandbox start /tmp/scan-bench && scripts/pg-sandbox templates /tmp/scan-bench
//   export SCAN_TEST_PG="$(scripts/pg-sandbox conninfo /tmp/scan-bench)"
//   QT_QPA_PLATFORM=offscreen build/bench/composition/bench_composition
//   scripts/pg-sandbox stop /tmp/scan-bench
// The last lines printed are the ratios of wall-clock times (program / libpq); the paired
// scans print theirs in the `ratio` counter.
#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionModel.h"
#include "composition/CompositionPage.h"
#include "support/MainWindowFixture.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString Order = QStringLiteral("Администрация района");
constexpr int KnownBarcodes = 200000;

// A demo database with many barcodes the server knows, and the order holding `items`; vacuumed
// and analyzed once set up, as the server's own maintenance would leave it, so that no
// repetition meets the autovacuum catching up with the set-up's writes while it measures.
std::unique_ptr<TestDatabase> PreparedDatabase(int items)
{
    auto db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
    db->exec(QStringLiteral("insert into barcodes (barcode, id_nom) "
                            "select '7018' || lpad(g::text, 8, '0'), "
                            "(select min(id_nom) from nomenclature) "
                            "from generate_series(1, %1) g")
                 .arg(KnownBarcodes));
    if (items > 0)
        db->exec(QStringLiteral("select appl_scaner.registration('operator', 'operator'); "
                                "select appl_scaner.create_item(d.document_id, "
                                "'7019' || lpad(g::text, 8, '0'), "
                                "(select min(id_nom) from nomenclature)) "
                                "from documents_tree d, generate_series(1, %1) g "
                                "where replace(d.doc_descr, chr(5), '') = '%2'")
                     .arg(items)
                     .arg(Order));
    db->exec(QStringLiteral("vacuum analyze"));
    return db;
}

// Scans made before the measured ones, on both sides: a session's first calls compile the
// server's functions and plan their statements, which a workstation's long session pays once.
constexpr int WarmUpScans = 10;
// Both sides make the same number of scans: each one grows the order, and on the small
// orders the server's cost per scan grows with it until its statistics catch up, so sides
// that made different numbers of scans would not be doing the same work.
constexpr int ScansMeasured = 200;

// The order sizes a scan is measured at, each run making the same number of scans.
void ScanSizes(benchmark::internal::Benchmark* scans)
{
    for (const int items : {0, 10, 100, 1000})
        scans->Arg(items);
    scans->Iterations(ScansMeasured)->Unit(benchmark::kMillisecond);
}

QString Barcode(int n)
{
    return QStringLiteral("7018") + QString::number(n).rightJustified(8, u'0');
}

std::string OrderId(const TestDatabase& db)
{
    return db
        .scalar(QStringLiteral("select document_id from documents_tree "
                               "where replace(doc_descr, chr(5), '') = '%1'")
                    .arg(Order))
        .toStdString();
}

// The scans' databases, one per order size, made once and shared by both sides, so that
// the program and bare libpq meet the same data. A run takes its items away again when it
// has measured (ScannedItems), so that every run starts from the same order with the same
// barcodes.
std::map<int, std::unique_ptr<TestDatabase>> ScanDatabases;

const TestDatabase& ScanDatabase(int items)
{
    std::unique_ptr<TestDatabase>& db = ScanDatabases[items];
    if (!db)
        db = PreparedDatabase(items);
    return *db;
}

// The items a run scans into the order: those after the order's newest item when the run
// began. They go, with everything kept about them, when the run ends, and the database is
// vacuumed and analyzed as before the run.
class ScannedItems
{
public:
    explicit ScannedItems(const TestDatabase& db)
        : m_db(db), m_order(QString::fromStdString(OrderId(db))),
          m_newest(db.scalar(QStringLiteral("select coalesce(max(document_id), 0) "
                                            "from documents_tree where parent_id = %1")
                                 .arg(m_order)))
    {
    }
    ~ScannedItems()
    {
        m_db.exec(QStringLiteral("delete from documents_tree "
                                 "where parent_id = %1 and document_id > %2")
                      .arg(m_order, m_newest));
        m_db.exec(QStringLiteral("vacuum analyze"));
    }
    ScannedItems(const ScannedItems&) = delete;
    ScannedItems& operator=(const ScannedItems&) = delete;

private:
    const TestDatabase& m_db;
    QString m_order;
    QString m_newest;
};

// Opens the order on the composition page; its list, with the focus, as the scanner finds it.
ScanListView& OpenedOrderList(MainWindowFixture& f)
{
    if (!f.openOrder(wmReception, Order))
        throw std::runtime_error("the order could not be opened");
    auto& list = f.child<ScanListView>(QStringLiteral("tlZakazList"));
    list.setFocus();
    return list;
}

// A scan of the n-th barcode as the scanner types it into the composition list.
void ProgramScan(ScanListView& list, int n)
{
    QTest::keyClicks(&list, Barcode(n));
    QTest::keyClick(&list, Qt::Key_Return);
}

void BM_ScanPath(benchmark::State& state)
{
    const TestDatabase& db = ScanDatabase(static_cast<int>(state.range(0)));
    const ScannedItems scanned(db);
    MainWindowFixture f(db);
    ScanListView& list = OpenedOrderList(f);
    int next = 1;
    const auto scan = [&] { ProgramScan(list, next++); };
    for (int i = 0; i < WarmUpScans; ++i)
        scan();
    for (auto _ : state)
        scan();
    const int rows = f.child<CompositionPage>(QStringLiteral("tsZakaz")).model().rowCount();
    if (rows != state.range(0) + 3 + next - 1)
        throw std::runtime_error("a scan did not add its row");
}
BENCHMARK(BM_ScanPath)->Apply(ScanSizes);

// The same server work on a bare connection of the kind the program's session is: one
// transaction, each statement inside a savepoint (an error undoes only that statement), so
// one round trip per statement; then the lock, the add, the commit, the lookup.
class RawSession
{
public:
    explicit RawSession(const TestDatabase& db) : m_conn(PQconnectdb(db.conninfo().toUtf8()))
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        run("select appl_scaner.registration('operator', 'operator')");
        run("begin");
    }
    ~RawSession() { PQfinish(m_conn); }

    // The first column of the statement's first row.
    std::string statement(const std::string& sql)
    {
        return run("savepoint s; " + sql + "; release s");
    }
    // All rows of the statement; their number.
    int rows(const std::string& sql)
    {
        return std::stoi(run("savepoint s; " + sql + "; release s", true));
    }
    void commit() { run("commit; begin"); }

private:
    // Sends the texts in one round trip and keeps the first value of the rows returned (or
    // their number).
    std::string run(const std::string& sql, bool count = false)
    {
        if (!PQsendQuery(m_conn, sql.c_str()))
            throw std::runtime_error(PQerrorMessage(m_conn));
        std::string first;
        while (PGresult* result = PQgetResult(m_conn)) {
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_TUPLES_OK && count)
                first = std::to_string(PQntuples(result));
            else if (status == PGRES_TUPLES_OK && PQntuples(result) > 0)
                first = PQgetvalue(result, 0, 0);
            else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                const std::string error = PQresultErrorMessage(result);
                PQclear(result);
                throw std::runtime_error(error);
            }
            PQclear(result);
        }
        return first;
    }

    PGconn* m_conn;
};

// The same scan's round trips on a bare connection: the lock, the add, the commit, the lookup.
void RawScan(RawSession& raw, const std::string& order, int n)
{
    raw.statement("select dbms_lock.request(id=>" + order + ",timeout=>0,release_on_commit=>true)");
    const std::string item =
        raw.statement("select result from appl_scaner.add_barcode(id_order_usl$ => " + order +
                      ", barcode$ => '" + Barcode(n).toStdString() + "', id_nom$ => 0)");
    raw.commit();
    benchmark::DoNotOptimize(
        raw.statement("select * from appl_scaner.get_scan_nom_list(" + item + "::bigint)"));
}

void BM_ScanRoundTripsLibpq(benchmark::State& state)
{
    const TestDatabase& db = ScanDatabase(static_cast<int>(state.range(0)));
    const ScannedItems scanned(db);
    const std::string order = OrderId(db);
    RawSession raw(db);
    int next = 1;
    const auto scan = [&] { RawScan(raw, order, next++); };
    for (int i = 0; i < WarmUpScans; ++i)
        scan();
    for (auto _ : state)
        scan();
}
BENCHMARK(BM_ScanRoundTripsLibpq)->Apply(ScanSizes);

// Both sides in one run, a scan of the program and a scan on bare libpq one after the other
// on the same order: the server's and the machine's drift over time meets both alike, which
// separate runs of a few seconds each do not. The counters give each side's mean time a scan
// and their ratio (program / libpq).
void BM_ScanPaired(benchmark::State& state)
{
    const TestDatabase& db = ScanDatabase(static_cast<int>(state.range(0)));
    const ScannedItems scanned(db);
    MainWindowFixture f(db);
    ScanListView& list = OpenedOrderList(f);
    const std::string order = OrderId(db);
    RawSession raw(db);
    int next = 1;
    for (int i = 0; i < WarmUpScans; ++i) {
        ProgramScan(list, next++);
        RawScan(raw, order, next++);
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration program{};
    Clock::duration bare{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ProgramScan(list, next++);
        const Clock::time_point between = Clock::now();
        RawScan(raw, order, next++);
        program += between - start;
        bare += Clock::now() - between;
    }
    const auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["program_ms"] = ms(program);
    state.counters["libpq_ms"] = ms(bare);
    state.counters["ratio"] = ms(program) / ms(bare);
}
BENCHMARK(BM_ScanPaired)->Apply(ScanSizes);

// How the server answers the composition's statement: computing the items' rows, or
// serving the same rows from a table (what the raw fetch costs without the server's work).
enum class Answer
{
    Computed,
    Served
};

// The refresh only reads: one database per order size, made once, with the order's rows
// kept for the served answer.
std::map<int, std::unique_ptr<TestDatabase>> RefreshDatabases;

const TestDatabase& RefreshDatabase(int items)
{
    std::unique_ptr<TestDatabase>& db = RefreshDatabases[items];
    if (!db) {
        db = PreparedDatabase(items);
        db->exec(QStringLiteral("create table bench_item_rows as "
                                "  select row_number() over () as n, * "
                                "  from appl_scaner.get_scan_zakaz_list(%1); "
                                "alter function appl_scaner.get_scan_zakaz_list(bigint) "
                                "  rename to bench_zakaz_list_computed")
                     .arg(QString::fromStdString(OrderId(*db))));
    }
    return *db;
}

void SetAnswer(const TestDatabase& db, Answer answer)
{
    ReplaceServerFunction(
        db,
        QStringLiteral("appl_scaner.get_scan_zakaz_list(order_id$ bigint) "
                       "returns table (id_zakaz bigint, barcode text, nom text, types text, "
                       "brend text, order_zr text, reklama integer, shot_name text, "
                       "note text) stable"),
        answer == Answer::Computed
            ? QStringLiteral("select * from appl_scaner.bench_zakaz_list_computed(order_id$)")
            : QStringLiteral("select id_zakaz, barcode, nom, types, brend, order_zr, reklama, "
                             "shot_name, note from bench_item_rows order by n"),
        FunctionLanguage::Sql);
}

// The refresh of the opened order (its comment, then its items read into the list).
void BM_Refresh(benchmark::State& state)
{
    const TestDatabase& db = RefreshDatabase(static_cast<int>(state.range(0)));
    SetAnswer(db, Answer::Computed);
    MainWindowFixture f(db);
    if (!f.openOrder(wmReception, Order))
        throw std::runtime_error("the order could not be opened");
    const CompositionModel& model = f.child<CompositionPage>(QStringLiteral("tsZakaz")).model();
    for (auto _ : state) {
        f.composition().Refresh();
        QCoreApplication::processEvents();
    }
    if (model.rowCount() != state.range(0) + 3)
        throw std::runtime_error("the refresh did not list the order's items");
}
BENCHMARK(BM_Refresh)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshLibpq(benchmark::State& state, Answer answer)
{
    const TestDatabase& db = RefreshDatabase(static_cast<int>(state.range(0)));
    SetAnswer(db, answer);
    const std::string order = OrderId(db);
    RawSession raw(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.statement(
            "select appl_scaner.get_scan_comment(id_order_usl$ => " + order + ") as result"));
        if (raw.rows("SELECT * FROM APPL_SCANER.GET_SCAN_ZAKAZ_LIST(" + order + ")") !=
            state.range(0) + 3)
            throw std::runtime_error("the raw fetch did not return the order's items");
    }
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.range(0) + 3),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_RefreshLibpq, computed, Answer::Computed)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_RefreshLibpq, served, Answer::Served)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (TestDatabase::serverConninfo().isEmpty()) {
        std::fprintf(stderr, "bench_composition: set SCAN_TEST_PG; see the top of "
                             "bench/composition/bench_composition.cpp\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* items : {"0", "10", "100", "1000"})
        pairs.emplace_back(std::string("BM_ScanPath/") + items,
                           std::string("BM_ScanRoundTripsLibpq/") + items);
    for (const char* items : {"10", "100", "1000"})
        pairs.emplace_back(std::string("BM_Refresh/") + items,
                           std::string("BM_RefreshLibpq/computed/") + items);
    for (const char* items : {"10", "100", "1000"})
        pairs.emplace_back(std::string("BM_RefreshLibpq/computed/") + items,
                           std::string("BM_RefreshLibpq/served/") + items);
    const int result = bench::RunWithRatios(argc, argv, "bench_composition", pairs);
    RefreshDatabases.clear();
    ScanDatabases.clear();
    return result;
}
