#pragma once

#include <QByteArray>
#include <QString>

// Reversible scrambler for the passwords the program must reuse (the database login and the camera passwords in
// the settings file, the users' passwords in the database). A text becomes its UTF-8 bytes, the bytes are XOR-ed
// with a running 16-bit key, and the result is packed six bits to a printable character. The packing table, the
// multiplier and the addend are fixed for the life of the stored data; the start key is the caller's.
class TEncryptStr
{
public:
    // The built-in start key, used when the deployment sets none.
    static constexpr quint16 DefaultStartKey = 27183;
    // The 64 characters of the packed text; position = 6-bit value. No blank (settings values are stripped when
    // read) and nothing that XML or a file name would need to escape.
    static constexpr char PackTable[] = "3U2prqEFYZvKifw7z8xLcyDlRtd0hboS1X4aPJInWmVGTuOH56es9BM-CNgA_jkQ";

    static QString EncryptText(const QString &text, quint16 startKey);
    static QString DecryptText(const QString &text, quint16 startKey);

    // The start key every part of the program shares: $QUARVEL_SCRAMBLE_KEY (0 to 65535) when set, else
    // DefaultStartKey. A value that is no such number gives false with errorText set, and key untouched.
    static bool CommonStartKey(quint16 &key, QString *errorText = nullptr);

    // The steps, for tests and for keys that other devices define.
    static QByteArray Scramble(const QByteArray &bytes, quint16 startKey);
    static QByteArray Unscramble(const QByteArray &bytes, quint16 startKey);
    // Three bytes to four characters; a last group of one or two bytes gives two or three.
    static QString PackText(const QByteArray &bytes);
    // Four characters to three bytes; a last group of three or two gives two or one, a single character nothing.
    // A character outside the table counts as 0.
    static QByteArray UnpackText(const QString &text);

    // The key update: key := (scrambled byte + key) * Multiplier + Addend, modulo 65536.
    static constexpr quint16 Multiplier = 40503;
    static constexpr quint16 Addend = 11027;
};
