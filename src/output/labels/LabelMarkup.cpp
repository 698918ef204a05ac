/*
 * Turns a label text into MarkedText. PlainLabelText only drops carriage returns and turns line
 * feeds into line separators. ParseLabelMarkup also removes the tags it knows and records the
 * format of the current style for each stretch of text between tag changes. The style holds bold,
 * italic and underline switches plus a stack of colours, so a closing font tag brings back the
 * outer colour.
 */
#include "output/labels/LabelMarkup.h"

#include <QColor>
#include <QRegularExpression>

namespace {

QChar shown(QChar c)
{
    // QTextLayout breaks lines at a line separator.
    return c == u'\n' ? QChar(QChar::LineSeparator) : c;
}

struct Style
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Only the innermost colour is applied; the outer ones wait on the stack until the tags inside
    // them close.
    QList<QColor> colours; // innermost last

    // A run in the plain style gets no format range.
    bool plain() const { return !bold && !italic && !underline && colours.isEmpty(); }

    QTextCharFormat format() const
    {
        QTextCharFormat f;
        if (bold)
            f.setFontWeight(QFont::Bold);
        if (italic)
            f.setFontItalic(true);
        if (underline)
            f.setFontUnderline(true);
        if (!colours.isEmpty())
            f.setForeground(colours.last());
        return f;
    }
};

// Applies the tag at `at` in `text` to the style; the tag's length, or 0 when no tag we
// know starts there.
qsizetype applyTag(const QString& text, qsizetype at, Style& style)
{
    // Anchored at `at`, so a tag further along the text does not match here.
    const auto matchAt = [&text, at](const QRegularExpression& tag) {
        return tag.match(text, at, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
    };
    static const QRegularExpression simple(QStringLiteral("<(/?)([biu])>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression font(
        QStringLiteral("<font\\s+color\\s*=\\s*\"?([#A-Za-z0-9]+)\"?\\s*>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fontEnd(QStringLiteral("</font>"),
                                            QRegularExpression::CaseInsensitiveOption);

    QRegularExpressionMatch match = matchAt(simple);
    if (match.hasMatch()) {
        const bool on = match.capturedView(1).isEmpty();
        // "</B>" gives "/" and "b", so bold goes off. The switches do not count, so one end tag
        // undoes two openings.
        const QChar which = match.capturedView(2).at(0).toLower();
        (which == u'b' ? style.bold : which == u'i' ? style.italic : style.underline) = on;
        return match.capturedLength();
    }
    match = matchAt(font);
    if (match.hasMatch()) {
        const QColor colour = QColor::fromString(match.capturedView(1));
        // An unknown colour makes the tag unrecognised, and it is then shown as text.
        if (!colour.isValid())
            return 0;
        style.colours.append(colour);
        return match.capturedLength();
    }
    match = matchAt(fontEnd);
    // A </font> without an open font tag is not used up and shows as text.
    if (match.hasMatch() && !style.colours.isEmpty()) {
        style.colours.removeLast();
        return match.capturedLength();
    }
    return 0;
}

} // namespace

MarkedText PlainLabelText(const QString& text)
{
    MarkedText marked;
    marked.text.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'\r')
            marked.text += shown(c);
    }
    return marked;
}

MarkedText ParseLabelMarkup(const QString& text)
{
    MarkedText marked;
    Style style;
    qsizetype runStart = 0;
    const auto closeRun = [&] {
        // Adjacent tags leave an empty run, which gets no range.
        if (marked.text.size() > runStart && !style.plain())
            marked.formats.append({static_cast<int>(runStart),
                                   static_cast<int>(marked.text.size() - runStart),
                                   style.format()});
        runStart = marked.text.size();
    };
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'<') {
            // The tag is tried on a copy, so an unrecognised tag leaves the style as it was.
            Style next = style;
            if (const qsizetype length = applyTag(text, i, next)) {
                // The text before the tag is closed in the old style. "a<b>bc</b>d" gives one bold
                // range {1, 2} and no range for "a" or "d".
                closeRun();
                style = next;
                i += length;
                continue;
            }
        }
        // Positions count characters of the shown text, so a dropped carriage return does not
        // shift later ranges.
        if (text[i] != u'\r')
            marked.text += shown(text[i]);
        ++i;
    }
    closeRun();
    return marked;
}
