#pragma once

#include "TransmissionLink.h"

#include <QSerialPort>

// The serial link over a real port. A lost line is either an adapter that vanished (resource error) or, on a
// pseudo-terminal whose far end closed, reads that fail over and over while the port still counts as open; on
// either the port is closed at once and the loss is reported from the event loop.
class TSerialPortLink : public TSerialLink
{
    Q_OBJECT
public:
    explicit TSerialPortLink(QObject *parent = nullptr);
    ~TSerialPortLink() override;

    bool Open(const TSerialSettings &settings) override;
    bool IsOpen() const override { return m_port.isOpen(); }
    void Close() override;
    bool Write(const QByteArray &bytes) override;
    QString ErrorString() const override { return m_error; }
    void Pause(int ms) override;

private:
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);
    void Lose(const QString &reason);

    QSerialPort m_port;
    QString m_error;
};
