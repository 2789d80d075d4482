/*
 * Shares one capture device between several slave sources by taking turns on its inputs. Each
 * frame of the master drives one step: it starts the first switch, is dropped after a switch, or
 * is fed to the current slave, after which the turn moves on. With two slaves, each thus gets one
 * master frame in six. A refused switch ends the round, while a failure of the master is only
 * passed on to the slaves.
 */
#include "uCameraMultiplexer.h"

#include "uCameraFrameSource.h"
#include "uExceptionLog.h"
#include "uV4l2Device.h"

TCameraMultiplexer::TCameraMultiplexer(TCameraFrameSource *master, QObject *parent)
    : QObject(parent)
    , m_master(master)
{
    connect(m_master, &TCameraFrameSource::frameReady, this, &TCameraMultiplexer::MasterFrame);
    connect(m_master, &TCameraFrameSource::failed, this, [this](const QString &reason) {
        for (const TSlave &slave : m_slaves)
            slave.Source->Fail(reason);
    });
}

TCameraMultiplexer::~TCameraMultiplexer() = default;

void TCameraMultiplexer::AddSlave(int input, TCameraSourceFed *slave)
{
    m_slaves.append({input, slave});
}

bool TCameraMultiplexer::SwitchTo(int slave)
{
    m_current = slave;
    m_drop = DroppedFrames;
    TV4l2Device *device = m_master->InputSwitch();
    // Without an input switch a single slave can still be served, since its input never has to
    // change.
    if (!device)
        return m_slaves.size() == 1 || (Fail(QStringLiteral("the capture device cannot switch inputs")), false);
    if (!device->SetInput(m_slaves[slave].Input)) {
        Fail(QStringLiteral("switching to input %1 refused: %2").arg(m_slaves[slave].Input).arg(device->ErrorText()));
        return false;
    }
    return true;
}

void TCameraMultiplexer::MasterFrame()
{
    if (m_failed || m_slaves.isEmpty())
        return;
    if (m_current < 0) {
        // The frame that triggers the first switch is not shown, because it was taken before the
        // input was chosen.
        SwitchTo(0);
        return;
    }
    if (m_drop > 0) {
        --m_drop;
        return;
    }
    const QImage frame = m_master->LatestFrame();
    // A null picture is not fed, yet the turn still passes on.
    if (!frame.isNull())
        m_slaves[m_current].Source->Feed(frame);
    if (m_slaves.size() > 1)
        SwitchTo((m_current + 1) % int(m_slaves.size()));
}

void TCameraMultiplexer::Fail(const QString &reason)
{
    m_failed = true;
    m_error = reason;
    LogException(this, QStringLiteral("ECamera"), reason);
    for (const TSlave &slave : m_slaves)
        slave.Source->Fail(reason);
    emit failed(reason);
}
