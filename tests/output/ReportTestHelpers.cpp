/*
 * Gives report tests control over where the report is written, what the viewer sees and what the
 * server answers. XDG_RUNTIME_DIR is redirected to a fresh folder for the sandbox's lifetime. The
 * viewer records file contents at the moment it is asked to open them, and the report function is
 * replaced in the database.
 */
#include "ReportTestHelpers.h"

#include "support/ServerFunction.h"

#include "support/TestDatabase.h"

#include <QFile>
#include <QTest>

RuntimeFolderSandbox::RuntimeFolderSandbox()
    : m_previous(qgetenv("XDG_RUNTIME_DIR")), m_wasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
{
    QVERIFY2(m_folder.isValid(), qPrintable(m_folder.errorString()));
    qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
}

RuntimeFolderSandbox::~RuntimeFolderSandbox()
{
    if (m_wasSet)
        qputenv("XDG_RUNTIME_DIR", m_previous);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

bool RecordingViewer::open(const QString& filePath)
{
    opened << filePath;
    // Reads the bytes at call time, so later rewrites of the file do not change what was recorded.
    contents << FileBytes(filePath);
    return answer;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // These macros return only from this void helper; the calling test goes on after a failure.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void ReplaceReportFunction(const TestDatabase& db, const QString& body)
{
    // The header has to match the real function's arguments; otherwise "create or replace" adds an
    // overload instead of replacing the function.
    ReplaceServerFunction(db,
                          "appl_usl.report_usl(doc_id$ bigint, crits$ t_docf_criteria[] default "
                          "null, out function_result integer, out html$ text, out emsg$ text)",
                          body);
}
