#include "log/LogFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

// One WriteLog of a typical failure line against the raw work it wraps: opening the file
// for appending, writing the same bytes and closing it.

namespace {

const QString typicalLine =
    QStringLiteral("GetNomList : ORA-20010: Номенклатура с кодом 7000123 не найдена");

QTemporaryDir& benchFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The program's log, in a temporary folder.
void startLog()
{
    LogEnvironment environment = LogEnvironment::system();
    environment.programFilePath = benchFolder().filePath(QStringLiteral("Scan"));
    ResetLogFile(environment);
    WriteLog(QStringLiteral("start"));
}

void BM_WriteLog(benchmark::State& state)
{
    startLog();
    for (auto _ : state)
        WriteLog(typicalLine);
    ResetLogFile();
}
BENCHMARK(BM_WriteLog)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RawAppend(benchmark::State& state)
{
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("dd-MMM-yyyy HH:mm:ss"));
    const QByteArray bytes = (QStringLiteral("  ") + stamp + u' ' + typicalLine + "\r\n").toUtf8();
    // The same file, so that both pay the same path lookup and file growth.
    startLog();
    const QByteArray fileName = QFile::encodeName(LogFile().FileName());
    ResetLogFile();
    for (auto _ : state) {
        const int fd = ::open(fileName.constData(), O_WRONLY | O_APPEND);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), bytes.size()));
        ::close(fd);
    }
}
BENCHMARK(BM_RawAppend)->Repetitions(9)->ReportAggregatesOnly(true);

// Prints the usual table, then the price of WriteLog as a ratio to the raw append.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions: the machine is shared, single runs wander.
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void printRatio() const
    {
        const auto ours = m_nanoseconds.find("BM_WriteLog");
        const auto raw = m_nanoseconds.find("BM_RawAppend");
        if (ours == m_nanoseconds.end() || raw == m_nanoseconds.end() || raw->second <= 0)
            return;
        std::printf("WriteLog / raw open-append-close (medians): %.2fx\n",
                    ours->second / raw->second);
    }

private:
    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
