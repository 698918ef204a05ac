/*
 * Builds the table of command barcodes and their meanings, grouped by the window that answers
 * them.
 */
#include "common/CommandCodes.h"

const QList<CommandCodeGroup>& CommandCodeGroups()
{
    using namespace EditorCommand;
    // Built on the first call and kept for the program's run, so the returned reference stays
    // valid. MainCommand::Save and EditorCommand::Ok hold the same barcode, each in its own
    // window's group.
    static const QList<CommandCodeGroup> groups{
        {QStringLiteral("Главное окно: состав заказа, режим «Обработка»"),
         {{MainCommand::SetStatus,
           QStringLiteral("Кнопка статуса: заказ получает следующий статус, без вопроса")},
          {MainCommand::Back, QStringLiteral("Назад: к списку заказов")},
          {MainCommand::Save, QStringLiteral("Сохранить изменения заказа [F2]")}}},
        {QStringLiteral("Окно услуги (параметры позиции)"),
         {{Services[0], QStringLiteral("Услуга: Профилактическое восстановление")},
          {Services[1], QStringLiteral("Услуга: Восстановление с з/к")},
          {Services[2], QStringLiteral("Услуга: Продажа ЗР")},
          {Services[3], QStringLiteral("Услуга: Замена фотовала")},
          {Chip, QStringLiteral("Замена ЧИП: включить или выключить")},
          {Box, QStringLiteral("Замена корпуса: включить или выключить")},
          {Rejected, QStringLiteral("Отбракован")},
          {Returned, QStringLiteral("Возврат")},
          {Ok, QStringLiteral("ОК: сохранить параметры")},
          {Cancel, QStringLiteral("Отмена")}}},
    };
    return groups;
}
