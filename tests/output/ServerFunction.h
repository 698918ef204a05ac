#pragma once

#include <QString>

class TestDatabase;

// Replaces a server function, given by its header ("appl_usl.report_usl(...) returns ..."),
// by a PL/pgSQL one with this body, for answers the stand-in does not give. Replace it
// before the program's session first calls it: an open transaction of that session may go
// on using the old definition.
void ReplaceServerFunction(const TestDatabase& db, const QString& header, const QString& body);
