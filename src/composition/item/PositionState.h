#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One service type of the item editor: its radio item, the code the server knows and the
// short text the composition list shows.
struct ServiceKind
{
    QString caption;
    int code;
    QString shortText;
};

// The item editor's choices as values, and the reactions that tie them together. Each
// setter runs its control's reaction when the value changes, whoever changed it: the
// operator, a command barcode or the loading of an item. The reactions do not undo each
// other's locks, and the automatic note is rebuilt only by the reactions that say so.
// Setting a value ignores whether its control is enabled.
class PositionState : public QObject
{
    Q_OBJECT

public:
    static constexpr int NoItem = -1;
    // rgServices, in item order.
    static const QList<ServiceKind>& Services();
    // rgOtkl, in item order: "Нет", "Возврат", "Отбракован".
    static const QStringList& Rejections();
    enum Rejection
    {
        NotRejected = 0,
        Returned = 1,
        Rejected = 2
    };

    explicit PositionState(QObject* parent = nullptr);

    int services() const { return m_services; }
    bool servicesEnabled() const { return m_servicesEnabled; }
    int rejection() const { return m_rejection; }
    bool reclamation() const { return m_reclamation; }
    bool preReclamation() const { return m_preReclamation; }
    // gbReason, the reclamation's values.
    bool reasonShown() const { return m_reasonShown; }
    bool chip() const { return m_chip; }
    bool chipEnabled() const { return m_chipEnabled; }
    bool box() const { return m_box; }
    bool boxEnabled() const { return m_boxEnabled; }
    bool full() const { return m_full; }
    bool workBefore() const { return m_workBefore; }
    bool workAfter() const { return m_workAfter; }
    // FServiceType: 1, 2, 3 or 7 for a service item; -1 once the selection was cleared; 0
    // while nothing was loaded or chosen; another code given to SetServiceType stays until
    // the selection changes.
    int serviceType() const { return FServiceType; }
    // FServiceShort: the short text of the last service type chosen.
    const QString& serviceShort() const { return FServiceShort; }
    // eNotesAuto.
    const QString& autoNotes() const { return m_autoNotes; }

    void setServices(int item);
    void setRejection(int item);
    void setReclamation(bool checked);
    void setPreReclamation(bool checked);
    void setChip(bool checked);
    void setBox(bool checked);
    void setFull(bool checked);
    void setWorkBefore(bool checked);
    void setWorkAfter(bool checked);

    // The operator clicked "Рекламация" (after its change).
    void reclamationClicked();
    // Stores the code and selects its service item (none for an unknown code).
    void SetServiceType(int code);
    // The reclamation reaction, which the loading of the history also runs.
    void reclamationChanged();

signals:
    // Some value changed.
    void changed();
    // The reclamation was taken off: the party at fault and the reason lose their choice.
    void reclamationChoicesCleared();

private:
    void servicesChanged();
    void rejectionChanged();
    void BuildAutoNotes();
    template <class T> bool assign(T& field, T value);

    int m_services = NoItem;
    bool m_servicesEnabled = true;
    int m_rejection = NotRejected;
    bool m_reclamation = false;
    bool m_preReclamation = false;
    bool m_reasonShown = false;
    bool m_chip = false;
    bool m_chipEnabled = true;
    bool m_box = false;
    bool m_boxEnabled = true;
    bool m_full = false;
    bool m_workBefore = false;
    bool m_workAfter = false;
    int FServiceType = 0;
    QString FServiceShort;
    QString m_autoNotes;
};
