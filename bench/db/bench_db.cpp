// The database layer against bare libpq doing the same work on the same kind of
// connection: pipeline mode, one transaction, each statement inside a savepoint, values
// sent as text and read back converted.
//
// Needs a running server; the conninfo comes from SCAN_BENCH_PG (or SCAN_TEST_PG). It uses
// no server objects; it connects as the workstation's service login all the same:
//   scripts/pg-sandbox start /tmp/scan-bench && scripts/pg-sandbox templates /tmp/scan-bench
//   export SCAN_BENCH_PG="$(scripts/pg-sandbox service /tmp/scan-bench) dbname=postgres"
//   build/bench/db/bench_db
//   scripts/pg-sandbox stop /tmp/scan-bench
// The last lines printed are the ratios of wall-clock times (layer / libpq), from the
// medians when run with --benchmark_repetitions. The machine is shared: repeat a few times.
#include "db/Error.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QString>

#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace {

QString conninfo()
{
    for (const char* name : {"SCAN_BENCH_PG", "SCAN_TEST_PG"}) {
        if (const char* value = std::getenv(name); value && *value)
            return QString::fromUtf8(value);
    }
    return {};
}

const char* const ReadSql = "select g as id, 'Картридж HP ' || g as name, g * 1.5 as price "
                            "from generate_series(1, $1::int) g";
const QString ReadText =
    QStringLiteral("select g as id, 'Картридж HP ' || g as name, g * 1.5 as price "
                   "from generate_series(1, :ROWS::int) g");

// Bare libpq on the connection style the layer uses.
class RawConnection
{
public:
    RawConnection() : m_conn(PQconnectdb(conninfo().toUtf8().constData()))
    {
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(m_conn));
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
        PQenterPipelineMode(m_conn);
        PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        finish(1);
    }
    ~RawConnection() { PQfinish(m_conn); }

    // SAVEPOINT, the statement, RELEASE, sync; returns the statement's result.
    PGresult* run(const char* sql, const char* value)
    {
        const int length = static_cast<int>(std::strlen(value));
        PQsendQueryParams(m_conn, "SAVEPOINT scan_statement", 0, nullptr, nullptr, nullptr, nullptr,
                          0);
        PQsendQueryParams(m_conn, sql, 1, nullptr, &value, &length, nullptr, 0);
        PQsendQueryParams(m_conn, "RELEASE SAVEPOINT scan_statement", 0, nullptr, nullptr, nullptr,
                          nullptr, 0);
        PGresult* results[3];
        finish(3, results);
        PQclear(results[0]);
        PQclear(results[2]);
        if (PQresultStatus(results[1]) != PGRES_TUPLES_OK)
            throw std::runtime_error(PQresultErrorMessage(results[1]));
        return results[1];
    }

private:
    void finish(int count, PGresult** results = nullptr)
    {
        PQpipelineSync(m_conn);
        for (int i = 0; i < count; ++i) {
            PGresult* result = PQgetResult(m_conn);
            while (PGresult* extra = PQgetResult(m_conn))
                PQclear(extra);
            if (results)
                results[i] = result;
            else
                PQclear(result);
        }
        PQclear(PQgetResult(m_conn)); // the sync
    }

    PGconn* m_conn;
};

struct LayerConnection
{
    LayerConnection() { session.logOn(conninfo(), QString(), QString()); }
    db::Session session;
};

// One statement with an in- and an out-variable.
void BM_StatementLayer(benchmark::State& state)
{
    LayerConnection connection;
    db::Query query(connection.session);
    query.declareVariable("RESULT", db::DataType::Integer, db::Direction::Out);
    query.declareVariable("ORDER_ID", db::DataType::Integer);
    query.setText("begin :result := appl_scaner.order_state(order_id$ => :order_id); end;",
                  "select :order_id::int + 1 as result");
    int id = 0;
    for (auto _ : state) {
        query.setVariable(u"ORDER_ID", ++id);
        query.execute();
        benchmark::DoNotOptimize(query.getVariable(u"RESULT").asInteger());
        query.close();
    }
}
BENCHMARK(BM_StatementLayer)->Unit(benchmark::kMicrosecond);

void BM_StatementLibpq(benchmark::State& state)
{
    RawConnection connection;
    int id = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++id);
        PGresult* result = connection.run("select $1::int + 1 as result", value.c_str());
        benchmark::DoNotOptimize(std::atoi(PQgetvalue(result, 0, PQfnumber(result, "result"))));
        PQclear(result);
    }
}
BENCHMARK(BM_StatementLibpq)->Unit(benchmark::kMicrosecond);

constexpr int ReadRows = 100000;

void BM_ReadLayer(benchmark::State& state)
{
    LayerConnection connection;
    db::Query query(connection.session);
    query.declareVariable("ROWS", db::DataType::Integer);
    query.setText(ReadText, ReadText);
    query.setVariable(u"ROWS", ReadRows);
    for (auto _ : state) {
        query.execute();
        for (; !query.eof(); query.next()) {
            benchmark::DoNotOptimize(query.field(u"ID").asInt64());
            benchmark::DoNotOptimize(query.field(u"NAME").asString());
            benchmark::DoNotOptimize(query.field(u"PRICE").asFloat());
        }
        query.close();
    }
}
BENCHMARK(BM_ReadLayer)->Unit(benchmark::kMillisecond);

void BM_ReadLibpq(benchmark::State& state)
{
    RawConnection connection;
    const std::string rows = std::to_string(ReadRows);
    for (auto _ : state) {
        PGresult* result = connection.run(ReadSql, rows.c_str());
        const int id = PQfnumber(result, "id");
        const int name = PQfnumber(result, "name");
        const int price = PQfnumber(result, "price");
        for (int row = 0; row < PQntuples(result); ++row) {
            benchmark::DoNotOptimize(std::strtoll(PQgetvalue(result, row, id), nullptr, 10));
            benchmark::DoNotOptimize(
                QString::fromUtf8(PQgetvalue(result, row, name), PQgetlength(result, row, name)));
            benchmark::DoNotOptimize(std::strtod(PQgetvalue(result, row, price), nullptr));
        }
        PQclear(result);
    }
}
BENCHMARK(BM_ReadLibpq)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (conninfo().isEmpty()) {
        std::fprintf(stderr, "bench_db: set SCAN_BENCH_PG (or SCAN_TEST_PG) to a libpq conninfo; "
                             "see the top of bench/db/bench_db.cpp\n");
        return 2;
    }
    return bench::RunWithRatios(
        argc, argv, "bench_db",
        {{"BM_StatementLayer", "BM_StatementLibpq"}, {"BM_ReadLayer", "BM_ReadLibpq"}});
}
