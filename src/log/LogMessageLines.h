#pragma once

#include <QString>
#include <QStringList>

// The text lines a message becomes in the main log: the message without leading and
// trailing blanks and control characters, cut at its line breaks (CR LF, LF CR, CR CR
// and LF LF each count as one break), every line trimmed the same way, empty lines
// dropped. A message of only blanks and breaks gives no line.
QStringList LogMessageLines(const QString& text);

// Removes blanks and control characters at both ends.
QString TrimBlanksAndControls(QStringView text);
