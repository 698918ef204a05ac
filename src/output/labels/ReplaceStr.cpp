/*
 * Replaces matches from left to right: each pass appends the text before the match and then the
 * replacement, and carries on with what follows.
 */
#include "output/labels/ReplaceStr.h"

QString ReplaceStr(const QString& text, const QString& search, const QString& replace)
{
    if (search.isEmpty())
        return text;
    constexpr qsizetype KeptAfterMatch = 2000;
    QString result;
    QString rest = text;
    for (qsizetype found = rest.indexOf(search); found >= 0; found = rest.indexOf(search)) {
        result += rest.left(found) + replace;
        rest = rest.mid(found + search.size(), KeptAfterMatch);
    }
    return result + rest;
}
