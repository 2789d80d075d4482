#pragma once

#include <QByteArray>
#include <QByteArrayView>

// CRC-16/MODBUS (reflected polynomial 0xA001, start 0xFFFF), the check of every Modbus RTU frame.
quint16 ModbusCrc16(QByteArrayView bytes);
// The frame with its CRC appended, low byte first.
QByteArray WithModbusCrc(const QByteArray &frame);
// Whether the last two bytes of the frame are the CRC of the bytes before them.
bool HasValidModbusCrc(QByteArrayView frame);
