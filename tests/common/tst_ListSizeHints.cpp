/*
 * Checks that ScanListView's kept cell and header sizes stay equal to what a delegate or header
 * that keeps nothing computes. init builds a fresh 3x3 model and a shown view for each test. Each
 * data row supplies a change as a std::function. The test first checks that the change alters the
 * plain computation, then compares the view's answer with it. cellOption and plainHeaderHeight
 * build the reference values.
 */
#include "common/GridItemDelegate.h"
#include "common/ScanListView.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTest>

#include <functional>

using CellChange = std::function<void(QStandardItem&)>;
using ListChange = std::function<void(ScanListView&, QStandardItemModel&)>;
// Declaring the std::function types as metatypes lets QTest carry the changes as column data.
Q_DECLARE_METATYPE(CellChange)
Q_DECLARE_METATYPE(ListChange)

// The list keeps the sizes of its cells and of its header between layouts: each kept size
// must still follow every change that alters what the plain computation gives.
class TestListSizeHints : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_model = std::make_unique<QStandardItemModel>(3, 3);
        m_model->setHorizontalHeaderLabels({"Штрих-код", "Номенклатура", "Тип"});
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                m_model->setItem(row, column,
                                 new QStandardItem(QString("r%1c%2").arg(row).arg(column)));
        }
        m_view = std::make_unique<ScanListView>();
        m_view->setModel(m_model.get());
        m_view->resize(500, 300);
        m_view->show();
        // Waiting until the window is exposed makes the visual rects and header sizes come from a
        // real layout.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup()
    {
        // The view is destroyed first, since it still refers to the model.
        m_view.reset();
        m_model.reset();
    }

    // After each change the list's delegate answers what a delegate that keeps nothing
    // answers for the same cell; the change is checked to alter that answer.
    void cellSizeFollowsWhatDecidesIt_data()
    {
        using Change = CellChange;
        QTest::addColumn<Change>("change");
        QTest::newRow("text") << Change([](QStandardItem& item) {
            item.setText("a much longer text than before in this cell");
        });
        QTest::newRow("lines") << Change(
            [](QStandardItem& item) { item.setText("one\ntwo\nthree"); });
        QTest::newRow("font") << Change([](QStandardItem& item) {
            QFont font = item.font();
            font.setPointSize(font.pointSize() * 3);
            item.setFont(font);
        });
        QTest::newRow("decoration") << Change([](QStandardItem& item) {
            QPixmap picture(40, 40);
            picture.fill(Qt::red);
            item.setIcon(QIcon(picture));
        });
        QTest::newRow("check box") << Change([](QStandardItem& item) {
            item.setCheckable(true);
            item.setCheckState(Qt::Checked);
        });
    }
    void cellSizeFollowsWhatDecidesIt()
    {
        QFETCH(CellChange, change);
        const QModelIndex cell = m_model->index(0, 1);
        const QStyleOptionViewItem option = cellOption(cell);
        const QSize before = m_view->itemDelegate()->sizeHint(option, cell);
        // Before any change, the kept size must already equal the plain one.
        QCOMPARE(before, m_plain.sizeHint(option, cell));

        change(*m_model->itemFromIndex(cell));
        const QSize plain = m_plain.sizeHint(option, cell);
        // A change that left the plain size as it was would prove nothing, so it must alter it.
        QVERIFY(plain != before);
        QCOMPARE(m_view->itemDelegate()->sizeHint(option, cell), plain);
        // Kept or not, the same answer the next time.
        QCOMPARE(m_view->itemDelegate()->sizeHint(option, cell), plain);
    }

    void rowHeightFollowsTheListsFont()
    {
        const int before = m_view->visualRect(m_model->index(0, 0)).height();
        QFont font = m_view->font();
        font.setPointSize(font.pointSize() * 3);
        m_view->setFont(font);
        // QTRY_VERIFY keeps polling, since the row height grows only once the view lays itself out
        // again.
        QTRY_VERIFY(m_view->visualRect(m_model->index(0, 0)).height() > before);
    }

    // The header's height after each change is that of a header that keeps nothing.
    void headerSizeFollowsWhatDecidesIt_data()
    {
        using Change = ListChange;
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("taller");
        QTest::newRow("header text") << Change([](ScanListView&, QStandardItemModel& model) {
            model.setHeaderData(1, Qt::Horizontal, "Номенклатура\nпозиции\nзаказа");
        }) << true;
        QTest::newRow("header font") << Change([](ScanListView& view, QStandardItemModel&) {
            QFont font = view.header()->font();
            font.setPointSize(font.pointSize() * 3);
            view.header()->setFont(font);
        }) << true;
        QTest::newRow("font of one section")
            << Change([](ScanListView&, QStandardItemModel& model) {
                   QFont font = QApplication::font();
                   font.setPointSize(font.pointSize() * 3);
                   model.setHeaderData(2, Qt::Horizontal, font, Qt::FontRole);
               })
            << true;
        QTest::newRow("section added") << Change([](ScanListView&, QStandardItemModel& model) {
            model.insertColumn(3);
            model.setHeaderData(3, Qt::Horizontal, "Примечание\nк\nпозиции");
        }) << true;
        // Hiding section 0 lowers the header only because the test first gives that section a
        // two-line title.
        QTest::newRow("tall section hidden") << Change([](ScanListView& view, QStandardItemModel&) {
            view.header()->setSectionHidden(0, true);
        }) << false;
        QTest::newRow("another model") << Change([](ScanListView& view, QStandardItemModel&) {
            // The view is the other model's parent, so the model is freed with the view in
            // cleanup.
            auto* other = new QStandardItemModel(1, 2, &view);
            other->setHorizontalHeaderLabels({"Один", "Два\nстроки"});
            view.setModel(other);
        }) << true;
        QTest::newRow("model reset") << Change([](ScanListView&, QStandardItemModel& model) {
            // clear drops all rows, columns and header data, and the new two-line label makes the
            // header taller than before.
            model.clear();
            model.setHorizontalHeaderLabels({"Штрих-код", "Номенклатура\nпозиции"});
        }) << true;
    }
    void headerSizeFollowsWhatDecidesIt()
    {
        QFETCH(ListChange, change);
        QFETCH(bool, taller);
        if (!taller) // something to lose first
            m_model->setHeaderData(0, Qt::Horizontal, "Штрих-код\nпозиции");
        QHeaderView& header = *m_view->header();
        const int before = header.sizeHint().height();
        // The kept header hint must match the plain header before the change as well.
        QCOMPARE(before, plainHeaderHeight());

        change(*m_view, *m_model);
        const int after = plainHeaderHeight();
        QVERIFY2(taller ? after > before : after < before,
                 qPrintable(QString("%1 -> %2").arg(before).arg(after)));
        QCOMPARE(m_view->header()->sizeHint().height(), after);
        // The size hint must be right at once, while the header widget's actual height may follow
        // only after a layout, so the test waits for it.
        QTRY_COMPARE(m_view->header()->height(), after);
    }

private:
    QStyleOptionViewItem cellOption(const QModelIndex& cell) const
    {
        QStyleOptionViewItem option;
        option.initFrom(m_view.get());
        option.widget = m_view.get();
        option.rect = m_view->visualRect(cell);
        // The same option goes to both the view's delegate and m_plain, so any difference between
        // their answers comes from kept state alone.
        option.decorationSize = QSize(32, 32);
        return option;
    }
    // The height a new header of the same settings computes for the view's model.
    int plainHeaderHeight() const
    {
        // Built anew on each call, this header keeps no sizes; it copies the view header's font,
        // model and hidden sections.
        QHeaderView plain(Qt::Horizontal);
        plain.setFont(m_view->header()->font());
        plain.setModel(m_view->model());
        // Hidden sections are copied because they don't count toward the height.
        for (int section = 0; section < plain.count(); ++section)
            plain.setSectionHidden(section, m_view->header()->isSectionHidden(section));
        return plain.sizeHint().height();
    }

    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<ScanListView> m_view;
    // A delegate that keeps nothing, used as the reference for cell size hints.
    QStyledItemDelegate m_plain;
};

SCAN_TEST_CLASS(TestListSizeHints)
#include "tst_ListSizeHints.moc"
