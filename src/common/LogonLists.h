#pragma once

#include "common/CodeValue.h"

// The lists the session loads at start and logon, for the item editor's pick lists: the
// reclamation responses and reasons (read when the session starts) and the competitors of
// the operator's branch (read at the first logon attempt).
struct LogonLists
{
    const CodeValueList& dResponse;
    const CodeValueList& dReason;
    const CodeValueList& dConcurent;
};
