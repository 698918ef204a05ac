#pragma once

#include "common/ScanBuffer.h"

#include <QObject>

class ItemParamsOperations;

// The codes scanned into the start page's memo in the cartridge check: an item code
// (beginning with "7") opens the item's service parameters; any other code is refused.
class CheckMemoCodes : public QObject, public ScanTarget
{
    Q_OBJECT

public:
    CheckMemoCodes(ItemParamsOperations& items, QObject* parent) : QObject(parent), m_items(items)
    {
    }

    void codeScanned(const QString& code) override;

private:
    ItemParamsOperations& m_items;
};
