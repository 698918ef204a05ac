#pragma once

#include "output/labels/LabelDataSet.h"

#include <QPointer>

#include <memory>

class DocumentPreview;
class PrintedDocument;
class QWidget;
struct LabelDesign;

namespace db {
class Session;
}

// Printing from the composition page: the old and the new label of the opened order's
// items, and the sheet of command barcodes. Each shows its pages in its own non-modal
// preview; printing again replaces the pages of that preview.
class LabelPrinting
{
public:
    LabelPrinting(db::Session& session, QWidget* window);

    // "Старая этикетка" and "Новая этикетка" for the order: nothing for an id of 0 or less;
    // a failing label query reaches the caller (the application's error box); a failure
    // while preparing or showing the labels is dropped without a message.
    void aPrintEtikExecute(qint64 orderId);
    void aPrintEtik_NewExecute(qint64 orderId);
    // "Командные штрих-коды".
    void aCommandCodesExecute();

private:
    void print(const LabelDesign& design, qint64 orderId, QPointer<DocumentPreview>& preview,
               const QString& name, const QString& title);
    void show(std::shared_ptr<const PrintedDocument> document, QPointer<DocumentPreview>& preview,
              const QString& name, const QString& title);

    LabelDataSet m_data;
    QWidget* m_window;
    QPointer<DocumentPreview> fReport;
    QPointer<DocumentPreview> fReportNew;
    QPointer<DocumentPreview> m_commandSheet;
};
