#pragma once

#include <QString>
#include <QStringList>

// Text checks and edits used throughout the program.

// True when the text is not empty and holds only the digits 0-9 and blanks.
bool IsDigitsOrBlanks(const QString& text);

// True when the text is not empty and holds only 0-9, A-F and a-f.
bool IsHexDigits(const QString& text);

// Replaces every occurrence of pattern in text, left to right without overlapping;
// '?' in the pattern matches any one character. Returns the number of replacements.
// An empty pattern matches nothing.
int ReplaceAll(QString& text, const QString& pattern, const QString& replacement,
               bool caseInsensitive);

// The program's printf-like formats: each %s or %d takes the next argument as text,
// %% is a percent sign. Missing arguments leave the placeholder as it stands.
QString FormatText(const QString& format, const QStringList& args);
