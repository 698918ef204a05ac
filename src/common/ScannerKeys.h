#pragma once

#include <QString>

class QKeyEvent;

// How the keys of a keyboard-wedge scanner are told from the operator's own keys.

// Enter, from the main keyboard or the keypad, without Ctrl, Alt or Meta: it ends a code.
bool IsEnterKey(const QKeyEvent& key);
// The characters a key adds to a code: its printable text, typed without Ctrl, Alt or Meta.
// Control keys (Esc, Tab, Backspace, Del), shortcuts and mnemonics add nothing.
QString CodeCharacters(const QKeyEvent& key);
