/*
 * Registers an operator on the server, then loads the lists that follow from it. RegisterUser runs
 * the registration call, has the picker list load, asks for the user's branch and, on the first
 * attempt only, reads that branch's competitors into m_competitors, which dConcurent() hands out.
 * The constructor builds the three queries once, and each attempt reuses them. Any std::exception
 * on the way is logged and becomes -100.
 */
#include "app/UserRegistration.h"

#include "app/ServerSessionStart.h"
#include "log/LogFile.h"

using db::DataType;
using db::Direction;

namespace {

// Each statement carries a name, the call written both as a PL/SQL block and as a single select,
// and its parameters. RESULT is the one output.
const db::Statement QRegistrationText{
    QStringLiteral("QRegistration"),
    QStringLiteral("begin\n"
                   "  -- Call the function\n"
                   "  :result := appl_scaner.registration(login$ => :login$,\n"
                   "                                      password$ => :password$);\n"
                   "end;"),
    QStringLiteral("select appl_scaner.registration(login$ => :login$, "
                   "password$ => :password$) as result"),
    {{QStringLiteral("RESULT"), DataType::Integer, Direction::Out},
     {QStringLiteral("LOGIN$"), DataType::String},
     {QStringLiteral("PASSWORD$"), DataType::String}}};

// Takes no parameters, because the server decides whose branch this is. RegisterUser reads the
// column by its alias FILAIL as written.
const db::Statement QGetFilialText{
    QStringLiteral("QGetFilial"),
    QStringLiteral("--call documents.REGISTER_USER(5841,2)\n"
                   "select APPL_USER.GET_USER_FILIAL(DOCUMENTS.GET_USER_ID) FILAIL FROM DUAL"),
    QStringLiteral("select APPL_USER.GET_USER_FILIAL(DOCUMENTS.GET_USER_ID()) FILAIL FROM DUAL")};

// Selects active, public competitor documents whose branch property equals :FILIAL, as CODE/VALUE
// pairs sorted by VALUE. The branch arrives as a bound parameter, and the trailing -- text runs
// only to its line's end.
const QString Competitors = QStringLiteral(
    "SELECT DT.DOCUMENT_ID CODE, DOCUMENTS.GET_DOC_DESCR(DT.DOCUMENT_ID) VALUE\n"
    "  FROM DOCUMENTS_TREE DT, DOC_PROPERTIES DPZAK, DOC_EVENTS DE, DOC_PROPERTIES DPFILIAL\n"
    "\n"
    " WHERE DT.DOCKIND_ID = GET_KIND_ID('CONCURENT')\n"
    "   AND DT.DOC_NAME = '/\\'\n"
    "      \n"
    "   AND DE.DOCUMENT_ID = DT.DOCUMENT_ID\n"
    "   AND DE.DOCEVENTKIND_ID IN (GET_DOCEVENTKIND_ID('CONCURENT_ACTIVE'))\n"
    "   AND DE.HISTORY = 0\n"
    "      \n"
    "   AND DPZAK.DOCUMENT_ID = DT.DOCUMENT_ID\n"
    "   AND DPZAK.DOCPROP_ID = GET_DOCPROPID_BYNAME('IS_PUBLIC', 'CONCURENT')\n"
    "   AND DPZAK.PLURAL = 0\n"
    "   AND DPZAK.MULTI = 0\n"
    "   AND DPZAK.REPEAT = 0\n"
    "   AND DPZAK.DOC_PROP_VALUE = 1\n"
    "\n"
    "   AND DPFILIAL.DOCUMENT_ID = DT.DOCUMENT_ID\n"
    "   AND DPFILIAL.DOCPROP_ID = GET_DOCPROPID_BYNAME('FILIAL', 'CONCURENT')\n"
    "   AND DPFILIAL.PLURAL = 0\n"
    "   AND DPFILIAL.MULTI = 0\n"
    "   AND DPFILIAL.REPEAT = 0\n"
    "   AND DPFILIAL.DOC_PROP_VALUE = :FILIAL "
    "--APPL_USER.GET_USER_FILIAL(DOCUMENTS.GET_USER_ID)\n"
    "\n"
    " ORDER BY VALUE");

const db::Statement dConcurentText{QStringLiteral("dConcurent"),
                                   QStringLiteral("--call documents.REGISTER_USER(5841,2)\n") +
                                       Competitors,
                                   Competitors,
                                   {{QStringLiteral("FILIAL"), DataType::Integer}}};

} // namespace

UserRegistration::UserRegistration(db::Session& session, std::function<void()> loadPickerList)
    : m_loadPickerList(std::move(loadPickerList)), QRegistration(session, QRegistrationText),
      QGetFilial(session, QGetFilialText), m_concurent(session, dConcurentText)
{
}

int UserRegistration::RegisterUser(const QString& login, const QString& password)
{
    try {
        // Closing first gives a fresh query even if an earlier attempt threw between execute and
        // close.
        QRegistration.close();
        QRegistration.setVariable(QStringLiteral("LOGIN$"), login);
        QRegistration.setVariable(QStringLiteral("PASSWORD$"), password);
        QRegistration.execute();
        const int result = QRegistration.getVariable(QStringLiteral("RESULT")).asInteger();
        QRegistration.close();

        // Runs on every attempt that gets this far, whatever code the server returned. Only an
        // exception skips it.
        m_loadPickerList();

        QGetFilial.execute();
        // With no row, the branch falls back to 1.
        const int filial =
            QGetFilial.eof() ? 1 : QGetFilial.field(QStringLiteral("FILAIL")).asInteger();
        QGetFilial.close();

        // Like a data set that stays open: the first opening's rows are kept.
        if (!m_concurentOpen) {
            m_concurent.setVariable(QStringLiteral("FILIAL"), filial);
            // Once this list is read, later attempts keep it, even if they resolve a different
            // branch.
            m_competitors = ReadCodeValues(m_concurent);
            m_concurentOpen = true;
        }
        return result;
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("GetOrderList : ") + QString::fromUtf8(e.what()));
        // QRegistration may be left open here; the close at the top of the next attempt clears it.
        return -100;
    }
}
