#pragma once

#include "TFakeAccessCheck.h"
#include "TTestDataDir.h"

#include <QString>
#include <QVariant>

#include <memory>

class TFormResources;

// A connected session for tests of services and managers: a private data folder with a fresh local database, the
// program's connection open on it, the message catalogue loaded, user 1 logged in and a fake access check at full
// level. The destructor frees the managers, the connection and the catalogue.
class TTestSession
{
public:
    TTestSession();
    ~TTestSession();
    TTestSession(const TTestSession &) = delete;
    TTestSession &operator=(const TTestSession &) = delete;

    bool IsValid() const { return m_valid; }
    QString Error() const { return m_error; }

    // Makes the user with this id the logged-in one.
    static void LogIn(int userId);
    // Runs a statement on the program's connection (auto-committed); the first column of its first row, or an
    // invalid variant. On failure Failure() holds the error.
    QVariant Scalar(const QString &sql, const QVariantList &values = {});
    bool Exec(const QString &sql, const QVariantList &values = {});
    QString Failure() const { return m_failure; }

    TFakeAccessCheck Access;
    std::unique_ptr<TTestDataDir> Data;

private:
    std::unique_ptr<TFormResources> m_catalogue;
    bool m_valid = false;
    QString m_error;
    QString m_failure;
};
