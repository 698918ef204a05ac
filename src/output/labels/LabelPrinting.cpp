/*
 * Links the three printing actions to their previews. Each action keeps its own QPointer to a
 * DocumentPreview, creates the preview on first use and afterwards gives that preview the new
 * document. A preview deletes itself when closed, so its QPointer becomes null and the next call
 * opens a fresh window.
 */
#include "output/labels/LabelPrinting.h"

#include "output/labels/CommandSheet.h"
#include "output/labels/DocumentPreview.h"
#include "output/labels/LabelDocument.h"

LabelPrinting::LabelPrinting(db::Session& session, QWidget* window)
    : m_data(session), m_window(window)
{
}

void LabelPrinting::aPrintEtikExecute(qint64 orderId)
{
    print(OldLabelDesign(), orderId, fReport, QStringLiteral("fReportPreview"),
          QStringLiteral("Старая этикетка"));
}

void LabelPrinting::aPrintEtik_NewExecute(qint64 orderId)
{
    print(NewLabelDesign(), orderId, fReportNew, QStringLiteral("fReportNewPreview"),
          QStringLiteral("Новая этикетка"));
}

void LabelPrinting::aCommandCodesExecute()
{
    try {
        show(std::make_shared<CommandSheet>(), m_commandSheet,
             QStringLiteral("CommandSheetPreview"), QStringLiteral("Командные штрих-коды"));
    } catch (const std::exception&) {
        // As with the labels: a sheet that cannot be prepared is not shown.
    }
}

void LabelPrinting::print(const LabelDesign& design, qint64 orderId,
                          QPointer<DocumentPreview>& preview, const QString& name,
                          const QString& title)
{
    // Without an opened order nothing is read or shown.
    if (orderId <= 0)
        return;
    // This call is outside the try, so a server error from the query reaches the caller; only
    // failures while building or showing the labels are dropped.
    const QList<LabelRow> rows = m_data.open(orderId);
    try {
        // If a label's rules throw, for example on a name the template lacks, no document is made
        // and an open preview keeps its earlier pages.
        show(std::make_shared<LabelDocument>(design, rows), preview, name, title);
    } catch (const std::exception&) {
        // The labels' own failures end the print without a message.
    }
}

void LabelPrinting::show(std::shared_ptr<const PrintedDocument> document,
                         QPointer<DocumentPreview>& preview, const QString& name,
                         const QString& title)
{
    if (!preview) {
        preview = new DocumentPreview(title, m_window);
        // The name is set only when the preview is created.
        preview->setObjectName(name);
    }
    preview->setDocument(std::move(document));
    // The preview is non-modal, so this call returns at once.
    preview->showActualSize();
}
