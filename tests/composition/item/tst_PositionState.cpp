/*
 * Tests PositionState, the item editor's values without widgets. The Run helper drives it with
 * space-separated step scripts, and the Shown helper renders its values and enabled flags as one
 * line. Each reactions row runs a start script and then a change script on a fresh state, so a row
 * checks only what the change leaves on top of the start. Two more slots check the clearing signal
 * when the reclamation goes off, and that the before and after refilled flags exclude each other.
 */
#include "composition/item/PositionState.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Runs steps on the editor's values, as the operator, a command barcode or the loading of
// an item would: "services=2", "otkl=1", "recl=1", "rpred=1", "chip=1", "box=1",
// "before=1", "after=1", "type=7" (SetServiceType), "click" (the reclamation's click),
// "reaction" (the reclamation reaction on its own, as loading the history runs it).
void Run(PositionState& s, const QString& steps)
{
    // Steps are split on spaces with empty pieces skipped, so an empty script runs nothing and
    // leaves the state as constructed; the "nothing chosen yet" row relies on that.
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // section splits at the first '='. For a bare step such as "click" the name is the whole
        // step and the value is 0, since section 1 of a string without '=' is empty and toInt of
        // an empty string gives 0.
        const QString name = step.section(u'=', 0, 0);
        const int value = step.section(u'=', 1).toInt();
        // Flag steps pass value == 1, so "recl=2" turns the flag off rather than on; services,
        // otkl and type pass the number unchanged. An unknown name fails the running test through
        // qFail, so a mistyped step in a data row cannot pass silently.
        if (name == "services")
            s.setServices(value);
        else if (name == "otkl")
            s.setRejection(value);
        else if (name == "recl")
            s.setReclamation(value == 1);
        else if (name == "rpred")
            s.setPreReclamation(value == 1);
        else if (name == "chip")
            s.setChip(value == 1);
        else if (name == "box")
            s.setBox(value == 1);
        else if (name == "before")
            s.setWorkBefore(value == 1);
        else if (name == "after")
            s.setWorkAfter(value == 1);
        else if (name == "type")
            s.SetServiceType(value);
        else if (name == "click")
            s.reclamationClicked();
        else if (name == "reaction")
            s.reclamationChanged();
        else
            QTest::qFail(qPrintable("unknown step " + step), __FILE__, __LINE__);
    }
}

// What the editor shows: a '-' after a control marks it disabled.
QString Shown(const PositionState& s)
{
    // A disabled control gets '-' right after its value and an enabled one gets nothing, so
    // "services=-1-" reads as no service chosen with the selector locked.
    const auto on = [](bool enabled) { return enabled ? "" : "-"; };
    // Booleans go through int so they print as 0 or 1. The last two placeholders are filled by one
    // two-argument arg call, which substitutes both in a single pass, so the inserted short text
    // is not scanned for further placeholders.
    return QStringLiteral("services=%1%2 chip=%3%4 box=%5%6 reason=%7 type=%8 short=%9 "
                          "notes=%10")
        .arg(s.services())
        .arg(on(s.servicesEnabled()))
        .arg(int(s.chip()))
        .arg(on(s.chipEnabled()))
        .arg(int(s.box()))
        .arg(on(s.boxEnabled()))
        .arg(int(s.reasonShown()))
        .arg(s.serviceType())
        .arg(s.serviceShort(), s.autoNotes());
}

} // namespace

// The item editor's change reactions, on the values alone.
class TestPositionState : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a start script, a change script and the full line Shown must produce after
    // both. For example, a sale (services=2) on a checked housing unchecks and disables it, giving
    // box=0-.
    void reactions_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");

        // With no steps, the defaults show: service index -1, code 0, and empty short text and
        // notes.
        QTest::newRow("nothing chosen yet")
            << ""
            << ""
            << "services=-1 chip=0 box=0 reason=0 type=0 short= notes=";
        // The service index is not the code: index 1 gives code 2 and W, index 0 gives 1 and V,
        // index 2 gives 3, and index 3 gives 7, as these rows show.
        QTest::newRow("each service sets its code and short text")
            << "services=0"
            << "services=1"
            << "services=1 chip=0 box=0 reason=0 type=2 short=W notes=";
        QTest::newRow("a sale takes the housing off and locks it")
            << "box=1"
            << "services=2"
            << "services=2 chip=0 box=0- reason=0 type=3 short=П notes=";
        QTest::newRow("another service frees the housing, still unchecked")
            << "box=1 services=2"
            << "services=0"
            << "services=0 chip=0 box=0 reason=0 type=1 short=V notes=";
        QTest::newRow("the photo drum goes into the note")
            << ""
            << "services=3"
            << "services=3 chip=0 box=0 reason=0 type=7 short=B notes=Замена фотовала";
        // A rejection reason of 1 clears the service to -1 with code -1 and locks the selector,
        // yet the short text V of the earlier service stays.
        QTest::newRow("a return clears and locks the service, keeping its short text")
            << "services=0"
            << "otkl=1"
            << "services=-1- chip=0 box=0 reason=0 type=-1 short=V notes=Возврат";
        // With otkl=2 the code stays 0 rather than -1, and the checked housing stays checked and
        // enabled; the notes join both texts with ", ".
        QTest::newRow("a rejection with a new housing")
            << "box=1"
            << "otkl=2"
            << "services=-1- chip=0 box=1 reason=0 type=0 short= notes=Отбракован, "
               "Замена корпуса";
        QTest::newRow("\"Нет\" frees the service again")
            << "otkl=1"
            << "otkl=0"
            << "services=-1 chip=0 box=0 reason=0 type=0 short= notes=";
        QTest::newRow("the housing alone")
            << ""
            << "box=1"
            << "services=-1 chip=0 box=1 reason=0 type=0 short= notes=Замена "
               "корпуса";
        QTest::newRow("the chip takes no part in the note")
            << "services=3"
            << "chip=1"
            << "services=3 chip=1 box=0 reason=0 type=7 short=B notes=Замена фотовала";
        // A reclamation sets reason to 1, disables service, chip and housing, and unchecks chip
        // and housing; the chosen service goes to -1 but keeps its short text.
        QTest::newRow("a reclamation locks service, chip and housing")
            << "services=1 chip=1"
            << "recl=1"
            << "services=-1- chip=0- box=0- reason=1 type=-1 short=W notes=Рекламация";
        // Setting the reclamation alone leaves code 0 and the notes empty here; only the click
        // step in the next row builds the reclamation note.
        QTest::newRow("the reclamation's change alone does not rebuild the note")
            << ""
            << "recl=1"
            << "services=-1- chip=0- box=0- reason=1 type=0 short= notes=";
        QTest::newRow("its click does, after the housing was taken off")
            << "box=1"
            << "recl=1 click"
            << "services=-1- chip=0- box=0- reason=1 type=0 short= notes=Рекламация";
        QTest::newRow("a service chosen during a reclamation frees the housing")
            << "recl=1"
            << "services=0"
            << "services=0- chip=0- box=0 reason=1 type=1 short=V notes=Рекламация";
        // The pre-reclamation flag reruns the reclamation reaction. This clears the service chosen
        // at start back to -1 with code -1 and locks the housing again.
        QTest::newRow("the pre-reclamation runs the reclamation's reaction")
            << "recl=1 services=0"
            << "rpred=1"
            << "services=-1- chip=0- box=0- reason=1 type=-1 short=V notes=Рекламация";
        // Turning the reclamation off unlocks the service even though the earlier otkl=1 had
        // locked it, while the return's note stays.
        QTest::newRow("taking the reclamation off frees what the return locked")
            << "otkl=1 recl=1"
            << "recl=0"
            << "services=-1 chip=0 box=0 reason=0 type=0 short= notes=Возврат";
        QTest::newRow("a return after the reclamation")
            << "recl=1 click"
            << "otkl=1"
            << "services=-1- chip=0- box=0- reason=1 type=0 short= notes=Рекламация, Возврат";
        // The reaction step on its own, with no reclamation set, enables every control and empties
        // the notes, but the sale's selection, code and short text stay.
        QTest::newRow("the history's reaction frees everything")
            << "services=2"
            << "reaction"
            << "services=2 chip=0 box=0 reason=0 type=3 short=П notes=";
        // SetServiceType with a code no service has (5) keeps that code while nothing is selected.
        // Once it clears a selection the code becomes -1, as the next row shows, and a known code
        // 7 selects index 3.
        QTest::newRow("an unknown code stays while nothing was selected")
            << ""
            << "type=5"
            << "services=-1 chip=0 box=0 reason=0 type=5 short= notes=";
        QTest::newRow("an unknown code clearing a selection becomes -1")
            << "services=0"
            << "type=5"
            << "services=-1 chip=0 box=0 reason=0 type=-1 short=V notes=";
        QTest::newRow("a known code selects its service")
            << ""
            << "type=7"
            << "services=3 chip=0 box=0 reason=0 type=7 short=B "
               "notes=Замена фотовала";
    }

    void reactions()
    {
        QFETCH(QString, start);
        QFETCH(QString, change);
        QFETCH(QString, shown);
        // A new PositionState per row, so rows never share values; the start script runs before
        // the change and only the final rendering is compared.
        PositionState s;
        Run(s, start);
        Run(s, change);
        QCOMPARE(Shown(s), shown);
    }

    // Taking the reclamation off unchecks the claim and empties the party at fault and the
    // reason; putting it on leaves them.
    void reclamationOffClearsItsValues()
    {
        PositionState s;
        // The spy is attached before any step, so it also counts emissions from putting the
        // reclamation on, and that count must be zero.
        QSignalSpy cleared(&s, &PositionState::reclamationChoicesCleared);
        Run(s, "recl=1 rpred=1");
        QVERIFY(s.preReclamation());
        QCOMPARE(cleared.count(), 0);
        Run(s, "recl=0");
        QVERIFY(!s.preReclamation());
        // Only at least one emission is required after the reclamation goes off, not exactly one.
        QVERIFY(cleared.count() > 0);
    }

    void refilledBeforeAndAfterExcludeEachOther()
    {
        PositionState s;
        // Setting before and then after leaves only after set, so the later of the two clears the
        // other; turning before off later does not bring after back.
        Run(s, "before=1 after=1");
        QVERIFY(s.workAfter() && !s.workBefore());
        Run(s, "before=1");
        QVERIFY(s.workBefore() && !s.workAfter());
        Run(s, "before=0");
        QVERIFY(!s.workBefore() && !s.workAfter());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
SCAN_TEST_CLASS(TestPositionState)
#include "tst_PositionState.moc"
