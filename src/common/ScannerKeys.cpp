/*
 * Both tests share one modifier check, in which Shift alone does not count.
 */
#include "common/ScannerKeys.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

bool CommandModifiers(const QKeyEvent& key)
{
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

bool IsEnterKey(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !CommandModifiers(key);
}

QString CodeCharacters(const QKeyEvent& key)
{
    const QString text = key.text();
    // Any non-printable character in the text, as Esc, Tab or Backspace produce, makes the whole
    // key add nothing.
    if (text.isEmpty() || CommandModifiers(key) ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isPrint(); }))
        return {};
    return text;
}
