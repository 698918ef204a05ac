/*
 * Builds the self-deleting, non-modal preview dialog around a shared PrintedDocument. The dialog's
 * paintRequested signal paints that document through PrintPages onto whatever printer the dialog
 * passes in, and setDocument swaps the document and asks for a repaint. The constructor finds the
 * dialog's own preview widget and toolbar with findChild, and showActualSize steers that widget to
 * 100 % from the first page. The added toolbar action writes the same document to PDF through a
 * QPdfWriter with the same page layout.
 */
#include "output/labels/DocumentPreview.h"

#include "common/MessageBoxes.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>

DocumentPreview::DocumentPreview(const QString& title, QWidget* parent)
    : QPrintPreviewDialog(parent), m_widget(findChild<QPrintPreviewWidget*>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(title);
    // In full-page mode, painted coordinates start at the paper's corner rather than inside the
    // printer's margins.
    printer()->setFullPage(true);
    printer()->setPageLayout(PrintedDocument::pageLayout());
    printer()->setDocName(title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // Before the first setDocument there is no document, and the preview shows nothing.
        if (m_document)
            PrintPages(*m_document, *target);
    });

    auto* aSavePdf = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 QStringLiteral("Сохранить в PDF..."), this);
    aSavePdf->setObjectName(QStringLiteral("aSavePdf"));
    connect(aSavePdf, &QAction::triggered, this, &DocumentPreview::aSavePdfExecute);
    if (auto* toolBar = findChild<QToolBar*>())
        toolBar->addAction(aSavePdf);
}

void DocumentPreview::setDocument(std::shared_ptr<const PrintedDocument> document)
{
    m_document = std::move(document);
    // updatePreview emits paintRequested again, so the new pages are painted through the lambda
    // above.
    m_widget->updatePreview();
}

void DocumentPreview::showActualSize()
{
    // Only the first showing sizes the window; a preview already on screen keeps the size the
    // operator gave it.
    if (!isVisible()) {
        // Room for a page's width at its real size, within the screen.
        QSize size(900, 960);
        if (const QScreen* screen = this->screen())
            size = size.boundedTo(screen->availableSize() * 0.9);
        resize(size);
    }
    show();
    // The dialog's own zoom box, so that its fit buttons and its text agree with the page.
    if (auto* zoom = findChild<QComboBox*>()) {
        const int actual = zoom->findText(QStringLiteral("100%"));
        // findText gives -1 when the box has no "100%" entry, and the index is then left alone.
        if (actual >= 0 && actual != zoom->currentIndex())
            zoom->setCurrentIndex(actual);
    }
    // The widget's zoom is also set directly, so the pages show at 100 % even when the box lacks
    // that entry.
    m_widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_widget->setZoomFactor(1.0);
    // From the top of the first page.
    if (auto* view = m_widget->findChild<QAbstractScrollArea*>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    m_widget->setCurrentPage(1);
    // These calls bring an already open preview to the front when it is shown again.
    raise();
    activateWindow();
}

bool DocumentPreview::saveAsPdf(const QString& fileName) const
{
    // Without a document, no file is written and the caller gets false.
    if (!m_document)
        return false;
    QPdfWriter writer(fileName);
    writer.setPageLayout(PrintedDocument::pageLayout());
    writer.setTitle(windowTitle());
    writer.setCreator(QStringLiteral("Scan"));
    return PrintPages(*m_document, writer);
}

void DocumentPreview::aSavePdfExecute()
{
    QFileDialog dialog(this, QStringLiteral("Сохранить в PDF"), QDir::homePath(),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgSavePdf"));
    // The platform's own dialog speaks the desktop's language, ours the program's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled dialog, or one that returns no file, saves nothing and shows no message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!saveAsPdf(fileName))
        ShowError(QStringLiteral("Не удалось сохранить файл ") +
                  QDir::toNativeSeparators(fileName));
}
