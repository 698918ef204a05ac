#include "IncludeRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

QMap<QString, QStringList> LayerRules()
{
    const QStringList base{"common", "db", "log"};
    return {
        {"common", {}},
        {"db", {"common"}},
        {"log", {"common", "db"}},
        {"app", base},
        {"orders", base},
        {"composition", base},
        {"output", base + QStringList{"composition"}},
        {"frame", base + QStringList{"app", "orders", "composition", "output"}},
    };
}

QList<IncludeViolation> CheckIncludes(const QString& root, const QMap<QString, QStringList>& rules,
                                      int* filesRead)
{
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*\"([A-Za-z_]+)/[^\"]+\""));
    QList<IncludeViolation> violations;
    const QDir top(root);
    QDirIterator files(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = top.relativeFilePath(path);
        const QString folder = relative.contains(u'/') ? relative.section(u'/', 0, 0) : QString();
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
            ++number;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            const QString used = match.captured(1);
            if (folder.isEmpty() ? rules.contains(used)
                                 : (used == folder && rules.contains(folder)) ||
                                       rules.value(folder).contains(used))
                continue;
            violations.append({relative, number, match.captured(0).trimmed()});
        }
    }
    return violations;
}
