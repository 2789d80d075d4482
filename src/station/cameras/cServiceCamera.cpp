/*
 * Moves the workstation's cameras between TCamera objects and the XML settings file, with the
 * passwords scrambled on the way out and unscrambled on the way in. Loading and saving share the
 * key names, KeyPath and CameraKey, so what one writes the other finds. Both check the file and
 * the scrambler key before they touch a camera, but a bad key only costs a load its passwords,
 * while it stops a save altogether.
 */
#include "cServiceCamera.h"

#include "cItemCamera.h"
#include "uEncryptStr.h"
#include "uExceptionLog.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uTypes.h"

#include <QFileInfo>

namespace {

// These names are the file format: a renamed key would no longer find the values in existing
// settings files.
const QString KeyIsEnabled = QStringLiteral("IS_ENABLED");
const QString KeyCameraType = QStringLiteral("CAMERA_TYPE");
const QString KeyVideoSource = QStringLiteral("VIDEO_SOURCE");
const QString KeyUrl = QStringLiteral("URL");
const QString KeyVideoStandard = QStringLiteral("VIDEO_STANDARD");
const QString KeyVideoInput = QStringLiteral("VIDEO_INPUT");
const QString KeyVideoRotation = QStringLiteral("VIDEO_ROTATION");
const QString KeyJpegQuality = QStringLiteral("JPEG_QUALITY");
const QString KeyConnectionTimeout = QStringLiteral("CONNECTION_TIMEOUT");
const QString KeyFps = QStringLiteral("FPS");
const QString KeyReceiveTimeout = QStringLiteral("RECEIVE_TIMEOUT");
const QString KeyBrightness = QStringLiteral("BRIGHTNESS");
const QString KeySaturation = QStringLiteral("SATURATION");
const QString KeyContrast = QStringLiteral("CONTRAST");
const QString KeyColorPalette = QStringLiteral("COLOR_PALETTE");
const QString KeyLogin = QStringLiteral("LOGIN");
const QString KeyPassword = QStringLiteral("PASSW");
const QString KeyVideoSize = QStringLiteral("VIDEO_SIZE");
const QString KeyIdRtspTransport = QStringLiteral("ID_RTSP_TRANSPORT");

} // namespace

TServiceCamera::TServiceCamera(QObject *parent)
    : QObject(parent)
{}

// The key must be the same at save and at load, or the stored passwords do not come back as they
// were typed.
bool TServiceCamera::CameraKey(quint16 &key, QString *errorText)
{
    if (!qEnvironmentVariableIsSet("QUARVEL_CAMERA_SCRAMBLE_KEY")) {
        key = DefaultCameraKey;
        return true;
    }
    // A variable that is set but blank is an error and does not fall back to the default, because
    // the empty text fails to parse.
    const QString value = qEnvironmentVariable("QUARVEL_CAMERA_SCRAMBLE_KEY").trimmed();
    bool ok = false;
    const uint number = value.toUInt(&ok, 10);
    // Two different failures meet here: "abc" or "-1" does not parse, while 70000 parses but does
    // not fit the 16 bits of the key.
    if (!ok || number > 65535) {
        if (errorText)
            *errorText =
                QStringLiteral("QUARVEL_CAMERA_SCRAMBLE_KEY must be a number from 0 to 65535, not \"%1\"").arg(value);
        return false;
    }
    key = static_cast<quint16>(number);
    return true;
}

QString TServiceCamera::KeyPath(int number)
{
    // The trailing slash lets callers append a key name directly.
    return QStringLiteral("CAMERAS/CAMERA_%1/").arg(number);
}

void TServiceCamera::LoadCameras(const QString &fileName, TObjectList<TCamera> &list)
{
    // Emptied first, so each early return below leaves no cameras from an earlier load.
    list.Clear();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    quint16 key = 0;
    QString keyError;
    // A bad key does not end the load, since the other settings are stored unscrambled and can
    // still be read.
    const bool haveKey = CameraKey(key, &keyError);
    if (!haveKey)
        LogException(this, QStringLiteral("ECamera"), keyError);
    TIniXml ini(fileName);
    if (!ini.IsUsable()) {
        LogException(this, QStringLiteral("ECamera"), ini.ErrorText());
        return;
    }
    // The numbers run from 1 while list positions run from 0, so camera 3 ends up at position 2.
    // All four are created even if the file holds no keys for them; the defaults then apply.
    for (int number = 1; number <= CameraCount; ++number) {
        const QString path = KeyPath(number);
        auto *camera = new TCamera;
        camera->SetId(number);
        camera->SetIsEnabled(ini.ReadBool(path + KeyIsEnabled));
        camera->SetCameraType(ini.ReadInteger(path + KeyCameraType, 0));
        // A missing key gives 0 here, not the -1 that a new TCamera starts with; the same goes for
        // the video standard, input and size.
        camera->SetVideoSource(ini.ReadInteger(path + KeyVideoSource, 0));
        camera->SetUrl(ini.ReadString(path + KeyUrl));
        camera->SetVideoStandard(ini.ReadInteger(path + KeyVideoStandard, 0));
        camera->SetVideoInput(ini.ReadInteger(path + KeyVideoInput, 0));
        camera->SetVideoRotation(ini.ReadInteger(path + KeyVideoRotation, 0));
        camera->SetJpegQuality(ini.ReadInteger(path + KeyJpegQuality, 0));
        camera->SetConnectionTimeout(ini.ReadInteger(path + KeyConnectionTimeout, 0));
        camera->SetFps(ini.ReadInteger(path + KeyFps, 0));
        camera->SetReceiveTimeout(ini.ReadInteger(path + KeyReceiveTimeout, 0));
        camera->SetBrightness(ini.ReadInteger(path + KeyBrightness, 0));
        camera->SetSaturation(ini.ReadInteger(path + KeySaturation, 0));
        camera->SetContrast(ini.ReadInteger(path + KeyContrast, 0));
        camera->SetColorPalette(ini.ReadInteger(path + KeyColorPalette, 0));
        camera->SetLogin(ini.ReadString(path + KeyLogin));
        const QString scrambled = ini.ReadString(path + KeyPassword);
        // Without a key the stored text is not passed on as a password, because it is still
        // scrambled.
        camera->SetPassword(haveKey ? TEncryptStr::DecryptText(scrambled, key) : QString());
        camera->SetVideoSize(ini.ReadInteger(path + KeyVideoSize, 0));
        camera->SetIdRtspTransport(ini.ReadInteger(path + KeyIdRtspTransport, 0));
        // The setters above raise the flag for every value that differs from a new camera's, so it
        // is cleared once all are read.
        camera->SetIsModified(false);
        list.Add(camera);
    }
}

void TServiceCamera::SaveCameras(const QString &fileName, const TObjectList<TCamera> &list, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    quint16 key = 0;
    QString error;
    // Stops before anything is written. Passwords loaded under a bad key are empty, and saving
    // them would replace the stored ones.
    if (!CameraKey(key, &error)) {
        result.Message = error;
        LogException(this, QStringLiteral("ECamera"), error);
        return;
    }
    TIniXml ini(fileName);
    if (!ini.IsUsable()) {
        result.Message = ini.ErrorText();
        LogException(this, QStringLiteral("ECamera"), result.Message);
        return;
    }
    bool written = true;
    for (int i = 0; i < list.Count(); ++i) {
        const TCamera *camera = list[i];
        // The position decides the number, not the camera's Id: the first item goes to CAMERA_1.
        // The list must therefore be in camera order.
        const QString path = KeyPath(i + 1);
        // The &= has no short circuit, so every key is attempted and a single failure keeps
        // written false to the end.
        written &= ini.WriteBool(path + KeyIsEnabled, camera->IsEnabled());
        written &= ini.WriteInteger(path + KeyCameraType, camera->CameraType());
        written &= ini.WriteInteger(path + KeyVideoSource, camera->VideoSource());
        written &= ini.WriteString(path + KeyUrl, camera->Url());
        written &= ini.WriteInteger(path + KeyVideoStandard, camera->VideoStandard());
        written &= ini.WriteInteger(path + KeyVideoInput, camera->VideoInput());
        written &= ini.WriteInteger(path + KeyVideoRotation, camera->VideoRotation());
        written &= ini.WriteInteger(path + KeyJpegQuality, camera->JpegQuality());
        written &= ini.WriteInteger(path + KeyConnectionTimeout, camera->ConnectionTimeout());
        written &= ini.WriteInteger(path + KeyFps, camera->Fps());
        written &= ini.WriteInteger(path + KeyReceiveTimeout, camera->ReceiveTimeout());
        written &= ini.WriteInteger(path + KeyBrightness, camera->Brightness());
        written &= ini.WriteInteger(path + KeySaturation, camera->Saturation());
        written &= ini.WriteInteger(path + KeyContrast, camera->Contrast());
        written &= ini.WriteInteger(path + KeyColorPalette, camera->ColorPalette());
        written &= ini.WriteString(path + KeyLogin, camera->Login());
        // Uses the same key that LoadCameras passes to DecryptText.
        written &= ini.WriteString(path + KeyPassword, TEncryptStr::EncryptText(camera->Password(), key));
        written &= ini.WriteInteger(path + KeyVideoSize, camera->VideoSize());
        written &= ini.WriteInteger(path + KeyIdRtspTransport, camera->IdRtspTransport());
    }
    QString saveError;
    // After a failed key Save is not called at all, so a partly filled set never reaches the file.
    // The next line relies on this: saveError has a text only when Save ran, otherwise the general
    // message is used.
    if (!written || !ini.Save(&saveError)) {
        result.Message = written ? saveError : QStringLiteral("A camera key could not be written to %1").arg(fileName);
        LogException(this, QStringLiteral("ECamera"), result.Message);
        return;
    }
    // Only now do the objects match the file; on the earlier returns the flags still mark unsaved
    // edits.
    for (TCamera *camera : list)
        camera->SetIsModified(false);
    result.Ok = true;
}
