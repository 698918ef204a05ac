#pragma once

#include <QBitArray>
#include <QFont>
#include <QHeaderView>

// The column header of the main window's lists. Its size hint is kept until something it
// depends on changes: a list asks for it on every layout of its rows (after each row
// added), and QHeaderView drops its own copy whenever a section is resized, so each ask
// would lay every section's text out again. (QHeaderView's copy also outlives a section
// hidden under a stretched last section: the hint is computed here from the sections.)
class ScanListHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ScanListHeader(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    bool event(QEvent* event) override;

private:
    // What the hint depends on besides the model's header data.
    struct Shape
    {
        QFont font;
        const QStyle* style = nullptr;
        int count = -1;
        QBitArray hidden;
        bool sortIndicatorShown = false;
        int sortSection = -1;
        Qt::SortOrder sortOrder = Qt::AscendingOrder;
        Qt::Alignment alignment;
        QSize iconSize;

        friend bool operator==(const Shape&, const Shape&) = default;
    };
    Shape shape() const;
    QSize computedSizeHint() const;
    void forgetSizeHint() { m_sizeHint = QSize(); }

    mutable QSize m_sizeHint;
    mutable Shape m_shape;
    QList<QMetaObject::Connection> m_modelConnections;
};
