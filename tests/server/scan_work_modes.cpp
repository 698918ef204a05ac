// Prints the work modes that list orders and their event lists, one per line
// ("wmReception<TAB>'ORDER_USL_6',..."), for the server contract tests.
#include "common/WorkMode.h"
#include "frame/WorkModeTable.h"

#include <cstdio>

int main()
{
    const struct
    {
        int mode;
        const char* name;
    } modes[] = {{wmReception, "wmReception"},
                 {wmProcessing, "wmProcessing"},
                 {wmProcessed, "wmProcessed"},
                 {wmCartridgeCheck, "wmCartridgeCheck"}};
    for (const auto& m : modes) {
        if (const auto settings = WorkModeSettingsOf(m.mode))
            std::printf("%s\t%s\n", m.name, settings->eventList.toUtf8().constData());
    }
    return 0;
}
