#include "app/ScanApplication.h"
#include "app/StartUp.h"
#include "orders/TFrmScan.h"

int main(int argc, char** argv)
{
    ScanApplication app(argc, argv);
    return RunStartUp([] { return std::make_unique<TFrmScan>(); });
}
