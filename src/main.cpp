#include "app/ScanApplication.h"
#include "app/StartUp.h"
#include "common/MessageBoxes.h"
#include "frame/TFrmScan.h"

#include <exception>

int main(int argc, char** argv)
{
    ScanApplication app(argc, argv);
    try {
        return RunStartUp([] { return std::make_unique<TFrmScan>(); });
    } catch (const std::exception& e) {
        // Nothing caught it during start-up (a log that cannot be created, say): say so
        // rather than vanish.
        ShowError(QString::fromUtf8(e.what()));
        return 1;
    }
}
