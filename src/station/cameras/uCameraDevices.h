#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// The capture devices of the machine and what each offers, as the camera settings page lists them. The real one
// asks Qt Multimedia for the devices and sizes and the V4L2 layer for standards and inputs; tests install a fake.
class TCameraDevices
{
public:
    virtual ~TCameraDevices();

    virtual QStringList Devices() = 0;
    virtual QStringList Standards(int device) = 0;
    virtual QStringList Inputs(int device) = 0;
    // The device's distinct resolutions, smallest first.
    virtual QList<QSize> Sizes(int device) = 0;

    // The installed catalogue; the real one unless a test installed its own (not owned; null restores the real).
    static TCameraDevices *Installed();
    static void Install(TCameraDevices *devices);

    // "WxH".
    static QString SizeText(const QSize &size);
};

class TCameraDevicesQt : public TCameraDevices
{
public:
    QStringList Devices() override;
    QStringList Standards(int device) override;
    QStringList Inputs(int device) override;
    QList<QSize> Sizes(int device) override;

    // The device node of the capture device at that index of QMediaDevices::videoInputs(); empty when unknown.
    static QString DevicePath(int device);
};
