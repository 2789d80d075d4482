/*
 * Computes the checksum one bit at a time without a table, and both the appending and the checking
 * function build on that one computation.
 */
#include "ModbusCrc.h"

quint16 ModbusCrc16(QByteArrayView bytes)
{
    quint16 crc = 0xFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray WithModbusCrc(const QByteArray &frame)
{
    const quint16 crc = ModbusCrc16(frame);
    return frame + char(crc & 0xFF) + char(crc >> 8);
}

bool HasValidModbusCrc(QByteArrayView frame)
{
    // Two bytes or fewer leave nothing in front of the CRC to check.
    if (frame.size() < 3)
        return false;
    const quint16 crc = ModbusCrc16(frame.first(frame.size() - 2));
    return quint8(frame[frame.size() - 2]) == (crc & 0xFF) && quint8(frame[frame.size() - 1]) == (crc >> 8);
}
