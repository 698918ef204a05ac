/*
 * Gathers the workstation facts for the start-up picture from the running system and formats two
 * of them as text. On Windows, current() reads the registry, the network user and the memory
 * status. Elsewhere it uses the host's domain name, the current user's password entry and
 * /proc/meminfo. Any value it cannot read keeps the struct's default.
 */
#include "app/WorkstationInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#include <winnetwk.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_WIN
// Reads "Name:   123 kB" lines of /proc/meminfo.
quint64 meminfoKb(const QByteArray& meminfo, const char* name)
{
    // The name must start a line (MultilineOption), and the value is the first run of digits after
    // the colon. "MemTotal:  16309412 kB" gives 16309412; a missing line gives 0.
    const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(name)),
                                QRegularExpression::MultilineOption);
    const auto match = re.match(QString::fromLatin1(meminfo));
    return match.hasMatch() ? match.captured(1).toULongLong() : 0;
}
#endif

} // namespace

WorkstationInfo WorkstationInfo::current()
{
    WorkstationInfo info;
#ifdef Q_OS_WIN
    QSettings winlogon(
        QStringLiteral(
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon"),
        QSettings::NativeFormat);
    info.domain = winlogon.value(QStringLiteral("DefaultDomainName")).toString();
    QSettings version(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat);
    info.owner = version.value(QStringLiteral("RegisteredOwner")).toString() + u'(' +
                 version.value(QStringLiteral("RegisteredOrganization")).toString() + u')';
    wchar_t name[261];
    // The size counts characters, including the terminating zero, so the name holds at most 260
    // characters.
    DWORD size = 261;
    if (WNetGetUserW(nullptr, name, &size) == NO_ERROR)
        info.networkUser = QString::fromWCharArray(name);
    MEMORYSTATUSEX memory{};
    // GlobalMemoryStatusEx needs dwLength set before the call.
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) {
        info.totalMemoryKb = memory.ullTotalPhys / 1024;
        info.memoryLoadPercent = static_cast<int>(memory.dwMemoryLoad);
    }
#else
    // The network domain of the host; "(none)" is what an unset NIS domain reports.
    char domain[256] = {};
    // Passing one byte less than the zeroed buffer keeps a terminating zero even when the name is
    // cut short.
    if (getdomainname(domain, sizeof domain - 1) == 0 && QByteArray(domain) != "(none)")
        info.domain = QString::fromLocal8Bit(domain);
    // The machine's owner is taken as the user's full name; there is no organisation.
    if (const passwd* pw = getpwuid(getuid())) {
        // Cut to 260 characters, the longest name the Windows branch's buffer holds.
        info.networkUser = QString::fromLocal8Bit(pw->pw_name).left(260);
        info.owner =
            QString::fromLocal8Bit(pw->pw_gecos).section(u',', 0, 0) + QStringLiteral("()");
    }
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QByteArray text = meminfo.readAll();
        info.totalMemoryKb = meminfoKb(text, "MemTotal");
        const quint64 available = meminfoKb(text, "MemAvailable");
        // The checks keep the unsigned subtraction from wrapping and the division from dividing by
        // zero. A missing MemAvailable line reads as 0 and gives 100%. Adding total/2 rounds to
        // the nearest percent: total 1000 with 333 available gives (66700 + 500) / 1000 = 67.
        if (info.totalMemoryKb > 0 && available <= info.totalMemoryKb) {
            info.memoryLoadPercent =
                static_cast<int>((100 * (info.totalMemoryKb - available) + info.totalMemoryKb / 2) /
                                 info.totalMemoryKb);
        }
    }
#endif
    return info;
}

QString NetUserText(const WorkstationInfo& info)
{
    // An empty domain still leaves the slash: "/user".
    return info.domain + u'/' + info.networkUser;
}

QString MemoryText(quint64 totalKb, int loadPercent)
{
    quint64 mb = totalKb / 1024;
    const quint64 rest = totalKb % 1024;
    // 1536 kB is 1 M plus 512, and 1 is odd, so it becomes 2 M. 2560 kB stays 2 M, and 1537 kB
    // becomes 2 M.
    if (rest > 512 || (rest == 512 && mb % 2 == 1))
        ++mb;
    return QString::number(mb) + QStringLiteral("M (Используется: ") +
           QString::number(loadPercent) + QStringLiteral("%)");
}
