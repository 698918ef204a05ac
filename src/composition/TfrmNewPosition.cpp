/*
 * A modal picker with two NomenclatureModel lists in a tab widget whose tab bar is hidden.
 * tlNomList shows the latest rows of the shared NomenclatureList sorted by name, and
 * tlNomListFirst shows its cache. pick loads the whole list, refocuses the id picked last, runs
 * the dialog, and returns the focused row on OK. A printable key typed in either list is caught by
 * the event filter and opens a text search. The search pattern goes through LoadNomList and then
 * showRows, which copies the list object's rows and cache into the two models.
 */
#include "composition/TfrmNewPosition.h"

#include "common/ScanListView.h"
#include "common/TFrmSearchText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds one list view over the model. The id column is hidden, the name column takes the spare
// width, and type and brand get fixed widths.
ScanListView* NomenclatureView(NomenclatureModel& model, const QString& name, QWidget* parent)
{
    auto* view = new ScanListView(parent);
    view->setObjectName(name);
    view->setModel(&model);
    view->setColumnHidden(NomenclatureModel::tlNomListID, true);
    view->header()->setSectionResizeMode(NomenclatureModel::tlNomListName, QHeaderView::Stretch);
    view->header()->setStretchLastSection(false);
    view->setColumnWidth(NomenclatureModel::tlNomListType, 140);
    view->setColumnWidth(NomenclatureModel::tlNomListBrend, 110);
    return view;
}

// The keys that move in the list or belong to the window, rather than start a search.
bool StartsSearch(const QKeyEvent& key)
{
    // Any Shift, Ctrl or Alt combination stays with the list or the window.
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Help:
    case Qt::Key_F1:
    case Qt::Key_NumLock:
    // Enter is the window's: its default button closes it with OK.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    default:
        // Every other key starts a search except F3 through F12. For example, a letter key or F2
        // opens the search window, while F5 does not.
        return !(key.key() >= Qt::Key_F3 && key.key() <= Qt::Key_F12);
    }
}

} // namespace

TfrmNewPosition::TfrmNewPosition(NomenclatureList& list, QWidget* parent)
    : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmNewPosition"));
    setWindowTitle(QStringLiteral("Введите номенклатурную позицию для штрихкода:"));
    setWindowModality(Qt::ApplicationModal);

    dxPageControl1 = new QTabWidget(this);
    dxPageControl1->setObjectName(QStringLiteral("dxPageControl1"));
    // Without a tab bar the operator cannot switch lists, and only code chooses the current page.
    dxPageControl1->tabBar()->hide();
    tlNomList = NomenclatureView(m_rows, QStringLiteral("tlNomList"), dxPageControl1);
    tlNomList->setSortingEnabled(true);
    tlNomList->header()->setSortIndicator(NomenclatureModel::tlNomListName, Qt::AscendingOrder);
    tlNomListFirst = NomenclatureView(m_cache, QStringLiteral("tlNomListFirst"), dxPageControl1);
    dxPageControl1->addTab(tlNomList, QStringLiteral("dxTabSheet1"));
    dxPageControl1->addTab(tlNomListFirst, QStringLiteral("dxTabSheet2"));
    dxPageControl1->setCurrentIndex(0);
    // Both lists route their key presses through eventFilter, which turns typing into a search.
    for (ScanListView* view : {tlNomList, tlNomListFirst})
        view->installEventFilter(this);

    btnAll = new QPushButton(QStringLiteral("Весь список"), this);
    btnAll->setObjectName(QStringLiteral("btnAll"));
    // Only btnOK may be the default button, so Enter reaches accept rather than reloading the
    // list.
    btnAll->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    // An empty pattern reloads the whole list, which comes from the cache after the first load.
    connect(btnAll, &QPushButton::clicked, this, [this] { LoadNomList(QString()); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAll);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dxPageControl1, 1);
    layout->addLayout(buttons);
    resize(720, 480);
}

void TfrmNewPosition::showRows()
{
    // Copies the rows from the list object. Sorting by name keeps the model order the same as the
    // view's sort indicator.
    m_rows.setRows(m_list.rows());
    m_rows.sort(NomenclatureModel::tlNomListName, Qt::AscendingOrder);
    m_cache.setRows(m_list.cache());
    // Focuses the first row, or no row when the result is empty, so OK then returns nothing.
    tlNomList->focusRow(m_rows.rowCount() > 0 ? 0 : -1);
}

int TfrmNewPosition::LoadNomList(const QString& pattern)
{
    // Also when reading stops half-way: the lists show what was read.
    struct Show
    {
        TfrmNewPosition& picker;
        bool show = true;
        // The destructor also runs when m_list.LoadNomList throws partway through reading, so the
        // rows read so far are shown.
        ~Show()
        {
            if (show)
                picker.showRows();
        }
    } show{*this};
    const int count = m_list.LoadNomList(pattern);
    // A negative count (-100) means the statement failed, so the models keep their old rows.
    show.show = count >= 0;
    return count;
}

std::optional<NomenclatureRow> TfrmNewPosition::pick(const QString& barcode)
{
    setWindowTitle(QStringLiteral("Введите номенклатурную позицию для штрихкода:") + barcode);
    // Every pick starts from the whole list. After the first load this comes from the cache and
    // runs no query.
    LoadNomList(QString());
    // FLastNomId starts at -1, so the first pick focuses row 0 as set by showRows. Later picks
    // move the focus to the last chosen id if that id is still listed.
    if (FLastNomId > 0) {
        if (const int row = m_rows.rowOf(FLastNomId); row >= 0)
            tlNomList->focusRow(row);
    }
    dxPageControl1->setCurrentIndex(0);
    tlNomList->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The focused row can be -1 after a search that returned nothing, and then the result is empty
    // even when the dialog closed with OK.
    const int row = tlNomList->focusedRow();
    if (row < 0)
        return std::nullopt;
    const NomenclatureRow picked = m_rows.row(row);
    // Remembered for the next pick, because the dialog object lives for the whole run.
    FLastNomId = picked.id;
    return picked;
}

bool TfrmNewPosition::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == tlNomList || watched == tlNomListFirst)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (StartsSearch(*key)) {
            tlNomListKeyDown(*key);
            // Returning true consumes the key, so the list does not also move or act on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmNewPosition::tlNomListKeyDown(const QKeyEvent& key)
{
    // A local search dialog: its radio choices are hidden so only the text mode applies.
    TFrmSearchText search(this);
    search.setSearchMode(TFrmSearchText::smText);
    search.rb1->hide();
    search.rb2->hide();
    // The key that opened the window starts its text.
    QCoreApplication::postEvent(
        search.SText, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    // When the search is cancelled, the lists stay as they were.
    if (search.exec() != QDialog::Accepted)
        return;
    // A non-empty pattern always queries the server. An empty one falls back to the whole list.
    LoadNomList(search.pattern());
}
