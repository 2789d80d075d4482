/*
 * Turns text into printable characters and back: UTF-8 bytes are scrambled and then packed, and
 * decryption undoes the steps in reverse order. Scrambling chains the bytes, as the key for each
 * one depends on the scrambled bytes before it, so both directions must update the key from the
 * scrambled byte. The start key must be the same both ways; another one gives different text and
 * no error.
 */
#include "uEncryptStr.h"

#include <array>

namespace {

static_assert(sizeof(TEncryptStr::PackTable) == 65, "the packing table holds 64 characters");

// Character code to table position; codes outside the table map to 0.
constexpr std::array<quint8, 256> MakeReverseTable()
{
    std::array<quint8, 256> reverse{};
    for (int i = 0; i < 64; ++i)
        reverse[static_cast<unsigned char>(TEncryptStr::PackTable[i])] = static_cast<quint8>(i);
    return reverse;
}
constexpr std::array<quint8, 256> ReverseTable = MakeReverseTable();

// The key update, in unsigned arithmetic: the product overflows an int.
quint16 NextKey(quint8 c, quint16 key)
{
    // The largest product, (255 + 65535) * 40503 = 2664692370, exceeds an int but fits quint32;
    // the cast then keeps the low 16 bits.
    return static_cast<quint16>((quint32(c) + key) * TEncryptStr::Multiplier + TEncryptStr::Addend);
}

quint32 Position(QChar c)
{
    return c.unicode() < 256 ? ReverseTable[c.unicode()] : 0;
}

} // namespace

QByteArray TEncryptStr::Scramble(const QByteArray &bytes, quint16 startKey)
{
    QByteArray result(bytes.size(), Qt::Uninitialized);
    quint16 key = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // With key 256 the high byte is 1, so byte 65 becomes 64; the next key is (64 + 256) *
        // 40503 + 11027 = 12971987, modulo 65536 = 61395, and the next byte is XOR-ed with 239.
        const quint8 c = static_cast<quint8>(bytes.at(i)) ^ static_cast<quint8>(key >> 8);
        result[i] = static_cast<char>(c);
        key = NextKey(c, key);
    }
    return result;
}

QByteArray TEncryptStr::Unscramble(const QByteArray &bytes, quint16 startKey)
{
    QByteArray result(bytes.size(), Qt::Uninitialized);
    quint16 key = startKey;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 c = static_cast<quint8>(bytes.at(i));
        result[i] = static_cast<char>(c ^ static_cast<quint8>(key >> 8));
        key = NextKey(c, key);
    }
    return result;
}

QString TEncryptStr::PackText(const QByteArray &bytes)
{
    QString result;
    result.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype count = std::min<qsizetype>(3, bytes.size() - i);
        // The first byte sits in the lowest bits, and the lowest six bits give the first
        // character: bytes 1, 2, 3 make 197121, hence table positions 1, 8, 48, 0.
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j)
            v |= static_cast<quint32>(static_cast<quint8>(bytes.at(i + j))) << (8 * j);
        for (qsizetype j = 0; j <= count; ++j)
            result += QLatin1Char(PackTable[(v >> (6 * j)) & 63]);
    }
    return result;
}

QByteArray TEncryptStr::UnpackText(const QString &text)
{
    QByteArray result;
    result.reserve(text.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < text.size(); i += 4) {
        const qsizetype count = std::min<qsizetype>(4, text.size() - i);
        // A lone character carries six bits, too few for a byte.
        if (count < 2)
            break;
        quint32 v = 0;
        for (qsizetype j = 0; j < count; ++j)
            v |= Position(text.at(i + j)) << (6 * j);
        for (qsizetype j = 0; j < count - 1; ++j)
            result += static_cast<char>((v >> (8 * j)) & 0xFF);
    }
    return result;
}

QString TEncryptStr::EncryptText(const QString &text, quint16 startKey)
{
    return PackText(Scramble(text.toUtf8(), startKey));
}

QString TEncryptStr::DecryptText(const QString &text, quint16 startKey)
{
    return QString::fromUtf8(Unscramble(UnpackText(text), startKey));
}

bool TEncryptStr::CommonStartKey(quint16 &key, QString *errorText)
{
    if (!qEnvironmentVariableIsSet("QUARVEL_SCRAMBLE_KEY")) {
        key = DefaultStartKey;
        return true;
    }
    // A variable that is set but blank is an error, not a reason to use the default.
    const QString value = qEnvironmentVariable("QUARVEL_SCRAMBLE_KEY").trimmed();
    bool ok = false;
    const uint number = value.toUInt(&ok, 10);
    if (!ok || number > 65535) {
        if (errorText)
            *errorText = QStringLiteral("QUARVEL_SCRAMBLE_KEY must be a number from 0 to 65535, not \"%1\"").arg(value);
        return false;
    }
    key = static_cast<quint16>(number);
    return true;
}
