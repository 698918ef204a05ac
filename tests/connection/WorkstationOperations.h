#pragma once

#include "ReportTestHelpers.h"

#include "support/MainWindowFixture.h"
#include "support/TestDatabase.h"

#include <QString>

#include <functional>

class MessageBoxRecorder;

// A logged-on window on the test's database, its report shown by a recording viewer. An
// operation calls midway() at the moment inside it where a test may end the session (while
// its modal window is open).
struct Workstation
{
    explicit Workstation(const TestDatabase& database);

    const TestDatabase& db;
    RuntimeFolderSandbox folder;
    RecordingViewer viewer;
    MainWindowFixture f{db};
    std::function<void()> midway = [] {};
    // Answers the questions the operation asks.
    MessageBoxRecorder* boxes = nullptr;
    // What the server held before the operation, for the check that it worked.
    QString before;
    // The item the operation works on.
    qint64 item = 0;
};

// One server operation of the workstation as an operator runs it.
struct WorkstationOperation
{
    const char* name;
    // Brings the window to where the operator starts the operation; notes in `before` what
    // the operation changes.
    void (*prepare)(Workstation&);
    void (*run)(Workstation&);
    // What the window and the server show after the operation failed: nothing of its work.
    void (*failed)(Workstation&);
    // What they show after it worked.
    void (*worked)(Workstation&);
};

// The operations, looked up by name; a name not listed ends the test program.
const WorkstationOperation& Operation(const QString& name);
