/*
 * Holds the item editor's choices and derives from them which controls are enabled, whether the
 * reclamation values are shown, the service code and short text, and the automatic note. Every
 * setter goes through assign, so setting the value already held does nothing. A real change runs
 * its reaction, which may call other setters in turn, and then emits changed. BuildAutoNotes runs
 * only from the setters and reactions that call it.
 */
#include "composition/item/PositionState.h"

const QList<ServiceKind>& PositionState::Services()
{
    // Item index and server code differ: item 3 carries code 7. Codes must therefore be looked up
    // through SetServiceType rather than used as indexes.
    static const QList<ServiceKind> services{
        {QStringLiteral("Профилактическое восстановление"), 1, QStringLiteral("V")},
        {QStringLiteral("Восстановление с з/к"), 2, QStringLiteral("W")},
        {QStringLiteral("Продажа ЗР"), 3, QStringLiteral("П")},
        {QStringLiteral("Замена фотовала"), 7, QStringLiteral("B")},
    };
    return services;
}

const QStringList& PositionState::Rejections()
{
    static const QStringList items{QStringLiteral("Нет"), QStringLiteral("Возврат"),
                                   QStringLiteral("Отбракован")};
    return items;
}

namespace {

// Both constants are indexes into Services(), not server codes.
constexpr int SaleItem = 2; // "Продажа ЗР": no housing to replace
constexpr int DrumItem = 3; // "Замена фотовала"

} // namespace

PositionState::PositionState(QObject* parent) : QObject(parent) {}

template <class T> bool PositionState::assign(T& field, T value)
{
    // This equality check ends chains of setters. For example, setWorkBefore(true) calls
    // setWorkAfter(false), which returns at once if that flag was already false.
    if (field == value)
        return false;
    field = value;
    return true;
}

void PositionState::setServices(int item)
{
    // Any index outside 0 to 3 becomes NoItem; for example, 9 becomes -1.
    if (item < NoItem || item >= Services().size())
        item = NoItem;
    if (!assign(m_services, item))
        return;
    servicesChanged();
    emit changed();
}

void PositionState::setRejection(int item)
{
    if (item < NoItem || item >= Rejections().size())
        item = NoItem;
    if (!assign(m_rejection, item))
        return;
    rejectionChanged();
    emit changed();
}

void PositionState::setReclamation(bool checked)
{
    if (!assign(m_reclamation, checked))
        return;
    reclamationChanged();
}

void PositionState::setPreReclamation(bool checked)
{
    if (!assign(m_preReclamation, checked))
        return;
    reclamationChanged();
}

void PositionState::setChip(bool checked)
{
    if (assign(m_chip, checked))
        emit changed();
}

void PositionState::setBox(bool checked)
{
    if (!assign(m_box, checked))
        return;
    BuildAutoNotes();
    emit changed();
}

void PositionState::setFull(bool checked)
{
    if (assign(m_full, checked))
        emit changed();
}

void PositionState::setWorkBefore(bool checked)
{
    if (!assign(m_workBefore, checked))
        return;
    // Before and after exclude each other: checking one clears the other, while unchecking leaves
    // the other alone.
    if (checked)
        setWorkAfter(false);
    emit changed();
}

void PositionState::setWorkAfter(bool checked)
{
    if (!assign(m_workAfter, checked))
        return;
    if (checked)
        setWorkBefore(false);
    emit changed();
}

void PositionState::reclamationClicked()
{
    BuildAutoNotes();
    emit changed();
}

void PositionState::SetServiceType(int code)
{
    // The code is stored before the lookup. An unknown code therefore stays when the selection was
    // already empty, because setServices(NoItem) then changes nothing. If an item was selected,
    // servicesChanged overwrites the code with -1.
    FServiceType = code;
    int item = NoItem;
    for (int i = 0; i < Services().size(); ++i) {
        if (Services().at(i).code == code)
            item = i;
    }
    setServices(item);
    // Emitted even when nothing changed, and a second time after setServices' own signal.
    emit changed();
}

void PositionState::servicesChanged()
{
    m_boxEnabled = true;
    if (m_services == NoItem) {
        FServiceType = -1;
    } else {
        const ServiceKind& kind = Services().at(m_services);
        FServiceType = kind.code;
        FServiceShort = kind.shortText;
        // A sale has no housing, so the replacement is cleared and locked. setBox(false) rebuilds
        // the note and signals only if the box was checked.
        if (m_services == SaleItem) {
            setBox(false);
            m_boxEnabled = false;
        }
    }
    BuildAutoNotes();
}

void PositionState::rejectionChanged()
{
    // NotRejected (0) and NoItem (-1) unlock the services. Returned and Rejected clear the service
    // and lock it.
    if (m_rejection < Returned) {
        m_servicesEnabled = true;
    } else {
        setServices(NoItem);
        m_servicesEnabled = false;
    }
    BuildAutoNotes();
}

void PositionState::reclamationChanged()
{
    if (m_reclamation) {
        // Reclamation clears and locks the service, chip and box, and shows the reason group.
        setServices(NoItem);
        m_servicesEnabled = false;
        setChip(false);
        m_chipEnabled = false;
        setBox(false);
        m_boxEnabled = false;
        m_reasonShown = true;
    } else {
        m_servicesEnabled = true;
        m_chipEnabled = true;
        m_boxEnabled = true;
        m_reasonShown = false;
        setPreReclamation(false);
        emit reclamationChoicesCleared();
    }
    emit changed();
}

void PositionState::BuildAutoNotes()
{
    // Each part ends with ", " and the last one is chopped. For example, reclamation plus box
    // gives "Рекламация, Замена корпуса", while an empty selection gives an empty note.
    QString text;
    if (m_reclamation)
        text = QStringLiteral("Рекламация, ");
    if (m_rejection == Returned)
        text += QStringLiteral("Возврат, ");
    else if (m_rejection == Rejected)
        text += QStringLiteral("Отбракован, ");
    if (m_box)
        text += QStringLiteral("Замена корпуса, ");
    if (m_services == DrumItem)
        text += QStringLiteral("Замена фотовала");
    if (text.endsWith(QStringLiteral(", ")))
        text.chop(2);
    m_autoNotes = text;
}
