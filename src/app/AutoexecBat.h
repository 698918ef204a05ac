#pragma once

#include <QString>

#include <stdexcept>

// Publishes the server address in c:\autoexec.bat, for Windows outside the NT family,
// which has no per-user environment store.
class AutoexecBat
{
public:
    class Error : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit AutoexecBat(QString path);

    // Appends "SET OSAGENT_ADDR=<address>" unless the text already mentions OSAGENT_ADDR,
    // then "SET OSAGENT_ADDR_FILE=<programFolder>ips.ip" unless it mentions
    // OSAGENT_ADDR_FILE; each present name is warned about (ShowWarning). Returns how many
    // lines were added; throws Error when the file cannot be read or written.
    int publishAddress(const QString& address, const QString& programFolder) const;

private:
    QString m_path;
};
