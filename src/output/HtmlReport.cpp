#include "output/HtmlReport.h"

#include "common/MessageBoxes.h"
#include "common/StatusLine.h"
#include "db/Error.h"
#include "db/Query.h"
#include "log/LogFile.h"
#include "output/ReportFile.h"

#include <QStringList>

#include <exception>

using db::DataType;
using db::Direction;

namespace {

const QString ReportFunction = QStringLiteral("APPL_USL.REPORT_USL");

// The block sets the order as the report's criterion and calls the report function, one
// line after another; the fourth line ends with a blank. :ID becomes the order id as a
// string literal, quotes included (ReportIdLiteral, from the program's own number).
QString ReportBlock()
{
    return QStringList{QStringLiteral("begin"),
                       QStringLiteral("TYPES_CRITERIES.CLEAR;"),
                       QStringLiteral("TYPES_CRITERIES.CRITS$('SN') := "
                                      "t_docf_criteria('SN',1,11,:ID,'','');"),
                       QStringLiteral("  :FUNCTION_RESULT := "),
                       ReportFunction,
                       QStringLiteral("(    DOC_ID$ => :DOC_ID$,"),
                       QStringLiteral("    HTML$ => :HTML$,"),
                       QStringLiteral("    EMSG$ => :EMSG$);"),
                       QStringLiteral("end;")}
        .join(QLatin1Char('\n'));
}

const db::Statement GetRepHtml{
    QStringLiteral("GetRepHtml"),
    ReportBlock(),
    QStringLiteral("select function_result, html$, emsg$ from APPL_USL.REPORT_USL("
                   "DOC_ID$ => :DOC_ID$, "
                   "crits$ => TYPES_CRITERIES.CRITS(t_docf_criteria('SN',1,11,:ID,'','')))"),
    {{QStringLiteral("FUNCTION_RESULT"), DataType::Float, Direction::Out},
     {QStringLiteral("DOC_ID$"), DataType::Integer},
     {QStringLiteral("HTML$"), DataType::Clob, Direction::Out},
     {QStringLiteral("EMSG$"), DataType::String, Direction::Out},
     {QStringLiteral("ID"), DataType::Substitution}}};

QString ReportIdLiteral(qint64 orderId)
{
    return QLatin1Char('\'') + QString::number(orderId) + QLatin1Char('\'');
}

#ifdef Q_OS_WIN
const QByteArray LineBreak("\r\n");
#else
const QByteArray LineBreak("\n");
#endif

const QString ErrorFormat = QStringLiteral("Error during GetRepHtml : %s");
// The code of the errors the server raises with a message meant for the user.
const QString UserErrorCode = QStringLiteral("ORA-20010:");

} // namespace

HtmlReport::HtmlReport(db::Session& session, StatusLine& statusLine)
    : m_session(session), m_statusLine(statusLine)
{
}

void HtmlReport::aReportExecute(qint64 orderId)
{
    try {
        run(orderId);
    } catch (const db::Error& e) {
        // The server's call stack goes to the log, not to the operator.
        WriteLog(QStringLiteral("GetRepHtml : ") + e.message());
        // A lost connection is told by the main window, once.
        if (!e.isConnectionFailure())
            showFailure(e.operatorMessage(), e.message());
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        WriteLog(QStringLiteral("GetRepHtml : ") + text);
        showFailure(text, text);
    }
}

void HtmlReport::showFailure(const QString& shown, const QString& whole)
{
    ShowErrorFmt(ErrorFormat, {shown});
    // The user's message is cut from the whole text, where the server's stack ends its line.
    ShowErrorFmt(ErrorFormat, {whole.contains(UserErrorCode) ? shortMessage(whole) : shown});
}

void HtmlReport::run(qint64 orderId)
{
    const QString fileName = ReportFile::path();
    db::Query q(m_session, GetRepHtml);
    q.setVariable(QStringLiteral("DOC_ID$"), orderId);
    q.setVariable(QStringLiteral("ID"), ReportIdLiteral(orderId));
    m_statusLine.setStatusDescr(QStringLiteral("Запуск отчета HTML..."));
    q.execute();
    const QString message = q.getVariable(QStringLiteral("EMSG$")).asString();
    m_statusLine.setStatusDescr(QStringLiteral("HTML отчет сформирован!"));
    if (q.getVariable(QStringLiteral("FUNCTION_RESULT")).asFloat() != 0) {
        ShowErrorFmt(QStringLiteral("Ошибка : %s"), {message});
        return;
    }
    const db::Field html = q.getVariable(QStringLiteral("HTML$"));
    if (html.isNull())
        return;
    ReportFile::write(fileName, html.asString().toUtf8() + LineBreak);
    if (!m_viewer->open(fileName))
        ShowError(QStringLiteral("Не могу запустить Internet Explorer"));
}

QString HtmlReport::shortMessage(const QString& errorText)
{
    if (!errorText.contains(UserErrorCode))
        return errorText;
    const QString rest = errorText.mid(UserErrorCode.size());
    const qsizetype lineFeed = rest.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? QString() : rest.left(lineFeed);
}
