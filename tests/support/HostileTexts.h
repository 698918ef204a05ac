#pragma once

// Adds the column "text" and one row per kind of text that an operator may type or paste
// into a field that reaches the server: quotes, wildcards, comments, statements,
// placeholders, backslashes, control characters, emoji and a very long text.
void AddHostileTextRows();
