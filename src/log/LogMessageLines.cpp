#include "log/LogMessageLines.h"

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

QStringView TrimBlanksAndControls(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

QList<QStringView> LogMessageLines(QStringView text)
{
    QList<QStringView> lines;
    const QStringView rest = TrimBlanksAndControls(text);
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && !isBreak(rest[end]))
            ++end;
        const QStringView line = TrimBlanksAndControls(rest.sliced(start, end - start));
        if (!line.isEmpty())
            lines << line;
        // A second break character right after the first is part of the same break.
        if (end + 1 < rest.size() && isBreak(rest[end + 1]))
            ++end;
        start = end + 1;
    }
    return lines;
}
