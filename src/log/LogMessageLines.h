#pragma once

#include <QStringView>

// Removes blanks and control characters at both ends.
QStringView TrimBlanksAndControls(QStringView text);

// Hands over, in order, the text lines a message becomes in the main log: the message
// without leading and trailing blanks and control characters, cut at its line breaks (CR LF,
// LF CR, CR CR and LF LF each count as one break), every line trimmed the same way, empty
// lines dropped. A message of only blanks and breaks gives no line. The lines are views into
// the text. It runs for every message written, so it neither copies nor allocates.
template <typename TakeLine> void ForEachLogMessageLine(QStringView text, TakeLine&& take)
{
    const auto isBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const QStringView rest = TrimBlanksAndControls(text);
    qsizetype start = 0;
    while (start < rest.size()) {
        qsizetype end = start;
        while (end < rest.size() && !isBreak(rest[end]))
            ++end;
        const QStringView line = TrimBlanksAndControls(rest.sliced(start, end - start));
        if (!line.isEmpty())
            take(line);
        // A second break character right after the first is part of the same break.
        if (end + 1 < rest.size() && isBreak(rest[end + 1]))
            ++end;
        start = end + 1;
    }
}
