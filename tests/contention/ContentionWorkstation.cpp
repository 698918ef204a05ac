// One workstation of the contention test, run as a process of its own: a logged-on main
// window opens an order and, for a fixed time, adds, deletes and changes its items at
// random, as an operator would through the program's own actions. Every outcome goes to a
// journal, one line each:
//   add|<barcode>|<item id>        an item added (its row appeared, nothing was said)
//   delete|<item id>               an item deleted (its row went, nothing was said)
//   change|<item id>|<token>       a note saved with the token at its end
//   box|<operation>|<kind>|<text>  a message box the operation showed
//   silent|<operation>|<detail>    an operation that neither did its work nor said why
//   end                            the run finished
// usage: contention_workstation CONNINFO LOGIN ORDER SEED SECONDS BARCODE_PREFIX JOURNAL

#include "CompositionTestHelpers.h"
#include "ItemParamsTestHelpers.h"

#include "common/WorkMode.h"
#include "composition/CompositionFeature.h"
#include "composition/CompositionPage.h"
#include "composition/ScanItem.h"
#include "frame/TFrmScan.h"
#include "support/MainWindowFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/WindowTestHelpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <exception>
#include <optional>

namespace {

class Workstation
{
public:
    Workstation(MainWindowFixture& window, QTextStream& journal, quint32 seed,
                QString barcodePrefix)
        : m_f(window), m_journal(journal), m_random(seed), m_prefix(std::move(barcodePrefix))
    {
    }

    void step()
    {
        m_f.composition().Refresh();
        if (!boxesSaid(QStringLiteral("refresh")))
            return;
        const int pick = static_cast<int>(m_random.bounded(10));
        if (pick < 4)
            add();
        else if (pick < 7)
            remove();
        else
            change();
    }

private:
    CompositionPage& page() { return *m_f.composition().page(); }

    // The rows this workstation may touch: the items added by the workstations.
    std::optional<ScanItem> randomAddedItem()
    {
        QList<ScanItem> added;
        for (const ScanItem& item : page().model().rows()) {
            if (item.status == QStringLiteral("создан") && item.barcode.startsWith(u'9'))
                added.append(item);
        }
        if (added.isEmpty())
            return std::nullopt;
        return added.at(static_cast<int>(m_random.bounded(static_cast<int>(added.size()))));
    }

    std::optional<int> rowOf(qint64 itemId)
    {
        const QList<ScanItem>& rows = page().model().rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).id == itemId)
                return row;
        }
        return std::nullopt;
    }

    void add()
    {
        const QString barcode = m_prefix + QString::number(m_nextBarcode++).rightJustified(6, u'0');
        m_f.composition().AddItem(barcode);
        if (!boxesSaid(QStringLiteral("add ") + barcode))
            return;
        for (const ScanItem& item : page().model().rows()) {
            if (item.barcode == barcode) {
                write({QStringLiteral("add"), barcode, QString::number(item.id)});
                return;
            }
        }
        write({QStringLiteral("silent"), QStringLiteral("add"), barcode});
    }

    void remove()
    {
        const std::optional<ScanItem> item = randomAddedItem();
        if (!item)
            return;
        page().focusRow(*rowOf(item->id));
        TriggerAction(&m_f.window(), QStringLiteral("aDelete"));
        const QString id = QString::number(item->id);
        if (!boxesSaid(QStringLiteral("delete ") + id))
            return;
        if (rowOf(item->id))
            write({QStringLiteral("silent"), QStringLiteral("delete"), id});
        else
            write({QStringLiteral("delete"), id});
    }

    void change()
    {
        const std::optional<ScanItem> item = randomAddedItem();
        if (!item)
            return;
        const QString token = QStringLiteral("[%1-%2]").arg(m_prefix).arg(++m_changes);
        const QString id = QString::number(item->id);
        bool saved = false;
        const bool opened = EditByList(m_f, item->barcode, [&token, &saved](QWidget* editor) {
            PlayEditor(editor, QStringLiteral("note:") + token + QStringLiteral(" click:bOk"));
            saved = !editor->isVisible();
            if (!saved)
                PlayEditor(editor, QStringLiteral("click:bCancel"));
        });
        if (!boxesSaid(QStringLiteral("change ") + id))
            return;
        if (opened && saved)
            write({QStringLiteral("change"), id, token});
        else
            write({QStringLiteral("silent"), QStringLiteral("change"), id});
    }

    // Journals the boxes shown since the last look; true when there were none.
    bool boxesSaid(const QString& operation)
    {
        const QList<ShownBox> shown = m_boxes.takeShown();
        for (const ShownBox& box : shown) {
            QString text = box.text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            write({QStringLiteral("box"), operation, QString::fromLatin1(BoxKindName(box.kind)),
                   text});
        }
        return shown.isEmpty();
    }

    void write(const QStringList& fields)
    {
        m_journal << fields.join(u'|') << '\n';
        m_journal.flush();
    }

    MainWindowFixture& m_f;
    QTextStream& m_journal;
    QRandomGenerator m_random;
    QString m_prefix;
    MessageBoxRecorder m_boxes;
    int m_nextBarcode = 0;
    int m_changes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8) {
        QTextStream(stderr) << "usage: contention_workstation CONNINFO LOGIN ORDER SEED SECONDS "
                               "BARCODE_PREFIX JOURNAL\n";
        return 2;
    }
    QFile file(args[7]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 2;
    QTextStream journal(&file);
    try {
        MainWindowFixture window(args[1], args[2], args[2]);
        if (!window.openOrder(wmReception, args[3])) {
            journal << "silent|open|" << args[3] << '\n';
            return 1;
        }
        Workstation workstation(window, journal, args[4].toUInt(), args[6]);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < args[5].toLongLong() * 1000)
            workstation.step();
        journal << "end\n";
    } catch (const std::exception& e) {
        journal << "silent|start|" << e.what() << '\n';
        return 1;
    }
    return 0;
}
