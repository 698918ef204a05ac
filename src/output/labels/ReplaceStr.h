#pragma once

#include <QString>

// The label rules' replace: every occurrence of `search` in `text` replaced by `replace`,
// scanning from the left; after each match only the next 2000 characters of the rest are
// kept. An empty `search` changes nothing.
QString ReplaceStr(const QString& text, const QString& search, const QString& replace);
