#pragma once

#include <QWidget>

#include <memory>

class QAction;
class TCamera;
class TCameraDevices;

namespace Ui {
class TFormOneCameraSettings;
}

// The settings page of one camera, bound to its edit copy (not owned) in the settings dialog or tool that hosts it.
// It lists the machine's capture devices with their standards, inputs and sizes (analog) or the fixed IP sizes,
// enables the fields of the camera's type and opens a test preview of the values as they stand.
class TFormOneCameraSettings : public QWidget
{
    Q_OBJECT
public:
    TFormOneCameraSettings(QWidget *owner, TCamera *camera);
    ~TFormOneCameraSettings() override;

    TCamera *Camera() const { return m_camera; }
    // The device whose standards, inputs and sizes are listed; -1 none.
    int CurrentDevice() const { return m_device; }

    QAction *actTest;
    QAction *actUrlHelp;

public slots:
    // Warns about a missing video source, size or (when the device offers any) standard of an analog camera,
    // moving the focus there; otherwise shows the test preview modally.
    void actTestExecute();
    // The camera help program does not exist on this platform: nothing is started.
    void actUrlHelpExecute();

private:
    void TypeClicked();
    void VideoSourceChanged(int index);
    void SetDevice(int index);
    void DeviceSelected();
    void FillSizes();
    void ApplyEnableRules();

    std::unique_ptr<Ui::TFormOneCameraSettings> ui;
    TCamera *m_camera;
    TCameraDevices *m_devices;
    int m_device = -1;
    QList<QWidget *> m_bound;
};
