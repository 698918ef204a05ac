// The order list of a busy centre: 100,000 orders loaded into the real list of the order
// page (the list operations, the model, the view shown offscreen, as the page does it),
// beside the raw fetch of the same statement's rows with libpq in the same run. Also the
// memory the loaded list holds against the raw result's, and the cost of one sort and of
// one key of the list's incremental search (each reported per operation). The server's own
// work: the raw fetch of the list as the server computes it against the same rows served
// from a table, at 1,000, 10,000 and 100,000 orders (time per row in the counters).
//
// Needs the tests' server with its template databases (a test database is made from the
// demo template and the orders are added to it); the conninfo comes from SCAN_TEST_PG:
//   scripts/pg-sandbox start /tmp/scan-bench && scripts/pg-sandbox templates /tmp/scan-bench
//   export SCAN_TEST_PG="$(scripts/pg-sandbox conninfo /tmp/scan-bench)"
//   build/bench/orders/bench_orders --benchmark_repetitions=5
//   scripts/pg-sandbox stop /tmp/scan-bench
// The last lines printed are the ratios of wall-clock times (program / libpq); the memory
// benchmark shows its bytes and their ratio as counters.
#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "db/Session.h"
#include "frame/TFrmScan.h"
#include "frame/WorkModeTable.h"
#include "orders/OrderListOperations.h"
#include "orders/OrderListPage.h"
#include "orders/OrdersFeature.h"
#include "support/MainWindowFixture.h"
#include "support/ServerFunction.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Orders = 100000;
constexpr int FirstId = 5000001;

// The demo database with `orders` more orders of branch 1 listed in the reception mode:
// copies of the demo's listed orders (their properties and current status), each with a
// name, a date and a time of its own.
std::unique_ptr<TestDatabase> PreparedDatabase(int orders)
{
    auto db = std::make_unique<TestDatabase>(TestDatabase::Content::Demo);
    db->exec(QStringLiteral(
                 "select appl_scaner.registration('operator', 'operator'); "
                 "create temp table model as "
                 "  select document_id, row_number() over (order by document_id) - 1 as k "
                 "  from appl_zrs_scaner.get_scaner_order_usl_list(t_string_list(%1), null) "
                 "  where not (doc_status = 'забрать' and trace_ch = -1); "
                 "create temp table copies as "
                 "  select %2 + g as id, m.document_id as model, g "
                 "  from generate_series(0, %3 - 1) g "
                 "  join model m on m.k = g % (select count(*) from model); "
                 "insert into documents_tree (document_id, dockind_id, doc_name, doc_descr, "
                 "                            doc_date, created_by) "
                 "  select c.id, d.dockind_id, d.doc_name, "
                 "         (array['ООО ', 'ИП ', 'МБОУ ', 'АО '])[1 + c.g % 4] || "
                 "         (array['Альфа', 'Вега', 'Север', 'Юг', 'Принт', 'Тонер'])[1 + c.g % 6] "
                 "         || '-' || c.g || ' заказ', "
                 "         d.doc_date - make_interval(days => c.g % 400, mins => c.g % 1440), "
                 "         d.created_by "
                 "  from copies c join documents_tree d on d.document_id = c.model; "
                 "insert into doc_properties (document_id, docprop_id, plural, multi, repeat, "
                 "                            doc_prop_value, doc_prop_str) "
                 "  select c.id, p.docprop_id, p.plural, p.multi, p.repeat, p.doc_prop_value, "
                 "         p.doc_prop_str "
                 "  from copies c join doc_properties p on p.document_id = c.model; "
                 "insert into doc_events (document_id, doceventkind_id, history, user_id) "
                 "  select c.id, e.doceventkind_id, 0, e.user_id "
                 "  from copies c join doc_events e on e.document_id = c.model and e.history = 0; "
                 "analyze; "
                 // The rows as the list function gives them, for the served variant below.
                 "create table bench_order_rows as "
                 "  select row_number() over () as n, * "
                 "  from appl_zrs_scaner.get_scaner_order_usl_list(t_string_list(%1), null); "
                 "alter function appl_zrs_scaner.get_scaner_order_usl_list(text[], text) "
                 "  rename to bench_order_list_computed")
                 .arg(WorkModeSettingsOf(wmReception)->eventList)
                 .arg(FirstId - 1)
                 .arg(orders));
    return db;
}

// How the server answers the list's statement: computing the rows as the stand-in server
// does, or serving the same rows from a table, so that what is measured is the
// workstation's work and the transfer.
enum class Answer
{
    Computed,
    Served
};

void SetAnswer(const TestDatabase& db, Answer answer)
{
    const QString body = answer == Answer::Computed
                             ? QStringLiteral("select * from appl_zrs_scaner."
                                              "bench_order_list_computed(events$, search_text$)")
                             : QStringLiteral("select document_id, doc_descr, doc_status, "
                                              "express, test, type_delivery, colour, datepriem, "
                                              "timepriem, trace_ch from bench_order_rows "
                                              "order by n");
    // Made as the server's functions are: run as the owner, callable by the workstation role.
    ReplaceServerFunction(db,
                          QStringLiteral("appl_zrs_scaner.get_scaner_order_usl_list("
                                         "events$ text[], search_text$ text default null) "
                                         "returns table (document_id bigint, doc_descr text, "
                                         "doc_status text, express integer, test integer, "
                                         "type_delivery integer, colour text, datepriem text, "
                                         "timepriem text, trace_ch bigint) stable"),
                          body, FunctionLanguage::Sql);
}

// One database and one logged-on window in reception mode for all the benchmarks.
struct Workstation
{
    std::unique_ptr<TestDatabase> db = PreparedDatabase(Orders);
    MainWindowFixture window{*db};

    Workstation()
    {
        SetAnswer(*db, Answer::Served);
        if (!window.applyWorkMode(wmReception))
            throw std::runtime_error("the order list could not be shown");
        if (page().model().rowCount() < Orders)
            throw std::runtime_error("the order list holds too few orders");
    }
    OrderListPage& page() { return window.child<OrderListPage>(QStringLiteral("tsApplay")); }
    ScanListView& list() { return window.child<ScanListView>(QStringLiteral("tlApplyList")); }
};

// Made by the first benchmark that needs it, ended before the application.
std::unique_ptr<Workstation> TheWorkstation;

Workstation& Shared()
{
    if (!TheWorkstation)
        TheWorkstation = std::make_unique<Workstation>();
    return *TheWorkstation;
}

// The database of `orders` more orders: the workstation's for the full size, one of its own
// (made once) for each smaller size.
std::map<int, std::unique_ptr<TestDatabase>> SmallerDatabases;

const TestDatabase& DatabaseOf(int orders)
{
    if (orders == Orders)
        return *Shared().db;
    std::unique_ptr<TestDatabase>& db = SmallerDatabases[orders];
    if (!db)
        db = PreparedDatabase(orders);
    return *db;
}

// Lets the view lay out and paint what the last change asked for.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// The list's statement on a bare connection of the same user, inside a transaction as the
// program's session is.
class RawFetch
{
public:
    explicit RawFetch(const TestDatabase& db, int orders = Orders)
        : m_conn(PQconnectdb(db.conninfo().toUtf8())), m_orders(orders)
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        PQclear(PQexec(m_conn, "select appl_scaner.registration('operator', 'operator')"));
        PQclear(PQexec(m_conn, "begin"));
        m_text = "SELECT * FROM APPL_ZRS_SCANER.GET_SCANER_ORDER_USL_LIST(T_STRING_LIST(" +
                 WorkModeSettingsOf(wmReception)->eventList.toStdString() + "), $1)";
    }
    ~RawFetch() { PQfinish(m_conn); }

    // The rows, the caller frees them.
    PGresult* fetch()
    {
        const char* values[] = {nullptr};
        PGresult* result =
            PQexecParams(m_conn, m_text.c_str(), 1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK || PQntuples(result) < m_orders) {
            const std::string error = PQresultErrorMessage(result);
            PQclear(result);
            throw std::runtime_error("the raw fetch failed: " + error);
        }
        return result;
    }

private:
    PGconn* m_conn;
    int m_orders;
    std::string m_text;
};

void BM_LoadOrderList(benchmark::State& state, Answer answer)
{
    Workstation& w = Shared();
    SetAnswer(*w.db, answer);
    // The workstation's open transaction would go on with the answer it met before.
    w.window.window().session().commit();
    OrderListOperations& operations = w.window.orders().operations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(operations.LoadOrderList());
        Settle();
    }
    state.counters["rows"] = w.page().model().rowCount();
}
BENCHMARK_CAPTURE(BM_LoadOrderList, computed, Answer::Computed)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadOrderList, served, Answer::Served)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The raw fetch at each size; the counter is the time per listed row.
void BM_FetchOrderListLibpq(benchmark::State& state, Answer answer)
{
    const int orders = static_cast<int>(state.range(0));
    const TestDatabase& db = DatabaseOf(orders);
    SetAnswer(db, answer);
    RawFetch raw(db, orders);
    int rows = 0;
    for (auto _ : state) {
        PGresult* result = raw.fetch();
        rows = PQntuples(result);
        PQclear(result);
    }
    state.counters["per_row"] = benchmark::Counter(
        rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_FetchOrderListLibpq, computed, Answer::Computed)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(Orders)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FetchOrderListLibpq, served, Answer::Served)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(Orders)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Heap growth of loading the list into the emptied page (the statement's result is freed
// by then) against the raw result's own size and against the text it carries.
void BM_OrderListMemory(benchmark::State& state)
{
    Workstation& w = Shared();
    SetAnswer(*w.db, Answer::Served);
    RawFetch raw(*w.db);
    double program = 0;
    double rawResult = 0;
    double rawText = 0;
    for (auto _ : state) {
        w.page().showOrders({});
        Settle();
        malloc_trim(0);
        const std::size_t before = HeapInUse();
        w.window.orders().operations().LoadOrderList();
        Settle();
        program = static_cast<double>(HeapInUse()) - static_cast<double>(before);

        PGresult* result = raw.fetch();
        rawResult = static_cast<double>(PQresultMemorySize(result));
        rawText = 0;
        for (int row = 0; row < PQntuples(result); ++row) {
            for (int column = 0; column < PQnfields(result); ++column)
                rawText += PQgetlength(result, row, column);
        }
        PQclear(result);
    }
    state.counters["program_MB"] = program / 1e6;
    state.counters["raw_result_MB"] = rawResult / 1e6;
    state.counters["raw_text_MB"] = rawText / 1e6;
    state.counters["program_per_raw_result"] = program / rawResult;
    state.counters["program_per_raw_text"] = program / rawText;
}
BENCHMARK(BM_OrderListMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One click on a column header: the model sorts, the view follows. Alternates the name and
// the status column, each in both directions.
void BM_SortOrderList(benchmark::State& state)
{
    Workstation& w = Shared();
    ScanListView& list = w.list();
    const int columns[] = {OrderListModel::tlApplyListName, OrderListModel::tlApplyListStatus};
    int step = 0;
    for (auto _ : state) {
        list.sortByColumn(columns[step % 2],
                          step % 4 < 2 ? Qt::AscendingOrder : Qt::DescendingOrder);
        Settle();
        ++step;
    }
    list.sortByColumn(OrderListModel::tlApplyListTest, Qt::AscendingOrder);
    Settle();
}
BENCHMARK(BM_SortOrderList)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key typed into the list: its incremental search moves to the next order whose name
// starts with what was typed so far. Names that match far down the list, and a text that
// matches nothing (every key searches the whole list).
void BM_TypeIntoOrderList(benchmark::State& state)
{
    Workstation& w = Shared();
    ScanListView& list = w.list();
    list.setFocus();
    const QString texts[] = {QStringLiteral("ИП Юг-99995"), QStringLiteral("АО Север-8000"),
                             QStringLiteral("ЯЯЯЯЯЯЯЯ")};
    qsizetype text = 0;
    qsizetype at = 0;
    for (auto _ : state) {
        if (at == texts[text].size()) {
            // A pause longer than the search's key interval starts a new search.
            state.PauseTiming();
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            text = (text + 1) % 3;
            at = 0;
            state.ResumeTiming();
        }
        const QString key(texts[text].at(at++));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QApplication::sendEvent(&list, &press);
        QApplication::sendEvent(&list, &release);
        Settle();
    }
    state.counters["focused_row"] = list.focusedRow();
}
BENCHMARK(BM_TypeIntoOrderList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(33);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (TestDatabase::serverConninfo().isEmpty()) {
        std::fprintf(stderr, "bench_orders: set SCAN_TEST_PG; see the top of "
                             "bench/orders/bench_orders.cpp\n");
        return 2;
    }
    const std::string full = '/' + std::to_string(Orders);
    const int result = bench::RunWithRatios(
        argc, argv, "bench_orders",
        {{"BM_LoadOrderList/computed", "BM_FetchOrderListLibpq/computed" + full},
         {"BM_LoadOrderList/served", "BM_FetchOrderListLibpq/served" + full},
         {"BM_FetchOrderListLibpq/computed/1000", "BM_FetchOrderListLibpq/served/1000"},
         {"BM_FetchOrderListLibpq/computed/10000", "BM_FetchOrderListLibpq/served/10000"},
         {"BM_FetchOrderListLibpq/computed" + full, "BM_FetchOrderListLibpq/served" + full}});
    SmallerDatabases.clear();
    TheWorkstation.reset();
    return result;
}
