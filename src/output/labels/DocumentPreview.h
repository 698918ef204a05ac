#pragma once

#include "output/labels/PrintedDocument.h"

#include <QPrintPreviewDialog>

#include <memory>

class QPrintPreviewWidget;

// The non-modal preview of printed pages at their real size, from which the operator prints
// on any printer, sets up the page and saves the pages as PDF. It deletes itself when closed.
class DocumentPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    DocumentPreview(const QString& title, QWidget* parent);

    // Shows these pages in place of the earlier ones.
    void setDocument(std::shared_ptr<const PrintedDocument> document);
    const PrintedDocument* document() const { return m_document.get(); }

    // Shows the window, the pages at 100 %.
    void showActualSize();

    // Writes the pages into a PDF file; false when the file cannot be written.
    bool saveAsPdf(const QString& fileName) const;
    // "Сохранить в PDF...": asks for the file (dlgSavePdf) and saves.
    void aSavePdfExecute();

    QPrintPreviewWidget& previewWidget() const { return *m_widget; }

private:
    std::shared_ptr<const PrintedDocument> m_document;
    QPrintPreviewWidget* m_widget;
};
