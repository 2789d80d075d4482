#pragma once

#include "uObjectList.h"

#include <QObject>
#include <QString>

class TCamera;
struct TResultRec;

// Reads and writes the four cameras of the workstation in the settings file, under CAMERAS/CAMERA_<n>/.
class TServiceCamera : public QObject
{
    Q_OBJECT
public:
    static constexpr int CameraCount = 4;
    // The camera passwords' scrambler key when the deployment sets none.
    static constexpr quint16 DefaultCameraKey = 40127;

    explicit TServiceCamera(QObject *parent = nullptr);

    // The key of the camera passwords: $QUARVEL_CAMERA_SCRAMBLE_KEY (0 to 65535) when set, else DefaultCameraKey.
    // A value that is no such number gives false with errorText set, and key untouched.
    static bool CameraKey(quint16 &key, QString *errorText = nullptr);

    // Empties the list; when the file exists, reads cameras 1 to 4 with their numbers as ids and clears their
    // modified flags. Without a usable key the passwords read empty and the reason is logged.
    void LoadCameras(const QString &fileName, TObjectList<TCamera> &list);
    // When the file exists, writes every camera under the number of its list position, all keys, and clears the
    // modified flags once the file is written; Ok at the end. No file: nothing written, not Ok, no message. A failed
    // write leaves the file and the flags as they were, with the reason in Message.
    void SaveCameras(const QString &fileName, const TObjectList<TCamera> &list, TResultRec &result);

    // "CAMERAS/CAMERA_<n>/".
    static QString KeyPath(int number);
};
