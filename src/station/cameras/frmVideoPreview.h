#pragma once

#include <QDialog>

class QAction;
class TCamera;
class TCameraFrameSource;
class TCameraView;
class TClock;
class TItemSettings;
class TTimer;

// The test preview of one camera's settings as they stand on the settings page, saved or not: a modal tool window
// centred on the main window, as large as the camera window's picture size of the settings being edited. The
// picture starts 300 ms after the window is made; a failure shows "VIDEO ERROR" in the caption. Escape closes it.
class TFormVideoPreview : public QDialog
{
    Q_OBJECT
public:
    // The camera's values are copied; settings gives the picture size (the default when null).
    TFormVideoPreview(QWidget *owner, const TCamera &camera, const TItemSettings *settings, TClock *clock = nullptr);
    ~TFormVideoPreview() override;

    TCameraFrameSource *Source() const { return m_source; }
    bool HasError() const { return m_error; }

    TTimer *TimerTest;
    QAction *actClose;
    TCameraView *VideoGrabber;

public slots:
    void actCloseExecute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void TimerTestTimer();
    void SetError();
    void StopPreview();

    TCameraFrameSource *m_source = nullptr;
    bool m_error = false;
    bool m_stopped = false;
};
