/*
 * Runs the include check and the statement check against the real sources, and against small
 * made-up inputs whose breaks are known. sourcesKeepTheLayers and statementsMatchTheServerContract
 * read the tree under SCAN_SOURCE_DIR. The other two slots compare exact reports from a temporary
 * tree and an inline table. Without them, a checker that finds nothing would pass. Described sorts
 * its "file:line include" strings, so the order in which the directory is walked does not matter.
 */
#include "IncludeRules.h"
#include "StatementTable.h"

#include "frame/TFrmScan.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QStringLiteral needs a string literal, so SCAN_SOURCE_DIR must expand to one.
const QString SourceDir = QStringLiteral(SCAN_SOURCE_DIR);

// Returns an empty string when the file cannot be opened. The contract test's isEmpty check turns
// that into a failure.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A failing QVERIFY returns from this helper only. The failure is recorded, but the calling test
// carries on.
void Write(const QDir& dir, const QString& path, const QByteArray& text)
{
    QVERIFY(dir.mkpath(QFileInfo(dir.filePath(path)).path()));
    QFile file(dir.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList Described(const QList<IncludeViolation>& violations)
{
    QStringList out;
    for (const IncludeViolation& v : violations)
        out << QStringLiteral("%1:%2 %3").arg(v.file).arg(v.line).arg(v.include);
    out.sort();
    return out;
}

} // namespace

class TestStructure : public QObject
{
    Q_OBJECT

private slots:
    void sourcesKeepTheLayers()
    {
        int filesRead = 0;
        const QStringList violations =
            Described(CheckIncludes(SourceDir + "/src", LayerRules(), &filesRead));
        // Every folder of the layers has its sources: a wrong root would find nothing wrong.
        QVERIFY2(filesRead > 100, qPrintable(QString::number(filesRead)));
        // The report lists one "file:line include" per line, so every break is shown at once.
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(u'\n')));
    }

    // A small tree that breaks each rule once, beside includes that keep them.
    void includeCheckFindsWhatBreaksTheLayers()
    {
        // The tree is removed when root goes out of scope.
        QTemporaryDir root;
        const QDir dir(root.path());
        Write(dir, "common/Tool.h", "#include \"common/Other.h\"\n#include \"db/Query.h\"\n");
        Write(dir, "orders/Page.cpp",
              "#include \"orders/Page.h\"\n#include \"log/LogFile.h\"\n"
              "  #  include \"composition/CompositionPage.h\"\n#include <QWidget>\n");
        // "output" may use composition, but not frame.
        Write(dir, "output/Status.cpp",
              "#include \"composition/DocumentLock.h\"\n#include \"frame/TFrmScan.h\"\n");
        Write(dir, "composition/item/Editor.cpp",
              "#include \"composition/item/Editor.h\"\n#include \"composition/DocumentLock.h\"\n"
              "#include \"db/Query.h\"\n#include \"composition/CompositionPage.h\"\n");
        // The outer room reaching into its inner room keeps the rules.
        Write(dir, "composition/Feature.cpp", "#include \"composition/item/Editor.h\"\n");
        // "extra" is no room, so even an include of common is reported.
        Write(dir, "extra/New.h", "#include \"common/Tool.h\"\n");
        // Root files may use frame, but "tools" is unknown.
        Write(dir, "main.cpp", "#include \"frame/TFrmScan.h\"\n#include \"tools/Gadget.h\"\n");
        QCOMPARE(Described(CheckIncludes(root.path(), LayerRules())),
                 (QStringList{"common/Tool.h:2 #include \"db/Query.h\"",
                              "composition/item/Editor.cpp:4 #include "
                              "\"composition/CompositionPage.h\"",
                              "extra/New.h:1 #include \"common/Tool.h\"",
                              "main.cpp:2 #include \"tools/Gadget.h\"",
                              "orders/Page.cpp:3 #  include \"composition/CompositionPage.h\"",
                              "output/Status.cpp:2 #include \"frame/TFrmScan.h\""}));
    }

    void statementsMatchTheServerContract()
    {
        // The window uses every feature, so every statement the program sends is linked in.
        QVERIFY(TFrmScan::staticMetaObject.className());
        const QList<const db::Statement*>& statements = db::StatementCatalogue();
        // More than ten statements are required, so an empty or short catalogue cannot pass
        // trivially.
        QVERIFY(statements.size() > 10);
        const QString readme = ReadAll(SourceDir + "/server/README.md");
        QVERIFY(!readme.isEmpty());
        const QStringList problems = CompareWithContract(statements, ParseContractTable(readme));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void statementCheckFindsDrift()
    {
        using db::DataType;
        using db::Direction;
        // The expected report, traced. For Same, both texts normalise to "select f(:A, :B) as
        // result", and the Out RESULT is dropped, leaving A,B. For Drifted, the text differs. For
        // Binds, S is a substitution and gains " (substitution)". Missing has no row. Later is in
        // the table, but no statement declares it, so it is not reported.
        const QString table =
            QStringLiteral("| statement | PostgreSQL text | binds | read back |\n"
                           "|---|---|---|---|\n"
                           "| `Same` | `select f(:A,  :B) as result` | A, B | RESULT |\n"
                           "| `Drifted` | `select g(:A)` | A | |\n"
                           "| `Binds` | `select h(:A, :S)` | A, S | |\n"
                           "| `Later` | `select later()` | | |\n");
        const db::Statement same{"Same",
                                 "begin :result := f(:a, :b); end;",
                                 "select f(:A, :B) -- both\n  as result",
                                 {{"RESULT", DataType::Integer, Direction::Out},
                                  {"A", DataType::Integer},
                                  {"B", DataType::String}}};
        // The expected report shows that a variable given only a name counts as a plain bind.
        const db::Statement drifted{"Drifted", "g(:a)", "select g(:A, 1)", {{"A"}}};
        const db::Statement binds{
            "Binds", "h(:a, :s)", "select h(:A, :S)", {{"A"}, {"S", DataType::Substitution}}};
        const db::Statement missing{"Missing", "m", "select m()"};
        QCOMPARE(
            CompareWithContract({&same, &drifted, &binds, &missing}, ParseContractTable(table)),
            (QStringList{"Drifted: the table has `select g(:A)`, the program sends "
                         "`select g(:A, 1)`",
                         "Binds: the table binds A,S, the program A,S (substitution)",
                         "Missing: not in the table"}));
    }
};

SCAN_TEST_CLASS(TestStructure)
#include "tst_Structure.moc"
