/*
 * Builds and runs the item editor dialog. The controls mirror a PositionState, which holds the
 * service choices and the rules that tie them together. Clicks and scanned command codes change
 * the state through its setters. Each change signal then runs syncControls, which writes the state
 * back into the controls with their signals blocked so nothing loops. LoadHistory fills the
 * history model from a server query and loads the pick lists, and applyParams and collectParams
 * move an ItemParams in and out. done and closeEvent send every way of closing through
 * FormCloseQuery.
 */
#include "composition/item/TfrmPosition.h"

#include "common/CommandCodes.h"
#include "common/MessageBoxes.h"
#include "common/ScanListView.h"
#include "common/WorkMode.h"
#include "composition/item/PickEdit.h"
#include "composition/item/ScanMemo.h"
#include "composition/item/TFrmChangeBarCode.h"
#include "log/StatementFailure.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

// Two spellings of the same service-history query, a table-function call in Oracle and in
// PostgreSQL syntax, with the item id bound as the integer variable ZAK_ID.
const db::Statement QGetHistoryText{
    QStringLiteral("QGetHistory"),
    QStringLiteral("SELECT *\n"
                   "  FROM TABLE(CAST(APPL_SCANER.GET_SCAN_ORDER_USL_LIST(:ZAK_ID) AS\n"
                   "                  T_SCAN_ORDER_USL_LIST)) \n"),
    QStringLiteral("SELECT * FROM APPL_SCANER.GET_SCAN_ORDER_USL_LIST(:ZAK_ID)"),
    {{QStringLiteral("ZAK_ID"), db::DataType::Integer}}};

// A missing value shows as empty text; otherwise two decimals are shown, so 12.5 shows as "12.50".
QString MoneyText(std::optional<double> value)
{
    return value ? QString::number(*value, 'f', 2) : QString();
}

// Shows the item (none for -1) without running the reactions again.
void ShowItem(QButtonGroup* group, int item)
{
    // Blocking both the group and each button keeps idToggled and toggled from calling the
    // PositionState setters again while the state is only being shown.
    const QSignalBlocker blockGroup(group);
    for (QAbstractButton* button : group->buttons()) {
        const QSignalBlocker blockButton(button);
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
        // around each setChecked; with item -1 every button ends up unchecked.
        group->setExclusive(false);
        button->setChecked(group->id(button) == item);
        group->setExclusive(true);
    }
}

// The check-box form of ShowItem: the signal block keeps toggled from reaching the state's setter,
// and enabled defaults to true for boxes the state never disables.
void ShowChecked(QCheckBox* box, bool checked, bool enabled = true)
{
    const QSignalBlocker block(box);
    box->setChecked(checked);
    box->setEnabled(enabled);
}

} // namespace

TfrmPosition::TfrmPosition(db::Session& session, const LogonLists& lists, QWidget* parent)
    : QDialog(parent), m_lists(lists), QGetHistory(session, QGetHistoryText), ui(this, &m_history)
{
    setObjectName(QStringLiteral("frmPosition"));
    setWindowTitle(QStringLiteral("Услуга ЗР"));
    // The connections come first so that the initial sync shows the state's starting values; later
    // changes reach syncControls through the changed signal.
    connectControls();
    syncControls();
    resize(960, 720);
    // Centres the window on the primary screen's usable area; with no screen it stays where Qt
    // places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus starts in the scan memo so that a scanner's input lands there from the first scan.
    ui.memScan->setFocus();
}

void TfrmPosition::connectControls()
{
    PositionState* s = &m_state;
    // idToggled also fires for the button being unchecked; only the newly checked id is passed on,
    // so each choice reaches the state once.
    const auto onItem = [](QButtonGroup* group, auto setter) {
        connect(group, &QButtonGroup::idToggled, group, [setter](int id, bool checked) {
            if (checked)
                setter(id);
        });
    };
    onItem(ui.rgServices, [s](int id) { s->setServices(id); });
    onItem(ui.rgOtkl, [s](int id) { s->setRejection(id); });
    // m_state is the context object, so the connection ends with the state; the member pointer
    // picks which setter receives the new check value.
    const auto onCheck = [this](QCheckBox* box, void (PositionState::*setter)(bool)) {
        connect(box, &QCheckBox::toggled, &m_state,
                [this, setter](bool checked) { (m_state.*setter)(checked); });
    };
    onCheck(ui.cbREclam, &PositionState::setReclamation);
    onCheck(ui.cbRPred, &PositionState::setPreReclamation);
    onCheck(ui.cbchip, &PositionState::setChip);
    onCheck(ui.cbbox, &PositionState::setBox);
    onCheck(ui.cbFull, &PositionState::setFull);
    onCheck(ui.cbWorkBefore, &PositionState::setWorkBefore);
    onCheck(ui.cbWorkAfter, &PositionState::setWorkAfter);
    // The click comes after the change: the reactions have run when the note is rebuilt.
    connect(ui.cbREclam, &QCheckBox::clicked, &m_state, &PositionState::reclamationClicked);
    connect(&m_state, &PositionState::changed, this, &TfrmPosition::syncControls);
    // The pick edits keep their own selection, which collectParams and FormCloseQuery read from
    // the edits rather than the state, so they are cleared here alongside the state.
    connect(&m_state, &PositionState::reclamationChoicesCleared, this, [this] {
        ui.peResponse->clearSelection();
        ui.peReason->clearSelection();
    });
    connect(ui.memScan, &ScanMemo::codeScanned, this, &TfrmPosition::memScanKeyPress);
    // cxButton3 brings the scan memo back into view and gives it focus.
    connect(ui.cxButton3, &QPushButton::clicked, this, &TfrmPosition::FormActivate);
    connect(ui.bOk, &QPushButton::clicked, this, &TfrmPosition::bOkClick);
    connect(ui.bCancel, &QPushButton::clicked, this, &TfrmPosition::bCancelClick);
}

// Writes every value and enabled flag of the state into the controls, and rebuilds eNotesAuto,
// after each state change, so the controls never drift from the state.
void TfrmPosition::syncControls()
{
    ShowItem(ui.rgServices, m_state.services());
    ui.rgServicesBox->setEnabled(m_state.servicesEnabled());
    ShowItem(ui.rgOtkl, m_state.rejection());
    ShowChecked(ui.cbREclam, m_state.reclamation());
    ShowChecked(ui.cbRPred, m_state.preReclamation());
    ui.gbReason->setVisible(m_state.reasonShown());
    ShowChecked(ui.cbchip, m_state.chip(), m_state.chipEnabled());
    ShowChecked(ui.cbbox, m_state.box(), m_state.boxEnabled());
    ShowChecked(ui.cbFull, m_state.full());
    ShowChecked(ui.cbWorkBefore, m_state.workBefore());
    ShowChecked(ui.cbWorkAfter, m_state.workAfter());
    ui.eNotesAuto->setPlainText(m_state.autoNotes());
}

void TfrmPosition::LoadHistory()
{
    // RunReported gets the error-box text, a log prefix and the work; false means the query did
    // not run, and the method returns before the history is cleared or the pick lists are filled.
    const bool executed =
        RunReported(QStringLiteral("Ошибка при получении истории по услуге!"),
                    QStringLiteral("GetNomList : "), [this] {
                        // Closing first lets the query run again when LoadHistory is called more
                        // than once.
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
                self.ui.tlHistory->focusRow(self.m_history.rowCount() - 1);
                self.ui.tlHistory->setUpdatesEnabled(true);
                self.m_state.reclamationChanged();
            }
        };
        // Updates stay off while rows are appended; Finish turns them back on and focuses the last
        // row even when a field read throws in the middle of the loop.
        ui.tlHistory->setUpdatesEnabled(false);
        m_history.clear();
        const Finish finish{*this};
        for (; !QGetHistory.eof(); QGetHistory.next()) {
            const db::Field date = QGetHistory.field(QStringLiteral("DATE_OF"));
            // A NULL DATE_OF becomes an invalid QDateTime instead of reaching asDate, which throws
            // for NULL; the fourth column is left empty.
            m_history.append({date.isNull() ? QDateTime() : date.asDate(),
                              QGetHistory.field(QStringLiteral("MANAGER")).asString(),
                              QGetHistory.field(QStringLiteral("TYPES")).asString(), QString(),
                              QGetHistory.field(QStringLiteral("TECHNIK")).asString(),
                              QGetHistory.field(QStringLiteral("Note")).asString()});
        }
    }
    QGetHistory.close();
    // The pick lists are filled only after a complete read; an exception from the loop skips them
    // and reaches the caller.
    fillPickLists();
    m_state.reclamationChanged();
}

void TfrmPosition::fillPickLists()
{
    ui.peResponse->clearEntries();
    ui.peResponse->addEntries(m_lists.dResponse);
    ui.peReason->clearEntries();
    ui.peReason->addEntries(m_lists.dReason);
    ui.peConcurent->clearEntries();
    // Only peConcurent gets a blank first entry, with code -1, so that it can be left without a
    // choice.
    ui.peConcurent->addEntry(QString(), -1);
    ui.peConcurent->addEntries(m_lists.dConcurent);
}

void TfrmPosition::applyParams(const ItemParams& params)
{
    ui.eBarCode->setText(params.barcode);
    ui.eClient->setText(params.client);
    ui.eBrend->setText(params.brend);
    ui.eNom->setText(params.nom);
    // A type of zero or less leaves the state's current service type unchanged.
    if (params.type_usl > 0)
        m_state.SetServiceType(params.type_usl);
    // The flags go through the state rather than the controls, so each one runs the state's
    // reactions and then syncControls before the next value arrives.
    m_state.setChip(params.chip == 1);
    m_state.setBox(params.box == 1);
    m_state.setReclamation(params.recl == 1);
    // Only StatusReturn and StatusRejected select a rejection item; any other status sets
    // NotRejected.
    if (params.status == StatusReturn)
        m_state.setRejection(PositionState::Returned);
    else if (params.status == StatusRejected)
        m_state.setRejection(PositionState::Rejected);
    else
        m_state.setRejection(PositionState::NotRejected);
    ui.ceCost->setText(MoneyText(params.cost));
    ui.cePrice->setText(MoneyText(params.cost_price));
    ui.mNotes->setPlainText(params.note);
    m_state.setPreReclamation(params.pre_reclamation == 1);
    m_state.setFull(params.is_full == 1);
    m_state.setWorkBefore(params.is_work_before == 1);
    // is_work_before carries both work flags: 1 means before and 2 means after, matching
    // collectParams.
    m_state.setWorkAfter(params.is_work_before == 2);
    // The pick lists must already hold their entries, which LoadHistory fills, for these codes to
    // find anything to select.
    ui.peResponse->selectCode(params.responce);
    ui.peReason->selectCode(params.reason);
    ui.peConcurent->selectCode(params.concurent);
}

ItemParams TfrmPosition::collectParams(const QString& status) const
{
    ItemParams params;
    params.id_zakaz = FZakazId;
    params.barcode = ui.eBarCode->text();
    params.type_usl = m_state.serviceType();
    params.chip = m_state.chip() ? 1 : 0;
    params.box = m_state.box() ? 1 : 0;
    params.recl = m_state.reclamation() ? 1 : 0;
    params.pre_reclamation = m_state.preReclamation() ? 1 : 0;
    params.is_full = m_state.full() ? 1 : 0;
    // After wins when both boxes are checked: after gives 2, before alone gives 1, and neither
    // gives 0.
    params.is_work_before = m_state.workAfter() ? 2 : m_state.workBefore() ? 1 : 0;
    // The caller's status is kept unless the rejection item is Returned or Rejected.
    params.status = status;
    if (m_state.rejection() == PositionState::Returned)
        params.status = StatusReturn;
    else if (m_state.rejection() == PositionState::Rejected)
        params.status = StatusRejected;
    params.responce = ui.peResponse->selectedCode();
    params.reason = ui.peReason->selectedCode();
    params.concurent = ui.peConcurent->selectedCode();
    params.note = ui.mNotes->toPlainText();
    return params;
}

QString TfrmPosition::barCode() const
{
    return ui.eBarCode->text();
}

void TfrmPosition::RunCommandCode(const QString& code)
{
    namespace Command = EditorCommand;
    // A code equal to the n-th entry of Services is passed to setServices as n, the same value
    // rgServices passes as a button id, so the array's order must match those ids.
    for (int service = 0; service < int(std::size(Command::Services)); ++service) {
        if (code == Command::Services[service]) {
            m_state.setServices(service);
            return;
        }
    }
    if (code == Command::Rejected)
        m_state.setRejection(PositionState::Rejected);
    else if (code == Command::Returned)
        m_state.setRejection(PositionState::Returned);
    else if (code == Command::Chip)
        m_state.setChip(!m_state.chip());
    else if (code == Command::Box)
        m_state.setBox(!m_state.box());
    else if (code == Command::Ok)
        ui.bOk->click();
    else if (code == Command::Cancel)
        ui.bCancel->click();
    else
        ShowWarning(QStringLiteral("Неверный кода для выбора: ") + code);
}

void TfrmPosition::memScanKeyPress(const QString& code)
{
    // Only codes that start with 8 are treated as commands; anything else shows a message and
    // changes nothing.
    if (code.startsWith(u'8'))
        RunCommandCode(code);
    else
        ShowPlain(QStringLiteral("Неверный код: ") + code + QStringLiteral(" Повторите..."));
}

void TfrmPosition::FormActivate()
{
    ui.memScan->show();
    ui.memScan->setFocus();
}

bool TfrmPosition::event(QEvent* event)
{
    // Every activation refocuses the scan memo, so a scan made after switching back to the window
    // still reaches it.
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
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TfrmPosition::bOkClick()
{
    // OK asks for the new barcode only in processing mode with the box flag set; an accepted
    // barcode replaces eBarCode before the window closes.
    if (m_state.box() && FWorkMode == wmProcessing) {
        TFrmChangeBarCode change(this);
        if (change.exec() != QDialog::Accepted)
            return; // the editor stays open
        ui.eBarCode->setText(change.barCode());
    }
    // done runs FormCloseQuery, so OK can still be refused when a reclamation is incomplete.
    done(QDialog::Accepted);
}

void TfrmPosition::bCancelClick()
{
    // Marks the close as a cancel, so FormCloseQuery lets it through without the reclamation
    // check.
    FCancelled = true;
    done(QDialog::Rejected);
}

bool TfrmPosition::FormCloseQuery()
{
    // The reclamation check applies only to an item whose status is StatusAccepted and that was
    // not cancelled.
    if (FCancelled || FStatus != StatusAccepted)
        return true;
    // A reclamation may close only when both a response code and a reason code are selected.
    if (!m_state.reclamation() || (ui.peResponse->selectedCode() && ui.peReason->selectedCode()))
        return true;
    ShowError(QStringLiteral("Введите все поля для рекламации!"));
    return false;
}

// Every close that goes through done, whether from OK, Cancel or an accept or reject call, passes
// FormCloseQuery first; a refusal keeps the window open.
void TfrmPosition::done(int result)
{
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
    // The base done is called directly, because going through the override would run
    // FormCloseQuery, and its error box, a second time.
    QDialog::done(QDialog::Rejected);
}
