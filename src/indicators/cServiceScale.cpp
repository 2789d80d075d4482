#include "cServiceScale.h"

#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QFileInfo>
#include <QMetaProperty>

#include <cstring>

namespace {

QMetaProperty PropertyOf(const TScale &scale, const char *name)
{
    const QMetaObject *meta = scale.metaObject();
    return meta->property(meta->indexOfProperty(name));
}

bool IsKey(const TScaleKey &key, const char *name)
{
    return std::strcmp(key.Key, name) == 0;
}

void ReadKey(TScale &scale, TIniXml &file, const TScaleKey &key)
{
    const QString path = ScaleKeyPath(scale.Id(), key.Key);
    const QMetaProperty property = PropertyOf(scale, key.Property);
    switch (key.Type) {
    case TScaleKeyType::Integer:
        property.write(&scale, file.ReadInteger(path, int(key.KeyMissing)));
        break;
    case TScaleKeyType::Boolean:
        property.write(&scale, file.ReadBool(path));
        break;
    case TScaleKeyType::Float:
        property.write(&scale, file.ReadFloat(path));
        break;
    case TScaleKeyType::String:
        property.write(&scale, file.ReadString(path));
        break;
    }
}

bool WriteKey(const TScale &scale, TIniXml &file, const TScaleKey &key)
{
    const QString path = ScaleKeyPath(scale.Id(), key.Key);
    const QVariant value = PropertyOf(scale, key.Property).read(&scale);
    switch (key.Type) {
    case TScaleKeyType::Integer:
        return file.WriteInteger(path, value.toInt());
    case TScaleKeyType::Boolean:
        return file.WriteBool(path, value.toBool());
    case TScaleKeyType::Float:
        return file.WriteFloat(path, value.toDouble());
    case TScaleKeyType::String:
        return file.WriteString(path, value.toString());
    }
    return false;
}

// The copy's name: the stem with the scale's id and the chosen file's extension.
QString CopyTarget(const QString &folder, const char *stem, int scaleId, const QString &chosen)
{
    const QString suffix = QFileInfo(chosen).suffix();
    QString target = folder + QLatin1String(stem) + QString::number(scaleId);
    if (!suffix.isEmpty())
        target += QLatin1Char('.') + suffix;
    return target;
}

bool SameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// Copies chosen over target; a file chosen from the place of its copy is already there.
bool CopyOver(const QString &chosen, const QString &target)
{
    return SameFile(chosen, target) || THelpFunctions::CopyFileOverwrite(chosen, target);
}

} // namespace

void TServiceScale::ReadWorkstationSettings(const TObjectList<TScale> &list)
{
    if (SettingsFile.isEmpty() || !QFileInfo::exists(SettingsFile))
        return;
    TIniXml file(SettingsFile);
    for (TScale *scale : list)
        ReadScaleKeys(*scale, file);
}

void TServiceScale::ReadScaleKeys(TScale &scale, TIniXml &file)
{
    const bool wasModified = scale.IsModified();
    // The logo path is read right after the accuracy.
    const TScaleKey *logo = nullptr;
    for (const TScaleKey &key : ScaleKeys())
        if (IsKey(key, "LOGO_FILE_PATH"))
            logo = &key;
    for (const TScaleKey &key : ScaleKeys()) {
        if (&key == logo)
            continue;
        ReadKey(scale, file, key);
        if (IsKey(key, "ACCURACY") && logo)
            ReadKey(scale, file, *logo);
        if (IsKey(key, "ID_COMPONENT_SIZE") && scale.IdComponentSize() == 0)
            scale.SetIdComponentSize(1);
    }
    // The stored template is the chosen one, so a save keeps it.
    scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
    scale.SetWorkstationChanged(false);
    scale.SetIsModified(wasModified);
}

void TServiceScale::WriteWorkstationSettings(TScale &scale, TIniXml &file, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    QString failedCopy;
    for (const TScaleKey &key : ScaleKeys()) {
        if (IsKey(key, "RECEIPT_CUSTOM_PATH") && !CopyReceiptTemplate(scale))
            failedCopy = scale.ReceiptCustomNewPath();
        if (IsKey(key, "LOGO_FILE_PATH") && !CopyLogo(scale))
            failedCopy = scale.LogoNewPath();
        if (!WriteKey(scale, file, key)) {
            const QString detail =
                file.IsUsable() ? QStringLiteral("%1: %2").arg(file.FileName(), ScaleKeyPath(scale.Id(), key.Key))
                                : file.ErrorText();
            LogException(QStringLiteral("EScaleSettingsWrite"), detail, QStringLiteral("TServiceScale"));
            result.Message = strtxtFormSettings004;
            return;
        }
    }
    scale.SetWorkstationChanged(false);
    if (!failedCopy.isEmpty())
        result.Notice = FormatMessage(strtxtServiceScale002, failedCopy);
    result.Ok = true;
}

bool TServiceScale::CopyReceiptTemplate(TScale &scale)
{
    const QString chosen = scale.ReceiptCustomNewPath();
    if (scale.ReceiptCustomPath() == chosen)
        return true;
    if (chosen.isEmpty()) {
        scale.SetReceiptCustomPath(QString());
        return true;
    }
    const QString target = CopyTarget(THelpFunctions::GetCustomReceiptFolder(), "receipt_", scale.Id(), chosen);
    if (!CopyOver(chosen, target))
        return false;
    scale.SetReceiptCustomPath(target);
    scale.SetReceiptCustomNewPath(target);
    return true;
}

bool TServiceScale::CopyLogo(TScale &scale)
{
    const QString chosen = scale.LogoNewPath();
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return true;
    const QString target = CopyTarget(THelpFunctions::GetLogosFolder(), "logo_", scale.Id(), chosen);
    if (!CopyOver(chosen, target))
        return false;
    scale.SetLogoPath(target);
    return true;
}
