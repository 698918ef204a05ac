/*
 * Scans a statement text in one left-to-right pass, jumping over strings, quoted identifiers,
 * comments and dollar quotes with skip helpers that each return the index just past the run, and
 * records each :NAME found outside them. find() is the scanner; names() and numbered() build on
 * its list, and rewrite() splices replacements in at the recorded positions, which must ascend
 * without overlapping, as find() yields them. Unterminated runs stop the scan at the end of the
 * text.
 */
#include "db/PlaceholderParser.h"

namespace db {
namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Identifiers of the server: letters (any alphabet), digits, '_' and '$'.
bool isIdentifierStart(QChar c)
{
    // QChar::isLetter accepts letters of any script, unlike isAsciiLetter used for placeholder
    // names.
    return c.isLetter() || c == u'_';
}

bool isIdentifierChar(QChar c)
{
    return isIdentifierStart(c) || isDigit(c) || c == u'$';
}

bool isNameStart(QChar c)
{
    // Placeholder names start with an ASCII letter or '_' only.
    return isAsciiLetter(c) || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || isDigit(c) || c == u'$' || c == u'#';
}

// Index after a quoted run that starts at `start` (the opening quote). A doubled quote
// stays inside; with backslashEscapes (E'' strings) so does an escaped one. Unterminated
// runs end with the text: the server will report them.
qsizetype skipQuoted(QStringView t, qsizetype start, QChar quote, bool backslashEscapes)
{
    qsizetype i = start + 1;
    while (i < t.size()) {
        const QChar c = t[i];
        if (backslashEscapes && c == u'\\') {
            // A backslash skips the next character whatever it is, so \' stays inside an E''
            // string.
            i += 2;
        } else if (c == quote) {
            // For 'it''s' the doubled quote at index 3 is stepped over and the call returns 7,
            // just past the closing quote.
            if (i + 1 < t.size() && t[i + 1] == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return t.size();
}

qsizetype skipLineComment(QStringView t, qsizetype start)
{
    const qsizetype end = t.indexOf(u'\n', start);
    // The newline is consumed with the comment; without one the comment runs to the end of the
    // text.
    return end < 0 ? t.size() : end + 1;
}

// Block comments nest on the server.
qsizetype skipBlockComment(QStringView t, qsizetype start)
{
    int depth = 0;
    qsizetype i = start;
    while (i + 1 < t.size()) {
        if (t[i] == u'/' && t[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (t[i] == u'*' && t[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return t.size();
}

// Length of the "$tag$" opening at `start`, or 0 when none opens there ("$1" is a
// positional parameter, not a quote).
qsizetype dollarTagLength(QStringView t, qsizetype start)
{
    // "$$" gives 2 and "$ab$" gives 4; "$1" gives 0 because a digit cannot start a tag and is not
    // '$'.
    qsizetype i = start + 1;
    if (i < t.size() && isIdentifierStart(t[i])) {
        ++i;
        while (i < t.size() && (isIdentifierStart(t[i]) || isDigit(t[i])))
            ++i;
    }
    return i < t.size() && t[i] == u'$' ? i + 1 - start : 0;
}

qsizetype skipDollarQuoted(QStringView t, qsizetype start, qsizetype tagLength)
{
    const QStringView tag = t.mid(start, tagLength);
    // The closing tag must match exactly, case included.
    const qsizetype end = t.indexOf(tag, start + tagLength);
    return end < 0 ? t.size() : end + tagLength;
}

} // namespace

QList<Placeholder> PlaceholderParser::find(QStringView t)
{
    QList<Placeholder> found;
    const qsizetype n = t.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = t[i];
        const QChar next = i + 1 < n ? t[i + 1] : QChar();
        if (c == u'\'') {
            i = skipQuoted(t, i, c, false);
        } else if (c == u'"') {
            // Quoted identifiers follow the same doubled-quote rule, with no backslash escapes.
            i = skipQuoted(t, i, c, false);
        } else if (c == u'-' && next == u'-') {
            i = skipLineComment(t, i);
        } else if (c == u'/' && next == u'*') {
            i = skipBlockComment(t, i);
        } else if (c == u'$') {
            const qsizetype tag = dollarTagLength(t, i);
            // A '$' that opens no tag, as in $1, is stepped over by one character.
            i = tag > 0 ? skipDollarQuoted(t, i, tag) : i + 1;
        } else if (isIdentifierStart(c)) {
            // A whole word, so that a '$' inside it opens no quote and E'' is seen.
            const qsizetype start = i;
            // Consuming the whole word keeps a '$' inside it, as in a$b$, from being read as a
            // dollar quote.
            while (i < n && isIdentifierChar(t[i]))
                ++i;
            // Only a one-letter word E or e right before a quote opens an escape string; a longer
            // word ending in e does not.
            if (i - start == 1 && (c == u'E' || c == u'e') && i < n && t[i] == u'\'')
                i = skipQuoted(t, i, u'\'', true);
        } else if (c == u':' && (next == u':' || next == u'=')) {
            // Both characters are skipped, so "x::int" and "v := 1" yield no placeholder.
            i += 2;
        } else if (c == u':' && isNameStart(next)) {
            // In "id = :emp_no" the placeholder starts at the colon (position 5), has length 7 and
            // the name EMP_NO.
            const qsizetype start = i++;
            while (i < n && isNameChar(t[i]))
                ++i;
            found.append({start, i - start, t.mid(start + 1, i - start - 1).toString().toUpper()});
        } else {
            ++i;
        }
    }
    return found;
}

QStringList PlaceholderParser::names(QStringView text)
{
    QStringList names;
    for (const Placeholder& p : find(text)) {
        // Duplicates are dropped by a linear search, keeping first appearance order.
        if (!names.contains(p.name))
            names.append(p.name);
    }
    return names;
}

QString PlaceholderParser::rewrite(QStringView text, const QList<Placeholder>& placeholders,
                                   const std::function<QString(const Placeholder&)>& replacement)
{
    QString result;
    result.reserve(text.size() + 16);
    qsizetype from = 0;
    for (const Placeholder& p : placeholders) {
        // The text between placeholders is copied unchanged.
        result.append(text.mid(from, p.position - from));
        result.append(replacement(p));
        from = p.position + p.length;
    }
    result.append(text.mid(from));
    return result;
}

QString PlaceholderParser::numbered(QStringView text, QStringList& names)
{
    names.clear();
    return rewrite(text, find(text), [&names](const Placeholder& p) {
        // Repeated names reuse their first number: ":A, :B, :A" becomes "$1, $2, $1" with names A
        // and B.
        qsizetype index = names.indexOf(p.name);
        if (index < 0) {
            names.append(p.name);
            index = names.size() - 1;
        }
        return QStringLiteral("$%1").arg(index + 1);
    });
}

} // namespace db
