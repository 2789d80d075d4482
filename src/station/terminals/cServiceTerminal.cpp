/*
 * Reads two lists from the database into lists the caller passes in: terminals, and the card users
 * of one terminal. Both methods empty the list, check the connection, run one query and build an
 * object per row. Errors stay in a local result, so the caller cannot tell a failed read from one
 * without rows.
 */
#include "cServiceTerminal.h"

#include "cItemTerminal.h"
#include "cItemUser.h"
#include "uServiceHelper.h"
#include "uTypes.h"

#include <QSqlQuery>

namespace {

const QString SelectTerminals = QStringLiteral("select * from TERMINAL_SELECT_LIST(:ID_TERMINAL, :ONLY_ACTIVE)");
const QString SelectCardUsers = QStringLiteral("select * from TERMINAL_USER_SELECT(:ID_TERMINAL)");

} // namespace

TServiceTerminal::TServiceTerminal(QObject *parent)
    : QObject(parent)
{}

void TServiceTerminal::LoadTerminals(int terminalId, TObjectList<TItemTerminal> &terminals, bool onlyActive)
{
    // Emptied first, so a failed read does not leave old terminals behind.
    terminals.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectTerminals,
                     {{QStringLiteral("ID_TERMINAL"), terminalId}, {QStringLiteral("ONLY_ACTIVE"), onlyActive ? 1 : 0}},
                     result))
        return;
    while (query.next()) {
        auto *terminal = new TItemTerminal();
        terminal->LoadFromQuery(query, true);
        // Still read per row, because with onlyActive false the procedure is asked for inactive
        // terminals too.
        terminal->SetIsActive(query.value(QStringLiteral("IS_ACTIVE")).toInt() != 0);
        // Cleared after the setters, so a loaded terminal does not count as edited.
        terminal->SetIsModified(false);
        terminals.Add(terminal);
    }
}

void TServiceTerminal::LoadCardUsers(int terminalId, TObjectList<TCardUser> &cardUsers)
{
    cardUsers.Clear();
    const TServiceHelper helper(this);
    TResultRec result;
    if (!helper.CheckOpen(result))
        return;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectCardUsers, {{QStringLiteral("ID_TERMINAL"), terminalId}}, result))
        return;
    while (query.next()) {
        auto *user = new TCardUser();
        user->LoadFromQuery(query, true);
        // Kept apart from the object's own id, which LoadFromQuery handles.
        user->SetIdCardUser(query.value(QStringLiteral("ID_CARD_USER")).toInt());
        user->SetFirstName(query.value(QStringLiteral("FIRST_NAME")).toString());
        user->SetSurname(query.value(QStringLiteral("SURNAME")).toString());
        user->SetIsEnabled(query.value(QStringLiteral("IS_ENABLED")).toInt() != 0);
        user->SetLogin(query.value(QStringLiteral("LOGIN")).toString());
        // Comes from the row here, since this query is not given a card number.
        user->SetCardNbr(query.value(QStringLiteral("CARD_NBR")).toString());
        user->SetIsModified(false);
        cardUsers.Add(user);
    }
}
