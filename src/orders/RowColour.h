#pragma once

#include <QColor>
#include <QString>

#include <optional>

// A row colour as the server writes it: "$" and eight hex digits in the Windows layout
// (lowest byte red, then green, blue), e.g. "$00C0FFC0" for light green; a text without
// the "$" is a decimal number.
struct RowColour
{
    enum class Outcome
    {
        Default,      // not a colour text: keep the list's own colours
        Colour,       // `colour` holds the colour
        Unconvertible // looks like a colour but is no number: an error for the operator
    };
    Outcome outcome = Outcome::Default;
    QColor colour;

    static RowColour parse(const QString& text);
};
