#pragma once

#include <QString>

// Shows a report file with the program the system associates with its type. Tests put a
// viewer of their own in place of the system's, so no browser starts.
class ReportViewer
{
public:
    virtual ~ReportViewer() = default;
    // False when no program could be started for the file.
    virtual bool open(const QString& filePath) = 0;
};

// The desktop's opener (the shell's open action on Windows, xdg-open and the like
// elsewhere); the program it starts runs on its own and is not waited for.
class SystemReportViewer : public ReportViewer
{
public:
    bool open(const QString& filePath) override;
};
