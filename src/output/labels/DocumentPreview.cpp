#include "output/labels/DocumentPreview.h"

#include "common/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

DocumentPreview::DocumentPreview(const QString& title, QWidget* parent)
    : QPrintPreviewDialog(parent), m_widget(findChild<QPrintPreviewWidget*>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(title);
    printer()->setFullPage(true);
    printer()->setPageLayout(PrintedDocument::pageLayout());
    printer()->setDocName(title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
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
    m_widget->updatePreview();
}

void DocumentPreview::showActualSize()
{
    show();
    m_widget->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_widget->setZoomFactor(1.0);
    raise();
    activateWindow();
}

bool DocumentPreview::saveAsPdf(const QString& fileName) const
{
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
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!saveAsPdf(fileName))
        ShowError(QStringLiteral("Не удалось сохранить файл ") +
                  QDir::toNativeSeparators(fileName));
}
