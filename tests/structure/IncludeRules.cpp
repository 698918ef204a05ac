/*
 * Checks that every quoted "folder/..." include in a source tree keeps to a layered table of
 * rooms. CheckIncludes walks each .h and .cpp file under root, gives the file a room with RoomOf,
 * and tests each matching include with Allowed, which uses Within to accept a folder or a single
 * file by prefix. LayerRules supplies the table: each key is a room, and its list names what that
 * room may use besides its own files. Includes in angle brackets, and quoted ones without a folder
 * part, are never looked at.
 */
#include "IncludeRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

QMap<QString, QStringList> LayerRules()
{
    // The three lowest layers, which every feature room may use.
    const QStringList base{"common", "db", "log"};
    return {
        {"common", {}},
        {"db", {"common"}},
        {"log", {"common", "db"}},
        {"app", base},
        {"orders", base},
        {"composition", base},
        // The item editor: the list reaches it, it reaches the list only through EditedRow.
        {"composition/item", base + QStringList{"composition/DocumentLock.h"}},
        {"output", base + QStringList{"composition"}},
        {"frame", base + QStringList{"app", "orders", "composition", "output"}},
    };
}

namespace {

// The innermost room of the rules that holds the file; empty for a file directly in root.
QString RoomOf(const QString& relative, const QMap<QString, QStringList>& rules)
{
    // The top folder is the default room, so a file under a folder the rules do not know keeps
    // that folder's name as its room, and Allowed then rejects its includes. For
    // "composition/item/Editor.cpp" the room starts as "composition", then the longer key
    // "composition/item" matches and wins.
    QString room = relative.contains(u'/') ? relative.section(u'/', 0, 0) : QString();
    for (auto it = rules.keyBegin(); it != rules.keyEnd(); ++it) {
        if (relative.startsWith(*it + u'/') && it->size() > room.size())
            room = *it;
    }
    return room;
}

// True when `used` is the allowed folder or file, or inside that folder.
bool Within(const QString& used, const QString& allowed)
{
    // The added slash keeps "db" from matching a file such as "dbx/Query.h".
    return used == allowed || used.startsWith(allowed + u'/');
}

bool Allowed(const QString& room, const QString& used, const QMap<QString, QStringList>& rules)
{
    // Files directly in root may include any top folder the rules know. "tools/Gadget.h" fails
    // only because "tools" is not a key.
    const QString top = used.section(u'/', 0, 0);
    if (room.isEmpty())
        return rules.contains(top);
    // A file under an unknown top folder breaks the rules with every include, even one of a known
    // room, as extra/New.h does in the tests.
    if (!rules.contains(room.section(u'/', 0, 0)))
        return false;
    // A room may use its own files and any inner room. This lets "composition" include
    // "composition/item/Editor.h". "composition/item" may not include
    // "composition/CompositionPage.h", because that file is outside it and not in its list.
    if (Within(used, room))
        return true;
    const QStringList allowed = rules.value(room);
    return std::any_of(allowed.begin(), allowed.end(),
                       [&used](const QString& entry) { return Within(used, entry); });
}

} // namespace

QList<IncludeViolation> CheckIncludes(const QString& root, const QMap<QString, QStringList>& rules,
                                      int* filesRead)
{
    // Spaces are allowed before and around the "#", so "  #  include" is still caught. The folder
    // part is letters and underscores followed by a slash.
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*\"([A-Za-z_]+/[^\"]+)\""));
    QList<IncludeViolation> violations;
    const QDir top(root);
    QDirIterator files(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = top.relativeFilePath(path);
        const QString room = RoomOf(relative, rules);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            violations.append({relative, 0, QStringLiteral("(unreadable)")});
            continue;
        }
        if (filesRead)
            ++*filesRead;
        QTextStream in(&file);
        int number = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // Line numbers start at 1.
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (match.hasMatch() && !Allowed(room, match.captured(1), rules))
                violations.append({relative, number, match.captured(0).trimmed()});
        }
    }
    return violations;
}
