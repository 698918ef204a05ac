#pragma once

#include "output/ReportViewer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestDatabase;

// A private runtime folder of the test's own (XDG_RUNTIME_DIR), where the report file goes;
// the previous setting comes back when it dies.
class RuntimeFolderSandbox
{
public:
    RuntimeFolderSandbox();
    ~RuntimeFolderSandbox();
    RuntimeFolderSandbox(const RuntimeFolderSandbox&) = delete;
    RuntimeFolderSandbox& operator=(const RuntimeFolderSandbox&) = delete;

    QString path() const { return m_folder.path(); }
    QString reportPath() const { return m_folder.filePath(QStringLiteral("rep.html")); }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
    bool m_wasSet;
};

// Stands in for the system's HTML viewer: records each file it is asked to open and what
// the file held at that moment, and answers as told.
class RecordingViewer : public ReportViewer
{
public:
    bool open(const QString& filePath) override;

    bool answer = true;
    QStringList opened;
    QList<QByteArray> contents;
};

// The whole content of a file, or "(missing)" when it cannot be read.
QByteArray FileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// Replaces the server's report function by one with this PL/pgSQL body (setting
// function_result, html$ and emsg$), for answers the real one does not give.
void ReplaceReportFunction(const TestDatabase& db, const QString& body);
