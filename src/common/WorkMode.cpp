/*
 * Maps each mode index to its radio-group caption; any other value, negative ones included, gives
 * an empty string.
 */
#include "common/WorkMode.h"

QString WorkModeCaption(int mode)
{
    switch (mode) {
    case wmReception:
        return QStringLiteral("Приемка");
    case wmProcessing:
        return QStringLiteral("Обработка");
    case wmProcessed:
        return QStringLiteral("Обработанные");
    case wmCartridgeCheck:
        return QStringLiteral("Проверка картриджа");
    default:
        return {};
    }
}
