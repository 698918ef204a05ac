#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A report file that could not be placed or written.
class ReportFileError : public std::runtime_error
{
public:
    explicit ReportFileError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The HTML report's file, "rep.html" in a folder that only this user can write to: the
// per-user temporary folder on Windows, the user's private runtime folder elsewhere (the
// shared temporary folder there would let another user plant a link at the fixed name).
// The same file is replaced on every run and left in place afterwards.
class ReportFile
{
public:
    static constexpr const char* FileName = "rep.html";

    // The file's full path; throws ReportFileError when there is no private folder.
    static QString path();

    // Replaces the file's content with `content`: written beside it under a new name and
    // then moved over it, so a link at the name is replaced rather than followed, and a
    // failed write leaves the previous report as it was. Throws ReportFileError.
    static void write(const QString& filePath, const QByteArray& content);
};
