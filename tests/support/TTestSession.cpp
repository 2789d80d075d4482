/*
 * Brings up the program's own singletons on a private database and takes them down again. The
 * constructor installs the database, connects to it and logs user 1 in, in that order, and stops
 * at the first failure with the reason in m_error. Scalar() runs its statements on the connection
 * the program uses, and Exec() goes through it, so both report through m_failure.
 */
#include "TTestSession.h"

#include "cManagerAccessGroups.h"
#include "cManagerCustomElement.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerElements.h"
#include "cManagerLanguages.h"
#include "cManagerLicence.h"
#include "cManagerScales.h"
#include "cManagerSeries.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingList.h"
#include "cManagerWeightingSeries.h"
#include "cManagerWeightingTypes.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"

#include <QSqlError>
#include <QSqlQuery>

TTestSession::TTestSession()
    : Data(std::make_unique<TTestDataDir>())
    , m_catalogue(std::make_unique<TFormResources>())
{
    if (!Data->InstallDatabase(&m_error))
        return;
    TConnectionFb *connection = TConnectionFb::Instance();
    if (!connection->Connect(QString(), QString(), QString(), QString(), true)) {
        m_error = QStringLiteral("the local database did not open");
        return;
    }
    LogIn(1);
    m_valid = true;
}

TTestSession::~TTestSession()
{
    // A constructor that returned early still leaves a complete object, so this runs for an
    // invalid session too. The connection is freed only after the managers above it.
    FreeManagerWeightingList();
    FreeManagerSeries();
    FreeManagerWeightingSeries();
    FreeManagerLicence();
    FreeManagerCustomElement();
    FreeManagerElements();
    FreeManagerAccessGroups();
    FreeManagerWeightingTypes();
    FreeManagerElemAttribTypes();
    FreeManagerScales();
    FreeManagerDictionaries();
    FreeManagerUsers();
    FreeConnectionFb();
    FreeManagerSettings();
    FreeManagerLanguages();
    // The texts stay loaded: test data functions read them before the next session exists.
    m_catalogue.reset();
}

void TTestSession::LogIn(int userId)
{
    TManagerUsers::Instance()->CurrentUser->SetId(userId);
}

QVariant TTestSession::Scalar(const QString &sql, const QVariantList &values)
{
    m_failure.clear();
    QSqlQuery query(TConnectionFb::Instance()->Connection());
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        m_failure = query.lastError().text();
        return {};
    }
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        m_failure = query.lastError().text();
        return {};
    }
    // No row is not a failure: the result is invalid, but m_failure stays empty.
    if (!query.isSelect() || !query.next())
        return {};
    return query.value(0);
}

bool TTestSession::Exec(const QString &sql, const QVariantList &values)
{
    Scalar(sql, values);
    // Only an error counts, so an update that matches no row is still a success.
    return m_failure.isEmpty();
}
