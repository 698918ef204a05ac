/*
 * Routes each code scanned in the cartridge check: a code starting with '7' goes to the item
 * parameters editor, and any other code gets a retry message.
 */
#include "frame/CheckMemoCodes.h"

#include "common/MessageBoxes.h"
#include "composition/item/ItemParamsOperations.h"

void CheckMemoCodes::codeScanned(const QString& code)
{
    if (code.startsWith(u'7'))
        m_items.EditCode(code);
    else
        ShowPlain(QStringLiteral("Неверный код: ") + code + QStringLiteral(" Повторите..."));
}
