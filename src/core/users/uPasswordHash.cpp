/*
 * Turns a password into a text fit for storing and checks a typed password against such a text.
 * Make draws a salt, derives the hash and joins the four fields; Verify splits the text, derives
 * again with the salt and count found there and compares. Both use Derive, so blanks are stripped
 * alike on storing and on checking.
 */
#include "uPasswordHash.h"

#include "uHelpFunctions.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
const QChar Separator = QLatin1Char('$');
// Far above any count we would ever store; keeps a forged text from making a check run for ever.
constexpr int MaxIterations = 10000000;

struct TParts
{
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Hash;
};

bool Split(const QString &stored, TParts &parts)
{
    const QStringList fields = stored.split(Separator);
    if (fields.size() != 4 || fields.at(0) != Scheme)
        return false;
    bool ok = false;
    parts.Iterations = fields.at(1).toInt(&ok);
    if (!ok || parts.Iterations < 1 || parts.Iterations > MaxIterations)
        return false;
    // With this option a damaged field fails to decode instead of yielding other bytes.
    const auto salt = QByteArray::fromBase64Encoding(fields.at(2).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(fields.at(3).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != TPasswordHash::HashBytes)
        return false;
    parts.Salt = salt.decoded;
    parts.Hash = hash.decoded;
    return true;
}

bool ConstantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the full length without an early exit, so the time taken does
    // not show how many leading bytes agree.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

QByteArray TPasswordHash::Derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, THelpFunctions::StripBlanks(password).toUtf8(), salt, iterations, HashBytes);
}

QString TPasswordHash::Make(const QString &password, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 of them. SaltBytes has to stay a multiple of
    // 4, or the last bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
    const QByteArray hash = Derive(password, salt, iterations);
    return Scheme + Separator + QString::number(iterations) + Separator + QString::fromLatin1(salt.toBase64()) +
           Separator + QString::fromLatin1(hash.toBase64());
}

bool TPasswordHash::Verify(const QString &password, const QString &stored)
{
    TParts parts;
    if (!Split(stored, parts))
        return false;
    return ConstantTimeEqual(Derive(password, parts.Salt, parts.Iterations), parts.Hash);
}

bool TPasswordHash::IsStoredForm(const QString &text)
{
    TParts parts;
    return Split(text, parts);
}
