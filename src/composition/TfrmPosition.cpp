/*
 * Edits one item of an order: its identification fields, service kind, rejection, reclamation,
 * part replacement, prices, notes, questionnaire and service history. The checkbox and radio state
 * lives in m_state. Control signals call its setters, and its changed signal runs syncControls,
 * which writes every control back with signals blocked so no setter runs twice. applyParams loads
 * an ItemParams into the controls and state, and collectParams builds one back. Barcodes read in
 * the scan memo act as commands. Every way of closing passes through FormCloseQuery, which holds
 * an accepted item until both reclamation fields are chosen.
 */
#include "composition/TfrmPosition.h"

#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/TitleBar.h"
#include "common/WorkMode.h"
#include "composition/PickEdit.h"
#include "composition/ScanMemo.h"
#include "composition/TFrmChangeBarCode.h"
#include "log/StatementFailure.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// History query with a single integer variable ZAK_ID, bound from FZakazId in LoadHistory.
const db::Statement QGetHistoryText{
    QStringLiteral("QGetHistory"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_ORDER_USL_LIST(:ZAK_ID) AS\n"
                   "                  T_SCAN_ORDER_USL_LIST)) \n"),
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_ORDER_USL_LIST(:ZAK_ID)"),
    {{QStringLiteral("ZAK_ID"), db::DataType::Integer}}};

// The editor's command barcodes that choose an item of a radio group.
struct ItemCode
{
    const char* code;
    int item;
};
// Each item is the button id in rgServices, which RadioItems numbers by caption order.
constexpr ItemCode ServiceCodes[] = {
    {"8000000000019", 0}, {"8000000000026", 1}, {"8000000000033", 2}, {"8000000000040", 3}};
// Each item is the value passed to setRejection, the same path the rgOtkl radio toggles use.
constexpr ItemCode RejectionCodes[] = {{"8000000000156", PositionState::Rejected},
                                       {"8000000000163", PositionState::Returned}};
const QString ChipCode = QStringLiteral("8000000000057");
const QString BoxCode = QStringLiteral("8000000000071");
const QString OkCode = QStringLiteral("8000000000101");
const QString CancelCode = QStringLiteral("8000000000118");

QString MoneyText(std::optional<double> value)
{
    // Two decimals with no grouping. For example, 12.5 gives "12.50" and an absent value gives an
    // empty field.
    return value ? QString::number(*value, 'f', 2) : QString();
}

QLineEdit* NamedEdit(const char* name, bool readOnly, QWidget* parent)
{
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

// A group box of radio items named prefix0, prefix1, ...; the group allows no item.
QButtonGroup* RadioItems(QGroupBox* box, const QString& prefix, const QStringList& captions,
                         QBoxLayout* layout)
{
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), box);
        item->setObjectName(prefix + QString::number(i));
        group->addButton(item, i);
        layout->addWidget(item);
    }
    return group;
}

// Shows the item (none for -1) without running the reactions again.
void ShowItem(QButtonGroup* group, int item)
{
    // Exclusivity is switched off around each setChecked, because an exclusive group will not
    // uncheck its checked button. With item -1 every button ends up unchecked. The blockers keep
    // idToggled and toggled silent, so the state is not set again from its own display.
    const QSignalBlocker blockGroup(group);
    for (QAbstractButton* button : group->buttons()) {
        const QSignalBlocker blockButton(button);
        group->setExclusive(false);
        button->setChecked(group->id(button) == item);
        group->setExclusive(true);
    }
}

void ShowChecked(QCheckBox* box, bool checked, bool enabled = true)
{
    // Writes the state's value with toggled blocked, so showing a value never feeds back into
    // m_state.
    const QSignalBlocker block(box);
    box->setChecked(checked);
    box->setEnabled(enabled);
}

} // namespace

TfrmPosition::TfrmPosition(db::Session& session, const LogonLists& lists, QWidget* parent)
    : QDialog(parent), m_lists(lists), QGetHistory(session, QGetHistoryText)
{
    setObjectName(QStringLiteral("frmPosition"));
    setWindowTitle(QStringLiteral("Услуга ЗР"));

    auto* identification = new QWidget(this);
    buildIdentification(identification);
    auto* service = new QWidget(this);
    buildService(service);

    tlHistory = new ScanListView(this);
    tlHistory->setObjectName(QStringLiteral("tlHistory"));
    tlHistory->setModel(&m_history);
    tlHistory->setColumnHidden(HistoryModel::tlHistoryReclam, true);
    tlHistory->setSortingEnabled(true);
    tlHistory->header()->setSortIndicatorShown(false);
    tlHistory->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryDate, 115);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryManager, 160);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryUsl, 170);
    tlHistory->setColumnWidth(HistoryModel::tlHistoryTech, 160);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(new TitleBar(QStringLiteral(" Идентификатор"), this));
    layout->addWidget(identification);
    layout->addWidget(new TitleBar(QStringLiteral(" Услуга"), this));
    layout->addWidget(service);
    layout->addWidget(new TitleBar(QStringLiteral("  История"), this));
    layout->addWidget(tlHistory, 1);
    layout->addWidget(buildButtons());

    connectControls();
    // Connections need the widgets built above. The first sync then shows m_state's initial values
    // before any parameters are applied.
    syncControls();
    resize(820, 720);
    // Centers the dialog on the primary screen. Without a screen, the dialog keeps the window
    // system's placement.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The scan memo takes focus so that scanner input, which arrives as keys followed by Enter,
    // lands in ScanMemo's buffer.
    memScan->setFocus();
}

void TfrmPosition::buildIdentification(QWidget* panel)
{
    eBarCode = NamedEdit("eBarCode", false, panel);
    eNom = NamedEdit("eNom", true, panel);
    eClient = NamedEdit("eClient", true, panel);
    eBrend = NamedEdit("eBrend", true, panel);
    memScan = new ScanMemo(QStringLiteral("Ожидание сканирования..."), panel);
    memScan->setObjectName(QStringLiteral("memScan"));
    memScan->setFixedSize(180, 52);
    auto* cxButton3 = NamedButton("cxButton3", QStringLiteral("Вкл"), panel);
    // Lets the operator bring the scan memo back into focus after clicking elsewhere.
    connect(cxButton3, &QPushButton::clicked, this, &TfrmPosition::FormActivate);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Штрих-код"), panel), 0, 0);
    grid->addWidget(eBarCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Товар"), panel), 0, 2);
    grid->addWidget(eNom, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Клиент"), panel), 1, 0);
    grid->addWidget(eClient, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Бренд"), panel), 1, 2);
    grid->addWidget(eBrend, 1, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 3);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid, 1);
    layout->addWidget(memScan);
    layout->addWidget(cxButton3, 0, Qt::AlignTop);
}

void TfrmPosition::buildService(QWidget* panel)
{
    rgServicesBox = new QGroupBox(QStringLiteral("Тип услуг"), panel);
    rgServicesBox->setObjectName(QStringLiteral("rgServices"));
    QStringList services;
    // The order of PositionState::Services() fixes the radio ids that setServices receives.
    for (const ServiceKind& kind : PositionState::Services())
        services << kind.caption;
    rgServices = RadioItems(rgServicesBox, QStringLiteral("rgServices"), services,
                            new QVBoxLayout(rgServicesBox));
    auto* otklBox = new QGroupBox(QStringLiteral("-"), panel);
    otklBox->setObjectName(QStringLiteral("rgOtkl"));
    rgOtkl = RadioItems(otklBox, QStringLiteral("rgOtkl"), PositionState::Rejections(),
                        new QHBoxLayout(otklBox));
    auto* kinds = new QVBoxLayout;
    kinds->addWidget(rgServicesBox);
    kinds->addWidget(otklBox);

    cbREclam = NamedCheck("cbREclam", QStringLiteral("Рекламация"), panel);
    gbReason = new QGroupBox(QStringLiteral("Значения при рекламации"), panel);
    gbReason->setObjectName(QStringLiteral("gbReason"));
    cbRPred = NamedCheck("cbRPred", QStringLiteral("Предьявление рекламации"), gbReason);
    peResponse = new PickEdit(gbReason);
    peResponse->setObjectName(QStringLiteral("peResponse"));
    peReason = new PickEdit(gbReason);
    peReason->setObjectName(QStringLiteral("peReason"));
    auto* reason = new QFormLayout(gbReason);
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
        // The validator keeps non-numeric text out. An empty field is still allowed.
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
    columns->addLayout(reclamation, 1);
    columns->addLayout(replacement);

    mNotes = new QPlainTextEdit(panel);
    mNotes->setObjectName(QStringLiteral("mNotes"));
    mNotes->setTabChangesFocus(true);
    eNotesAuto = new QPlainTextEdit(panel);
    eNotesAuto->setObjectName(QStringLiteral("eNotesAuto"));
    eNotesAuto->setReadOnly(true);
    eNotesAuto->setTabChangesFocus(true);
    QPalette highlighted = eNotesAuto->palette();
    highlighted.setColor(QPalette::Base, QColor(255, 255, 200));
    eNotesAuto->setPalette(highlighted);
    // The height of one text line plus frame margins. The scroll bars are off, so the longer text
    // in either memo is clipped rather than scrolled.
    const int oneLine = fontMetrics().lineSpacing() + 12;
    for (QPlainTextEdit* memo : {mNotes, eNotesAuto}) {
        memo->setFixedHeight(oneLine);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns);
    layout->addWidget(mNotes);
    layout->addWidget(eNotesAuto);
    layout->addWidget(buildQuestionnaire());
}

QWidget* TfrmPosition::buildQuestionnaire()
{
    auto* anketa = new QGroupBox(QStringLiteral("Анкета"), this);
    anketa->setObjectName(QStringLiteral("gbAnketa"));
    peConcurent = new PickEdit(anketa);
    peConcurent->setObjectName(QStringLiteral("peConcurent"));
    cbFull = NamedCheck("cbFull", QStringLiteral("Полный, плохой"), anketa);
    cbWorkAfter = NamedCheck("cbWorkAfter", QStringLiteral("Заправлялся после нас"), anketa);
    cbWorkBefore = NamedCheck("cbWorkBefore", QStringLiteral("Заправлялся до нас"), anketa);
    // Hidden, but still connected and synced, so workBefore still reaches and leaves the state
    // through applyParams and collectParams.
    cbWorkBefore->hide();
    auto* layout = new QHBoxLayout(anketa);
    layout->addWidget(new QLabel(QStringLiteral("Конкурент"), anketa));
    layout->addWidget(peConcurent, 1);
    layout->addWidget(cbFull);
    layout->addWidget(cbWorkAfter);
    layout->addWidget(cbWorkBefore);
    return anketa;
}

QWidget* TfrmPosition::buildButtons()
{
    auto* bar = new QWidget(this);
    bOk = NamedButton("bOk", QStringLiteral("ОК"), bar);
    bCancel = NamedButton("bCancel", QStringLiteral("Отмена"), bar);
    connect(bOk, &QPushButton::clicked, this, &TfrmPosition::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmPosition::bCancelClick);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(bOk);
    layout->addWidget(bCancel);
    return bar;
}

void TfrmPosition::connectControls()
{
    PositionState* s = &m_state;
    // Only checked toggles are forwarded, because switching an exclusive group emits twice. Going
    // from item 1 to item 2 emits (1,false) then (2,true), and only the setter call with 2 is
    // made.
    const auto onItem = [](QButtonGroup* group, auto setter) {
        connect(group, &QButtonGroup::idToggled, group, [setter](int id, bool checked) {
            if (checked)
                setter(id);
        });
    };
    onItem(rgServices, [s](int id) { s->setServices(id); });
    onItem(rgOtkl, [s](int id) { s->setRejection(id); });
    // Binds a checkbox to a PositionState setter through a member pointer. Using m_state as the
    // context ties the connection's lifetime to the state object.
    const auto onCheck = [this](QCheckBox* box, void (PositionState::*setter)(bool)) {
        connect(box, &QCheckBox::toggled, &m_state,
                [this, setter](bool checked) { (m_state.*setter)(checked); });
    };
    onCheck(cbREclam, &PositionState::setReclamation);
    onCheck(cbRPred, &PositionState::setPreReclamation);
    onCheck(cbchip, &PositionState::setChip);
    onCheck(cbbox, &PositionState::setBox);
    onCheck(cbFull, &PositionState::setFull);
    onCheck(cbWorkBefore, &PositionState::setWorkBefore);
    onCheck(cbWorkAfter, &PositionState::setWorkAfter);
    // The click comes after the change: the reactions have run when the note is rebuilt.
    connect(cbREclam, &QCheckBox::clicked, &m_state, &PositionState::reclamationClicked);
    // Every state change redraws all the controls from m_state. This is what shows the setters'
    // side effects, such as disabling the chip or box checkboxes.
    connect(&m_state, &PositionState::changed, this, &TfrmPosition::syncControls);
    // The state asks for both reclamation pick edits to be emptied, which syncControls alone does
    // not do.
    connect(&m_state, &PositionState::reclamationChoicesCleared, this, [this] {
        peResponse->clearSelection();
        peReason->clearSelection();
    });
    // A complete scanned code arrives from ScanMemo once Enter follows the typed characters.
    connect(memScan, &ScanMemo::codeScanned, this, &TfrmPosition::memScanKeyPress);
}

void TfrmPosition::syncControls()
{
    ShowItem(rgServices, m_state.services());
    rgServicesBox->setEnabled(m_state.servicesEnabled());
    ShowItem(rgOtkl, m_state.rejection());
    ShowChecked(cbREclam, m_state.reclamation());
    ShowChecked(cbRPred, m_state.preReclamation());
    gbReason->setVisible(m_state.reasonShown());
    ShowChecked(cbchip, m_state.chip(), m_state.chipEnabled());
    ShowChecked(cbbox, m_state.box(), m_state.boxEnabled());
    ShowChecked(cbFull, m_state.full());
    ShowChecked(cbWorkBefore, m_state.workBefore());
    ShowChecked(cbWorkAfter, m_state.workAfter());
    // The automatic note is rebuilt from the state on every change and cannot be edited.
    eNotesAuto->setPlainText(m_state.autoNotes());
}

void TfrmPosition::LoadHistory()
{
    // Needs FZakazId set before the call. On failure nothing below runs, so the history and pick
    // lists keep their previous contents.
    const bool executed =
        RunReported(QStringLiteral("Ошибка при получении истории по услуге!"),
                    QStringLiteral("GetNomList : "), [this] {
                        QGetHistory.close();
                        QGetHistory.setVariable(QStringLiteral("ZAK_ID"), FZakazId);
                        QGetHistory.execute();
                    });
    if (!executed)
        return;
    {
        // Runs also when reading stops half-way: the rows read so far stay.
        struct Finish
        {
            TfrmPosition& self;
            ~Finish()
            {
                // Focuses the last history row, or no row (-1) when none were read. The view is
                // then repainted once, and reclamationChanged runs even if reading threw.
                self.tlHistory->focusRow(self.m_history.rowCount() - 1);
                self.tlHistory->setUpdatesEnabled(true);
                self.m_state.reclamationChanged();
            }
        };
        tlHistory->setUpdatesEnabled(false);
        m_history.clear();
        const Finish finish{*this};
        for (; !QGetHistory.eof(); QGetHistory.next()) {
            const db::Field date = QGetHistory.field(QStringLiteral("DATE_OF"));
            // A null DATE_OF becomes an invalid QDateTime and shows empty. The fourth field, the
            // reclamation column hidden in the view, is always empty here.
            m_history.append({date.isNull() ? QDateTime() : date.asDate(),
                              QGetHistory.field(QStringLiteral("MANAGER")).asString(),
                              QGetHistory.field(QStringLiteral("TYPES")).asString(), QString(),
                              QGetHistory.field(QStringLiteral("TECHNIK")).asString(),
                              QGetHistory.field(QStringLiteral("Note")).asString()});
        }
    }
    QGetHistory.close();
    // The pick lists are refilled from the lists loaded at logon. reclamationChanged then runs a
    // second time, after the entries exist.
    fillPickLists();
    m_state.reclamationChanged();
}

void TfrmPosition::fillPickLists()
{
    // Each list is cleared first, so repeated loads never duplicate entries.
    peResponse->clearEntries();
    peResponse->addEntries(m_lists.dResponse);
    peReason->clearEntries();
    peReason->addEntries(m_lists.dReason);
    peConcurent->clearEntries();
    // A leading empty entry with code -1 lets the operator choose no competitor.
    peConcurent->addEntry(QString(), -1);
    peConcurent->addEntries(m_lists.dConcurent);
}

void TfrmPosition::applyParams(const ItemParams& params)
{
    eBarCode->setText(params.barcode);
    eClient->setText(params.client);
    eBrend->setText(params.brend);
    eNom->setText(params.nom);
    // A type of 0 or below leaves the current service choice as it is.
    if (params.type_usl > 0)
        m_state.SetServiceType(params.type_usl);
    m_state.setChip(params.chip == 1);
    m_state.setBox(params.box == 1);
    m_state.setReclamation(params.recl == 1);
    // Any status other than the return and rejection statuses clears the rejection choice.
    if (params.status == StatusReturn)
        m_state.setRejection(PositionState::Returned);
    else if (params.status == StatusRejected)
        m_state.setRejection(PositionState::Rejected);
    else
        m_state.setRejection(PositionState::NotRejected);
    ceCost->setText(MoneyText(params.cost));
    cePrice->setText(MoneyText(params.cost_price));
    mNotes->setPlainText(params.note);
    // is_work_before packs two checkboxes into one value: 0 means neither, 1 means before, 2 means
    // after. For example, 2 clears workBefore and sets workAfter.
    m_state.setPreReclamation(params.pre_reclamation == 1);
    m_state.setFull(params.is_full == 1);
    m_state.setWorkBefore(params.is_work_before == 1);
    m_state.setWorkAfter(params.is_work_before == 2);
    // Selection happens after fillPickLists has supplied the entries that the codes select among.
    peResponse->selectCode(params.responce);
    peReason->selectCode(params.reason);
    peConcurent->selectCode(params.concurent);
}

ItemParams TfrmPosition::collectParams(const QString& status) const
{
    ItemParams params;
    params.id_zakaz = FZakazId;
    params.barcode = eBarCode->text();
    params.type_usl = m_state.serviceType();
    params.chip = m_state.chip() ? 1 : 0;
    params.box = m_state.box() ? 1 : 0;
    params.recl = m_state.reclamation() ? 1 : 0;
    params.pre_reclamation = m_state.preReclamation() ? 1 : 0;
    params.is_full = m_state.full() ? 1 : 0;
    // The inverse of applyParams. When both boxes are checked, after wins and gives 2.
    params.is_work_before = m_state.workAfter() ? 2 : m_state.workBefore() ? 1 : 0;
    params.status = status;
    // A return or rejection chosen in the editor overrides the status passed in by the caller.
    if (m_state.rejection() == PositionState::Returned)
        params.status = StatusReturn;
    else if (m_state.rejection() == PositionState::Rejected)
        params.status = StatusRejected;
    params.responce = peResponse->selectedCode();
    params.reason = peReason->selectedCode();
    params.concurent = peConcurent->selectedCode();
    params.note = mNotes->toPlainText();
    return params;
}

QString TfrmPosition::barCode() const
{
    return eBarCode->text();
}

void TfrmPosition::RunCommandCode(const QString& code)
{
    // The first match wins: service codes, then rejection codes, then the single command codes.
    for (const ItemCode& service : ServiceCodes) {
        if (code == QLatin1String(service.code)) {
            m_state.setServices(service.item);
            return;
        }
    }
    for (const ItemCode& rejection : RejectionCodes) {
        if (code == QLatin1String(rejection.code)) {
            m_state.setRejection(rejection.item);
            return;
        }
    }
    // The chip and box codes toggle the current value, so scanning the same code twice restores
    // it.
    if (code == ChipCode)
        m_state.setChip(!m_state.chip());
    else if (code == BoxCode)
        m_state.setBox(!m_state.box());
    else if (code == OkCode)
        bOk->click();
    else if (code == CancelCode)
        bCancel->click();
    else
        ShowWarning(QStringLiteral("Неверный кода для выбора: ") + code);
}

void TfrmPosition::memScanKeyPress(const QString& code)
{
    // Only codes starting with '8' are treated as editor commands. Anything else, such as an item
    // barcode, only shows a message asking the operator to scan again.
    if (code.startsWith(u'8'))
        RunCommandCode(code);
    else
        ShowPlain(QStringLiteral("Неверный код: ") + code + QStringLiteral(" Повторите..."));
}

void TfrmPosition::FormActivate()
{
    memScan->show();
    memScan->setFocus();
}

bool TfrmPosition::event(QEvent* event)
{
    // Each activation of the window hands focus back to the scan memo before normal handling.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TfrmPosition::keyPressEvent(QKeyEvent* event)
{
    // Neither Enter nor Esc closes the window: it has no default and no cancel button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting Esc and Enter stops QDialog from rejecting or accepting the window on them.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmPosition::bOkClick()
{
    // Replacing the box while in processing mode requires a new barcode. Cancelling that window
    // returns without calling done.
    if (m_state.box() && FWorkMode == wmProcessing) {
        TFrmChangeBarCode change(this);
        if (change.exec() != QDialog::Accepted)
            return; // the editor stays open
        // The new barcode replaces the field, so barCode() and collectParams return it.
        eBarCode->setText(change.barCode());
    }
    done(QDialog::Accepted);
}

void TfrmPosition::bCancelClick()
{
    // Set before done, so FormCloseQuery lets a cancel through without the reclamation check.
    FCancelled = true;
    done(QDialog::Rejected);
}

bool TfrmPosition::FormCloseQuery()
{
    // The reclamation check applies only when the item is being closed as accepted and was not
    // cancelled.
    if (FCancelled || FStatus != StatusAccepted)
        return true;
    // With reclamation set, both the culprit and the reason must have a selected code that tests
    // true. Otherwise the error is shown and the window stays open.
    if (!m_state.reclamation() || (peResponse->selectedCode() && peReason->selectedCode()))
        return true;
    ShowError(QStringLiteral("Введите все поля для рекламации!"));
    return false;
}

void TfrmPosition::done(int result)
{
    // Each done call, whether from bOk, bCancel or a command code, is held here until
    // FormCloseQuery allows it.
    if (FormCloseQuery())
        QDialog::done(result);
}

void TfrmPosition::closeEvent(QCloseEvent* event)
{
    // The window's close button: closing is checked as for the buttons, once.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Calls QDialog::done directly because this->done would run FormCloseQuery again and could
    // show its error a second time.
    QDialog::done(QDialog::Rejected);
}
