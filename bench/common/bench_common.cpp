#include "common/StringTools.h"

#include <benchmark/benchmark.h>

// ReplaceAll on an order name with its control characters, against QString::remove of
// the same character: the price of the wildcard-aware loop.
static void BM_ReplaceAll(benchmark::State& state)
{
    const QString source = QStringLiteral("Заказ \x05 №1234 от 10.12.2026 \x05 срочный");
    for (auto _ : state) {
        QString text = source;
        benchmark::DoNotOptimize(ReplaceAll(text, QStringLiteral("\x05"), QString(), false));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReplaceAll);

static void BM_QStringRemove(benchmark::State& state)
{
    const QString source = QStringLiteral("Заказ \x05 №1234 от 10.12.2026 \x05 срочный");
    for (auto _ : state) {
        QString text = source;
        text.remove(QChar(5));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_QStringRemove);

BENCHMARK_MAIN();
