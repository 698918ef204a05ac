#pragma once

#include "db/Query.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One nomenclature row of the picker.
struct NomenclatureRow
{
    qint64 id = 0;
    QString name;
    QString type;
    QString brand;
};

// The picker's rows: a name search always asks the server; the whole list is read once
// per run (normally at logon) and then served from a cache.
class NomenclatureList
{
public:
    explicit NomenclatureList(db::Session& session);

    // Loads the rows for a name pattern (SQL LIKE; empty: the whole list). Returns the
    // number of rows, or -100 when the statement failed (an error box, a log line, and
    // the rows stay as they were). An error while reading rows reaches the caller.
    int LoadNomList(const QString& pattern);

    const QList<NomenclatureRow>& rows() const { return m_rows; }
    const QList<NomenclatureRow>& cache() const { return m_cache; }
    bool firstLoadPending() const { return FFirstLoad; }

private:
    db::Query QNomList;
    bool FFirstLoad = true;
    QList<NomenclatureRow> m_rows;
    QList<NomenclatureRow> m_cache;
};
