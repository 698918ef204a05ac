#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace db {

// One ":NAME" in a statement text. The name is upper-cased: names are case-insensitive.
struct Placeholder
{
    qsizetype position = 0; // of the colon
    qsizetype length = 0;   // colon included
    QString name;

    friend bool operator==(const Placeholder&, const Placeholder&) = default;
};

// Finds the placeholders of a statement text the way the server's own lexer would see
// them: nothing inside '...' or E'...' strings, "..." identifiers, $tag$ quotes, -- and
// /* */ comments counts, nor the colons of "::" casts and ":=" assignments. Names start
// with a letter or '_' and go on with letters, digits, '_', '$' and '#'.
class PlaceholderParser
{
public:
    static QList<Placeholder> find(QStringView text);

    // The distinct names of the text, in the order of their first appearance.
    static QStringList names(QStringView text);

    // The text with every placeholder replaced by what `replacement` returns for it.
    static QString rewrite(QStringView text, const QList<Placeholder>& placeholders,
                           const std::function<QString(const Placeholder&)>& replacement);

    // The text with ":NAME" turned into "$1", "$2"...: one number per distinct name, in
    // order of first appearance; `names` receives the names in that order.
    static QString numbered(QStringView text, QStringList& names);
};

} // namespace db
