#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Lets one test executable hold several Qt Test classes, each in its own file:
//   class TestFoo : public QObject { Q_OBJECT ... };
//   SCAN_TEST_CLASS(TestFoo)
//   #include "tst_Foo.moc"
// The shared main() (TestMain.cpp) runs them all in one QApplication.
namespace testregistry {

using Factory = std::function<std::unique_ptr<QObject>()>;
int add(const char* name, Factory factory);
int runAll(int argc, char** argv);

} // namespace testregistry

#define SCAN_TEST_CLASS(Class)                                                                     \
    static const int scanTestRegistered##Class =                                                   \
        testregistry::add(#Class, [] { return std::unique_ptr<QObject>(new Class); });
