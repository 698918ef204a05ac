#include "orders/RowColour.h"

#include "common/StringTools.h"

RowColour RowColour::parse(const QString& text)
{
    // Only the second to the tenth character decide whether the text is a colour at all.
    if (!IsHexDigits(text.mid(1, 9)))
        return {};
    bool ok = false;
    quint32 value = 0;
    if (text.startsWith(u'$')) {
        value = text.mid(1).toUInt(&ok, 16);
    } else {
        value = static_cast<quint32>(text.toInt(&ok, 10));
    }
    if (!ok)
        return {Outcome::Unconvertible, {}};
    return {Outcome::Colour, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)};
}
