#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

// A label text ready for layout: the characters to show (line feeds turned into line
// separators, carriage returns dropped) and the formats of its tagged runs.
struct MarkedText
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

// A plain label text: shown as it is.
MarkedText PlainLabelText(const QString& text);

// A label text with simple tags: <b>, <i>, <u> with their end tags, and
// <font color="name or #rrggbb"> ... </font>. Anything else that looks like a tag, an
// unknown colour among them, is shown as it stands.
MarkedText ParseLabelMarkup(const QString& text);
