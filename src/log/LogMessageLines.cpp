/*
 * Cuts characters at or below U+0020 from both ends and returns a subview of the same text; text
 * of only such characters gives an empty view.
 */
#include "log/LogMessageLines.h"

QStringView TrimBlanksAndControls(QStringView text)
{
    const auto isBlankOrControl = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}
