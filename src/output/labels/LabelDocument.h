#pragma once

#include "output/labels/LabelDesign.h"
#include "output/labels/PrintedDocument.h"

#include <QList>

// The labels of an order, prepared: each row's label made from a fresh copy of the
// template's objects by the design's rules, two (or as many as fit) to a page. No rows
// give one page without labels.
class LabelDocument : public PrintedDocument
{
public:
    LabelDocument(const LabelDesign& design, const QList<LabelRow>& rows);

    const LabelTemplate& layout() const { return m_layout; }
    const QList<LabelBand>& labels() const { return m_labels; }

    int pageCount() const override;
    void paintPage(QPainter& painter, int page, double pxPerMm) const override;

private:
    void paintLabel(QPainter& painter, const LabelBand& band, double topMm, double pxPerMm) const;

    LabelTemplate m_layout;
    QList<LabelBand> m_labels;
};
