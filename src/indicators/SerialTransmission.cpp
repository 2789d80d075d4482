/*
 * Runs a serial line in one of three shapes: polled drivers send requests, continuous ones listen
 * for a stream, and print mode ones parse whatever arrives. Received bytes pass through OnReceived
 * to Parse or TakeAnswer. ResponseTimer is both the answer timeout and the delay before a lost
 * port is reopened; OnResponseTimeout tells the two apart by whether the port is open. A failed
 * open, a failed write and a lost line all end in ReportLinkLost, which arms that timer.
 */
#include "SerialTransmission.h"

#include "SerialPortLink.h"
#include "uTimer.h"

TSerialTransmission::TSerialTransmission(TSerialShape shape, TSerialLink *link, TClock *clock, QObject *parent)
    : TTransmission(clock, parent)
    , ComPort(link ? link : new TSerialPortLink)
    , m_shape(shape)
{
    // The link belongs to this object from here on, also when the caller passed it in.
    ComPort->setParent(this);
    IsPrintMode = shape == TSerialShape::PrintMode;
    connect(ComPort, &TLink::received, this, &TSerialTransmission::OnReceived);
    connect(ComPort, &TLink::lineLost, this, &TSerialTransmission::ReportLinkLost);
    connect(ResponseTimer, &TTimer::timeout, this, &TSerialTransmission::OnResponseTimeout);
}

TSerialTransmission::~TSerialTransmission()
{
    // Signals are cut first, so closing the port cannot call back into an object being destroyed.
    ComPort->disconnect(this);
    TSerialTransmission::Disconnect();
}

// Like the setters below, ignored while the port is open, because the settings reach the port only
// in Connect.
void TSerialTransmission::SetBaudRate(TBaudRate value)
{
    if (!ComPort->IsOpen())
        m_settings.BaudRate = value;
}

void TSerialTransmission::SetDataBits(TDataBits value)
{
    if (!ComPort->IsOpen())
        m_settings.DataBits = value;
}

void TSerialTransmission::SetFlowControl(TFlowControl value)
{
    if (!ComPort->IsOpen())
        m_settings.FlowControl = value;
}

void TSerialTransmission::SetParity(TParity value)
{
    if (ComPort->IsOpen())
        return;
    m_settings.Parity = value;
    m_settings.ParityCheck = value != TParity::prNone;
}

void TSerialTransmission::SetStopBits(TStopBits value)
{
    if (!ComPort->IsOpen())
        m_settings.StopBits = value;
}

bool TSerialTransmission::Connect()
{
    if (ComPort->IsOpen())
        return true;
    BeforeOpen();
    TSerialSettings settings = m_settings;
    settings.PortName = PortName;
    const QString refusal = settings.Refusal();
    // Refused settings never reach the port, yet they are reported and retried like a failed open.
    if (!refusal.isEmpty() || !ComPort->Open(settings)) {
        ReportLinkLost(refusal.isEmpty() ? ComPort->ErrorString() : refusal);
        return false;
    }
    LastError.clear();
    // A reopen armed after a lost port is done; the first request runs its own response interval.
    ResponseTimer->Stop();
    PortAfterOpen();
    if (m_shape == TSerialShape::PrintMode) {
        // Print mode sends no requests, so an open port alone counts as good communication.
        // OnChange is raised only after a loss; a first connect stays silent.
        IsCommunicationOk = true;
        if (m_reopening) {
            m_reopening = false;
            emit OnChange();
        }
    }
    // A consumer may disconnect inside OnChange, so the port is asked again.
    return ComPort->IsOpen();
}

void TSerialTransmission::Disconnect()
{
    PollTimer->Stop();
    ResponseTimer->Stop();
    m_reopening = false;
    if (FlushTimer)
        FlushTimer->Stop();
    IsCommunicationOk = false;
    // In print mode or under m_rvkLinkRules the last weight keeps its validity.
    if (m_shape != TSerialShape::PrintMode && !m_rvkLinkRules)
        IsWeightValid = false;
    if (ComPort->IsOpen())
        ComPort->Close();
    PortAfterClose();
}

void TSerialTransmission::PortAfterOpen()
{
    ResetLinkState();
    PollTimer->Start();
}

void TSerialTransmission::PortAfterClose()
{
    IsCommunicationOk = false;
}

bool TSerialTransmission::SendRequest()
{
    if (m_rvkLinkRules && m_shape != TSerialShape::PrintMode && !ComPort->IsOpen()) {
        // Nothing is sent on a closed port; the timeout started here leads to the reopen.
        ResponseTimer->Start();
        return false;
    }
    switch (m_shape) {
    case TSerialShape::Polled:
        return SendPolledRequest();
    case TSerialShape::Continuous:
        if (!ComPort->IsOpen())
            return false;
        // Nothing is written in this shape: a request only drops old bytes and starts the wait for
        // fresh ones.
        Buffer().clear();
        ResponseTimer->Start();
        return true;
    case TSerialShape::PrintMode:
        break;
    }
    return false;
}

bool TSerialTransmission::WriteToLink(const QByteArray &bytes)
{
    if (ComPort->Write(bytes))
        return true;
    ReportLinkLost(ComPort->ErrorString());
    return false;
}

void TSerialTransmission::ReportLinkLost(const QString &reason)
{
    PollTimer->Stop();
    if (ComPort->IsOpen())
        ComPort->Close();
    PortAfterClose();
    IsWeightValid = false;
    LastError = reason;
    // If the reopen fails, Connect comes back here and arms the timer again, so attempts go on
    // until one succeeds or Disconnect is called.
    m_reopening = true;
    // The timer runs before the event, so a consumer that disconnects inside the event stops it.
    ResponseTimer->Start();
    emit OnChange();
}

void TSerialTransmission::OnReceived(const QByteArray &batch)
{
    if (!ComPort->IsOpen())
        return;
    if (m_shape == TSerialShape::PrintMode) {
        Parse(batch);
        return;
    }
    TakeAnswer(batch, m_shape != TSerialShape::Continuous);
}

void TSerialTransmission::OnResponseTimeout()
{
    ResponseTimer->Stop();
    if (m_shape == TSerialShape::PrintMode) {
        // Only a lost port runs this timer here: try to reopen it.
        if (!ComPort->IsOpen())
            Connect();
        return;
    }
    IsCommunicationOk = false;
    IsOutOfRange = false;
    ResetAfterTimeout();
    if (!ComPort->IsOpen()) {
        Connect();
        return;
    }
    // With a kMaxRetries of 2 and a count starting at 0, two timeouts just send again, and the
    // third clears the values and reports.
    if (RetryCount < kMaxRetries) {
        ++RetryCount;
        SendRequest();
        return;
    }
    if (!m_rvkLinkRules)
        IsWeightValid = false;
    ClearValues();
    emit OnChange();
    // Asking goes on after the report, so a device that answers again is picked up without a new
    // Connect.
    SendRequest();
}

// Creates the timer on the first call and later only changes its interval. It does not start the
// timer; once started and run out, the timer empties the buffer.
void TSerialTransmission::EnableFlushTimer(int intervalMs)
{
    if (!FlushTimer) {
        FlushTimer = new TTimer(intervalMs, Clock(), this);
        FlushTimer->SetSingleShot(true);
        connect(FlushTimer, &TTimer::timeout, this, [this] {
            FlushTimer->Stop();
            Buffer().clear();
        });
    }
    FlushTimer->SetInterval(intervalMs);
}
