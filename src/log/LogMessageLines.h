#pragma once

#include <QList>
#include <QStringView>

// The text lines a message becomes in the main log: the message without leading and
// trailing blanks and control characters, cut at its line breaks (CR LF, LF CR, CR CR
// and LF LF each count as one break), every line trimmed the same way, empty lines
// dropped. A message of only blanks and breaks gives no line. The lines are views into
// the text, which must outlive them.
QList<QStringView> LogMessageLines(QStringView text);

// Removes blanks and control characters at both ends.
QStringView TrimBlanksAndControls(QStringView text);
