/*
 * Builds the item editor's widgets on a dialog and keeps pointers to the controls in the struct's
 * public fields. The constructor puts a vertical layout on the window and appends a title bar with
 * a panel for identification, then service, then history, and finally the button bar. Each section
 * method creates its own panel parented to the widget it is given, fills the fields it owns and
 * returns the panel; the service panel also nests the questionnaire. Controls get object names
 * equal to their field names, and radio items get their group's prefix followed by their index.
 */
#include "composition/item/PositionControls.h"

#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "composition/item/HistoryModel.h"
#include "composition/item/PickEdit.h"
#include "composition/item/PositionState.h"
#include "composition/item/ScanMemo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QLineEdit* NamedEdit(const char* name, bool readOnly, QWidget* parent)
{
    // Parented widgets are deleted by Qt together with their parent, so none of these controls
    // needs deleting by hand.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QCheckBox* NamedCheck(const char* name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* NamedButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Enter has no meaning in this window outside the scan memo.
    button->setAutoDefault(false);
    return button;
}

// A group box of radio items named prefix0, prefix1, ...
QButtonGroup* RadioItems(QGroupBox* box, const QString& prefix, const QStringList& captions,
                         QBoxLayout* layout)
{
    // The group is parented to the box, and each button's id is its index in captions. So
    // checkedId() gives the item number, or -1 while none is checked.
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), box);
        item->setObjectName(prefix + QString::number(i));
        group->addButton(item, i);
        // The caller passes a layout already owned by the box. addWidget only places the button
        // inside it.
        layout->addWidget(item);
    }
    return group;
}

QVBoxLayout* Panel(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    // With zero margins, the window layout's 4-pixel margins are the only border around each
    // section.
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

PositionControls::PositionControls(QDialog* window, QAbstractItemModel* history)
{
    // Creating the layout with the window as parent installs it as the dialog's layout.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(new TitleBar(QStringLiteral(" Идентификатор"), window));
    layout->addWidget(identification(window));
    layout->addWidget(new TitleBar(QStringLiteral(" Услуга"), window));
    layout->addWidget(service(window));
    layout->addWidget(new TitleBar(QStringLiteral("  История"), window));
    // this-> is required because the parameter named history hides the member function. Stretch 1
    // gives the list all spare height of the window.
    layout->addWidget(this->history(window, history), 1);
    layout->addWidget(buttons(window));
}

QWidget* PositionControls::identification(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    // Only the barcode accepts typing; product, client and brand are read-only displays.
    eBarCode = NamedEdit("eBarCode", false, panel);
    eNom = NamedEdit("eNom", true, panel);
    eClient = NamedEdit("eClient", true, panel);
    eBrend = NamedEdit("eBrend", true, panel);
    memScan = new ScanMemo(QStringLiteral("Ожидание сканирования..."), panel);
    memScan->setObjectName(QStringLiteral("memScan"));
    memScan->setFixedSize(180, 52);
    cxButton3 = NamedButton("cxButton3", QStringLiteral("Вкл"), panel);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Штрих-код"), panel), 0, 0);
    grid->addWidget(eBarCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Товар"), panel), 0, 2);
    grid->addWidget(eNom, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Клиент"), panel), 1, 0);
    grid->addWidget(eClient, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Бренд"), panel), 1, 2);
    grid->addWidget(eBrend, 1, 3);
    // Extra width goes to the edit columns 1 and 3 in a 2:3 ratio, while the label columns 0 and 2
    // keep their hint size.
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid, 1);
    layout->addWidget(memScan);
    // The button sits at the top of its column instead of being centred on the memo's height.
    layout->addWidget(cxButton3, 0, Qt::AlignTop);
    return panel;
}

QWidget* PositionControls::service(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    rgServicesBox = new QGroupBox(QStringLiteral("Тип услуг"), panel);
    // The group box shares the prefix rgServices with its items; the QButtonGroup itself has no
    // object name.
    rgServicesBox->setObjectName(QStringLiteral("rgServices"));
    QStringList services;
    // Captions follow Services() in order, so radio id i stands for Services().at(i), not for its
    // server code.
    for (const ServiceKind& kind : PositionState::Services())
        services << kind.caption;
    rgServices = RadioItems(rgServicesBox, QStringLiteral("rgServices"), services,
                            new QVBoxLayout(rgServicesBox));
    // Only the button group is kept in a field; the rejection box itself is reachable by its
    // object name alone.
    auto* otklBox = new QGroupBox(QStringLiteral("-"), panel);
    otklBox->setObjectName(QStringLiteral("rgOtkl"));
    // Three captions give ids 0 to 2, the same numbers as PositionState's NotRejected, Returned
    // and Rejected.
    rgOtkl = RadioItems(otklBox, QStringLiteral("rgOtkl"), PositionState::Rejections(),
                        new QHBoxLayout(otklBox));
    auto* kinds = new QVBoxLayout;
    kinds->addWidget(rgServicesBox);
    kinds->addWidget(otklBox);

    cbREclam = NamedCheck("cbREclam", QStringLiteral("Рекламация"), panel);
    gbReason = new QGroupBox(QStringLiteral("Значения при рекламации"), panel);
    gbReason->setObjectName(QStringLiteral("gbReason"));
    // The check and both lists are children of gbReason, so hiding or disabling the group covers
    // all three.
    cbRPred = NamedCheck("cbRPred", QStringLiteral("Предьявление рекламации"), gbReason);
    peResponse = new PickEdit(gbReason);
    peResponse->setObjectName(QStringLiteral("peResponse"));
    peReason = new PickEdit(gbReason);
    peReason->setObjectName(QStringLiteral("peReason"));
    auto* reason = new QFormLayout(gbReason);
    // The vocabularies' texts are long: the lists take the group's width.
    reason->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    reason->addRow(cbRPred);
    reason->addRow(QStringLiteral("Виновник"), peResponse);
    reason->addRow(QStringLiteral("Причина"), peReason);
    auto* reclamation = new QVBoxLayout;
    reclamation->addWidget(cbREclam);
    reclamation->addWidget(gbReason);
    reclamation->addStretch();

    cbchip = NamedCheck("cbchip", QStringLiteral("Замена ЧИП"), panel);
    cbbox = NamedCheck("cbbox", QStringLiteral("Замена корпуса"), panel);
    ceCost = NamedEdit("ceCost", false, panel);
    cePrice = NamedEdit("cePrice", false, panel);
    for (QLineEdit* money : {ceCost, cePrice}) {
        // Each edit owns its own validator. With no range given, it only keeps the text in a
        // number form.
        money->setValidator(new QDoubleValidator(money));
        money->setAlignment(Qt::AlignRight);
    }
    auto* replacement = new QFormLayout;
    replacement->addRow(cbchip);
    replacement->addRow(cbbox);
    replacement->addRow(QStringLiteral("Стомость клиенту"), ceCost);
    replacement->addRow(QStringLiteral("Стомость по прайсу"), cePrice);

    auto* columns = new QHBoxLayout;
    columns->addLayout(kinds);
    // Stretch 1 gives the reclamation column the extra width; the other two columns keep their
    // natural width.
    columns->addLayout(reclamation, 1);
    columns->addLayout(replacement);

    mNotes = new QPlainTextEdit(panel);
    mNotes->setObjectName(QStringLiteral("mNotes"));
    eNotesAuto = new QPlainTextEdit(panel);
    eNotesAuto->setObjectName(QStringLiteral("eNotesAuto"));
    eNotesAuto->setReadOnly(true);
    QPalette highlighted = eNotesAuto->palette();
    // The read-only automatic note gets a pale yellow base to set it apart from the editable note
    // above it.
    highlighted.setColor(QPalette::Base, QColor(255, 255, 200));
    eNotesAuto->setPalette(highlighted);
    for (QPlainTextEdit* memo : {mNotes, eNotesAuto}) {
        memo->setTabChangesFocus(true);
        // The height is one line's spacing plus 12 pixels and there is no scroll bar, so each memo
        // shows a single line. Tab moves the focus instead of inserting a tab.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() + 12);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QVBoxLayout* layout = Panel(panel);
    layout->addLayout(columns);
    layout->addWidget(mNotes);
    layout->addWidget(eNotesAuto);
    // The questionnaire is nested at the bottom of the service panel rather than added to the
    // window layout.
    layout->addWidget(questionnaire(panel));
    return panel;
}

QWidget* PositionControls::questionnaire(QWidget* parent)
{
    auto* anketa = new QGroupBox(QStringLiteral("Анкета"), parent);
    anketa->setObjectName(QStringLiteral("gbAnketa"));
    peConcurent = new PickEdit(anketa);
    peConcurent->setObjectName(QStringLiteral("peConcurent"));
    cbFull = NamedCheck("cbFull", QStringLiteral("Полный, плохой"), anketa);
    cbWorkAfter = NamedCheck("cbWorkAfter", QStringLiteral("Заправлялся после нас"), anketa);
    cbWorkBefore = NamedCheck("cbWorkBefore", QStringLiteral("Заправлялся до нас"), anketa);
    // The check is hidden from the start but still created, laid out and stored, so cbWorkBefore
    // is never null.
    cbWorkBefore->hide();
    auto* layout = new QHBoxLayout(anketa);
    layout->addWidget(new QLabel(QStringLiteral("Конкурент"), anketa));
    layout->addWidget(peConcurent, 1);
    layout->addWidget(cbFull);
    layout->addWidget(cbWorkAfter);
    layout->addWidget(cbWorkBefore);
    return anketa;
}

QWidget* PositionControls::history(QWidget* parent, QAbstractItemModel* model)
{
    tlHistory = new ScanListView(parent);
    tlHistory->setObjectName(QStringLiteral("tlHistory"));
    // The view uses the caller's model and does not take ownership of it.
    tlHistory->setModel(model);
    // The reclamation column stays in the model but is not shown.
    tlHistory->setColumnHidden(HistoryModel::tlHistoryReclam, true);
    // Sorted on a header click only: the rows come in the server's order.
    tlHistory->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the indicator's section, which is why the indicator is
    // cleared first.
    tlHistory->setSortingEnabled(true);
    // Edits in place stay in the list.
    tlHistory->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    // These widths are in pixels; the remaining columns keep the header's default width.
    tlHistory->setColumnWidth(HistoryModel::tlHistoryDate, 115);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryManager, 180);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryUsl, 230);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryTech, 180);
    return tlHistory;
}

QWidget* PositionControls::buttons(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    // Both buttons are made non-default by NamedButton, so Enter does not press OK.
    bOk = NamedButton("bOk", QStringLiteral("ОК"), bar);
    bCancel = NamedButton("bCancel", QStringLiteral("Отмена"), bar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes both buttons to the right edge.
    layout->addStretch();
    layout->addWidget(bOk);
    layout->addWidget(bCancel);
    return bar;
}
