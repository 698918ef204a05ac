#include "RatioReporter.h"
#include "log/LogFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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
BENCHMARK(BM_WriteLog);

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
BENCHMARK(BM_RawAppend);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunWithRatios(argc, argv, "bench_log", {{"BM_WriteLog", "BM_RawAppend"}});
}
