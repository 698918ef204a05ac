/*
 * Keeps the list of test classes that SCAN_TEST_CLASS fills during static initialisation. main()
 * runs each class through QTest::qExec inside a single QApplication.
 */
#include "support/TestRegistry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <vector>

namespace testregistry {
namespace {

struct Entry
{
    const char* name;
    Factory factory;
};

std::vector<Entry>& entries()
{
    // The list is a function-local static, created on first use, so registrations from other
    // files' static initialisers find it whatever their order.
    static std::vector<Entry> list;
    return list;
}

} // namespace

int add(const char* name, Factory factory)
{
    entries().push_back({name, std::move(factory)});
    // The count is returned only to give the macro's static variable something to initialise.
    return static_cast<int>(entries().size());
}

int runAll(int argc, char** argv)
{
    int failed = 0;
    for (const Entry& entry : entries()) {
        std::unique_ptr<QObject> test = entry.factory();
        // Each class gets a fresh instance, destroyed after its run. A failing class is reported
        // and the run continues; the exit code is 1 if any class failed.
        if (QTest::qExec(test.get(), argc, argv) != 0) {
            std::fprintf(stderr, "FAILED: %s\n", entry.name);
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

} // namespace testregistry

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return testregistry::runAll(argc, argv);
}
