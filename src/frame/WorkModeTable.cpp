/*
 * Maps an order work mode to the event codes, the status button's caption and state, and the order
 * list's column visibility that applying the mode sets. Any mode other than the three handled
 * gives std::nullopt.
 */
#include "frame/WorkModeTable.h"

#include "common/WorkMode.h"

std::optional<WorkModeSettings> WorkModeSettingsOf(int mode)
{
    WorkModeSettings s;
    switch (mode) {
    case wmReception:
        s.orderEvent = QStringLiteral("ORDER_USL_6");
        s.eventList = QStringLiteral(
            "'ORDER_USL_6','ORDER_USL_COME','ORDER_USL_COME_RECLAIM','ORDER_USL_RECL_DELIVERED'");
        s.statusCaption = QStringLiteral("Прием окончен");
        s.doneEvent = QStringLiteral("ORDER_USL_2");
        s.statusColumns = true;
        s.receptionColumns = false;
        return s;
    case wmProcessing:
        s.orderEvent = QStringLiteral("ORDER_USL_2");
        s.eventList = QStringLiteral("'ORDER_USL_2'");
        s.statusCaption = QStringLiteral("Обработка завершена");
        s.doneEvent = QStringLiteral("ORDER_USL_3");
        s.statusColumns = false;
        s.receptionColumns = true;
        s.enablesWaybills = true;
        return s;
    // Both column flags stay unset here, so the columns keep whatever state the previous mode
    // left. The done event equals the order event, and the status button is disabled.
    case wmProcessed:
        s.orderEvent = QStringLiteral("ORDER_USL_3");
        s.eventList = QStringLiteral("'ORDER_USL_3','ORDER_USL_7'");
        s.statusCaption = QStringLiteral("Обработка завершена");
        s.statusEnabled = false;
        s.doneEvent = QStringLiteral("ORDER_USL_3");
        s.enablesWaybills = true;
        return s;
    default:
        return std::nullopt;
    }
}
