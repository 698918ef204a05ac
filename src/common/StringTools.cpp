/*
 * Character checks that reject empty text and test each UTF-16 unit, a wildcard replace that does
 * its own matching of '?' and case folding, and a one-pass placeholder formatter. The replace and
 * the formatter both build a new string and never rescan what they inserted.
 */
#include "common/StringTools.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The caller keeps pos + pattern.size() within text, which is indexed unchecked; '?' matches
// without reading the text at all.
bool matchesAt(const QString& text, qsizetype pos, const QString& pattern, bool caseInsensitive)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar p = pattern[i];
        if (p == u'?')
            continue;
        const QChar t = text[pos + i];
        if (caseInsensitive ? p.toCaseFolded() != t.toCaseFolded() : p != t)
            return false;
    }
    return true;
}

} // namespace

bool IsDigitsOrBlanks(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isAsciiDigit(c) && c != u' ')
            return false;
    }
    return true;
}

bool IsHexDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!isAsciiDigit(c) && !hexLetter)
            return false;
    }
    return true;
}

int ReplaceAll(QString& text, const QString& pattern, const QString& replacement,
               bool caseInsensitive)
{
    if (pattern.isEmpty() || pattern.size() > text.size())
        return 0;
    // Most texts hold no match: they are left as they are, without a copy.
    if (!caseInsensitive && !pattern.contains(u'?') && !text.contains(pattern))
        return 0;
    const qsizetype last = text.size() - pattern.size();
    qsizetype pos = 0;
    // The first match is found before anything is copied, so a text without one is left untouched
    // and 0 is returned.
    while (pos <= last && !matchesAt(text, pos, pattern, caseInsensitive))
        ++pos;
    if (pos > last)
        return 0;
    QString result;
    result.reserve(text.size());
    result += QStringView(text).left(pos);
    int count = 0;
    // After a match the scan jumps past it: "abcab" with "a?" and "X" gives "XcX" and 2; "aaa"
    // with "aa" gives one match and keeps the last "a".
    while (pos <= last) {
        if (matchesAt(text, pos, pattern, caseInsensitive)) {
            result += replacement;
            pos += pattern.size();
            ++count;
        } else {
            result += text[pos];
            ++pos;
        }
    }
    if (count == 0)
        return 0;
    result += QStringView(text).mid(pos);
    text = result;
    return count;
}

QString FormatText(const QString& format, const QStringList& args)
{
    QString result;
    result.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A trailing '%', or one before any other character, is copied, and that character follows
        // on the next pass.
        if (c == u'%' && i + 1 < format.size()) {
            const QChar kind = format[i + 1];
            if (kind == u'%') {
                result += u'%';
                ++i;
                continue;
            }
            // Spent args leave %s or %d in place, and extra args are ignored: "%d%% of %s" with
            // {"5"} gives "5% of %s".
            if ((kind == u's' || kind == u'd') && next < args.size()) {
                result += args[next++];
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}
