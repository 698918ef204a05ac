#pragma once

#include "common/CodeValue.h"
#include "db/Query.h"

#include <QString>

#include <functional>

namespace db {
class Session;
}

// Checks an operator's login and password on the server and loads the lists that depend
// on the operator's branch.
class UserRegistration
{
public:
    // loadPickerList: has the nomenclature picker load its whole list.
    UserRegistration(db::Session& session, std::function<void()> loadPickerList);

    // 0: the server accepted the user; -100: the attempt failed with an error (logged);
    // any other value: the server's refusal code. The lists load whatever the result.
    int RegisterUser(const QString& login, const QString& password);

    // The branch's competitors, read at the first attempt and kept for the run.
    const CodeValueList& dConcurent() const { return m_competitors; }

private:
    std::function<void()> m_loadPickerList;
    db::Query QRegistration;
    db::Query QGetFilial;
    db::Query m_concurent;
    bool m_concurentOpen = false;
    CodeValueList m_competitors;
};
