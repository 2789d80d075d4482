#pragma once

#include <QByteArray>
#include <QString>

// The one-way form in which user passwords are stored: "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in
// base64. PBKDF2 with HMAC-SHA-256 over the UTF-8 of the password stripped of blanks at both ends, 16 random bytes of
// salt from the system's generator and a 32-byte hash. The iteration count is kept in the text, so a stored hash
// still verifies after the count for new hashes is raised.
class TPasswordHash
{
public:
    static constexpr int DefaultIterations = 100000;
    static constexpr int SaltBytes = 16;
    static constexpr int HashBytes = 32;

    // A new stored form of the password, with a fresh salt.
    static QString Make(const QString &password, int iterations = DefaultIterations);
    // Whether the password matches the stored form; false for anything that is not a well-formed stored form.
    // The hashes are compared in constant time.
    static bool Verify(const QString &password, const QString &stored);
    // Whether the text has the shape of a stored form.
    static bool IsStoredForm(const QString &text);

private:
    static QByteArray Derive(const QString &password, const QByteArray &salt, int iterations);
};
