/*
 * Moves scales between the database, the workstation's settings file and memory. Loading creates
 * the scales from the database and then fills in their file keys by scale id. Saving goes through
 * the list in one transaction: for each scale the database row first, then its keys and copied
 * files, guided by DatabaseChanged and WorkstationChanged. The settings file itself is saved once
 * at the end, outside the transaction. A rollback puts the scales in memory back as they were, so
 * the same list can be saved again.
 */
#include "cServiceScale.h"

#include "cManagerUsers.h"
#include "uConnectionFb.h"
#include "uExceptionLog.h"
#include "uFormatMessage.h"
#include "uHelpFunctions.h"
#include "uIniXml.h"
#include "uMessageKeys.h"
#include "uServiceHelper.h"
#include "uStatusReader.h"
#include "uTransactionScope.h"
#include "uTypes.h"

#include <QFileInfo>
#include <QMetaProperty>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstring>
#include <memory>

namespace {

const QString SelectScales = QStringLiteral("select * from SCALE_SELECT_LIST");
const QString SaveScaleProcedure = QStringLiteral("SCALE_INSERT_UPDATE");
constexpr int StatusDeactivated = 4;

// The open database connection, or null; a lost one is opened again first.
TConnectionFb *OpenConnection()
{
    TConnectionFb *connection = TConnectionFb::AccessInstance(TConnectionFb::RequestGet);
    return connection && connection->EnsureOpen() ? connection : nullptr;
}

// What a save may change in a scale, put back when the save fails.
struct TScaleState
{
    // Becomes null when the scale is freed, so a late restore skips it.
    QPointer<TScale> Scale;
    int Id;
    bool IsActive;
    QString LogoPath;
    QString LogoNewPath;
    QString ReceiptCustomPath;
    QString ReceiptCustomNewPath;
    bool DatabaseChanged;
    bool WorkstationChanged;
    bool Modified;
};

TScaleState KeepState(TScale &scale)
{
    // The values are matched to the fields by position. Several neighbours have the same type, so
    // a swapped pair would compile and restore the wrong values.
    return {&scale,
            scale.Id(),
            scale.IsActive(),
            scale.LogoPath(),
            scale.LogoNewPath(),
            scale.ReceiptCustomPath(),
            scale.ReceiptCustomNewPath(),
            scale.DatabaseChanged(),
            scale.WorkstationChanged(),
            scale.IsModified()};
}

void RestoreState(const TScaleState &state)
{
    TScale *scale = state.Scale;
    if (!scale)
        return;
    // The qualified call runs the base class setter directly, whatever TScale does in its own.
    scale->TItemDBBase::SetId(state.Id);
    scale->SetIsActive(state.IsActive);
    scale->SetLogoPath(state.LogoPath);
    scale->SetLogoNewPath(state.LogoNewPath);
    scale->SetReceiptCustomPath(state.ReceiptCustomPath);
    scale->SetReceiptCustomNewPath(state.ReceiptCustomNewPath);
    // The flags last: the setters above raise them.
    scale->SetDatabaseChanged(state.DatabaseChanged);
    scale->SetWorkstationChanged(state.WorkstationChanged);
    scale->SetIsModified(state.Modified);
}

// The name must match a declared property of TScale exactly. For an unknown name Qt returns an
// invalid property: writing to it does nothing, and reading it gives an empty value, which
// WriteKey would store as 0, false or an empty text.
QMetaProperty PropertyOf(const TScale &scale, const char *name)
{
    const QMetaObject *meta = scale.metaObject();
    return meta->property(meta->indexOfProperty(name));
}

bool IsKey(const TScaleKey &key, const char *name)
{
    // Compares the text and not the pointers, and upper and lower case count as different.
    return std::strcmp(key.Key, name) == 0;
}

void ReadKey(TScale &scale, TIniXml &file, const TScaleKey &key)
{
    const QString path = ScaleKeyPath(scale.Id(), key.Key);
    const QMetaProperty property = PropertyOf(scale, key.Property);
    // The key's type picks the reader, and WriteKey must use the matching writer, or a value would
    // not come back as it was saved. Only integers pass a value of their own for a missing key.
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
    // Read through the property system, so a new key needs only a table entry and a property, and
    // no code here.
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
    // Reached only for a type outside the four cases; the caller then treats the key as not
    // written.
    return false;
}

// The copy's name: the stem with the scale's id and the chosen file's extension.
QString CopyTarget(const QString &folder, const char *stem, int scaleId, const QString &chosen)
{
    // For scale 3 and a chosen "brand.png" the stem "logo_" gives "logo_3.png". The folder is
    // joined without a separator, so it must already end with one. A file without an extension
    // gives a name without a dot.
    const QString suffix = QFileInfo(chosen).suffix();
    QString target = folder + QLatin1String(stem) + QString::number(scaleId);
    if (!suffix.isEmpty())
        target += QLatin1Char('.') + suffix;
    return target;
}

bool SameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // The canonical path resolves links and relative parts, and is empty for a file that does not
    // exist. Without the test for empty, two missing files would count as the same one.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// Copies chosen over target; a file chosen from the place of its copy is already there.
bool CopyOver(const QString &chosen, const QString &target)
{
    return SameFile(chosen, target) || THelpFunctions::CopyFileOverwrite(chosen, target);
}

} // namespace

TServiceScale::TServiceScale(QObject *parent)
    : QObject(parent)
{}

TServiceScale::~TServiceScale() = default;

void TServiceScale::GetScales(TObjectList<TScale> &list)
{
    TConnectionFb *connection = OpenConnection();
    // Returns before the list is cleared, so the scales in memory survive a lost connection.
    if (!connection)
        return;
    list.Clear();
    const TServiceHelper helper(this, connection);
    TResultRec result;
    QSqlQuery query = helper.NewQuery();
    if (!helper.Read(query, SelectScales, {}, result))
        return;
    while (query.next()) {
        auto *scale = new TScale();
        scale->LoadFromQuery(query, true);
        scale->SetDescription(query.value(QStringLiteral("DESCRIPTION")).toString());
        list.Add(scale);
        // Both flags are cleared after the last setter, so a freshly loaded scale has nothing to
        // save.
        scale->SetIsModified(false);
        scale->SetDatabaseChanged(false);
    }
    // The loop ends in the same way at the last row and at a read error; only the query's error
    // tells them apart. The scales read up to then stay in the list.
    if (query.lastError().isValid())
        helper.Fail(result, query.lastError().text());
}

void TServiceScale::WriteScale(TScale &scale, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TConnectionFb *connection = OpenConnection();
    // Having nothing to write counts as success: no connection, an unchanged row, or a scale that
    // was added and deleted again before it was ever saved.
    if (!connection || !scale.DatabaseChanged() || TStatusReader::IsNewAndDeleted(scale)) {
        result.Ok = true;
        return;
    }
    const TServiceHelper helper(this, connection);
    helper.RetryOnConflict(result, [&] {
        // The function may run more than once, so each attempt starts with an empty result.
        THelpFunctions::InitResultRec(result);
        TTransactionScope scope(connection);
        WriteScaleRow(helper, scope, scale, result);
    });
}

void TServiceScale::WriteScaleRow(const TServiceHelper &helper, TTransactionScope &scope, TScale &scale,
                                  TResultRec &result)
{
    const TDbParams params = {
        {QStringLiteral("ID"), scale.Id()},
        {QStringLiteral("NAME"), THelpFunctions::StripBlanks(scale.Name())},
        {QStringLiteral("DESCRIPTION"), THelpFunctions::StripBlanks(scale.Description())},
        {QStringLiteral("ID_USER"), TManagerUsers::CurrentUserId()},
        {QStringLiteral("IS_DELETED"), scale.IsDeleted() ? 1 : 0},
    };
    if (!TStatusReader::WriteItem(helper, scope, SaveScaleProcedure, params, scale,
                                  FormatMessage(strtxtServiceScale001, scale.Name()), result))
        return;
    // In use: the row stays as it was and the scale is no longer used here; the row is written again next time.
    if (result.Code == StatusDeactivated)
        scale.SetIsActive(false);
    else
        scale.SetDatabaseChanged(false);
    // The flags above change before the commit. In a save of the whole list, a later failure puts
    // them back through the kept states.
    helper.Commit(scope, result);
}

void TServiceScale::SaveScales(const TObjectList<TScale> &list, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    TConnectionFb *connection = OpenConnection();
    if (!connection) {
        result.Ok = true;
        return;
    }
    const TServiceHelper helper(this, connection);
    std::unique_ptr<TIniXml> file;
    // Without an existing file no keys are written, and WorkstationChanged stays raised for the
    // scales concerned. The file is opened outside the retried function, so all attempts work on
    // the same object.
    if (!SettingsFile.isEmpty() && QFileInfo::exists(SettingsFile))
        file = std::make_unique<TIniXml>(SettingsFile);
    QList<QPointer<TScale>> keysWritten;
    // A transaction that loses a conflict with another workstation runs again; the keys it wrote into the file
    // are written again with the same values.
    helper.RetryOnConflict(result, [&] {
        THelpFunctions::InitResultRec(result);
        // Only the scales of the last attempt count, so the list starts empty each time.
        keysWritten.clear();
        TTransactionScope scope(connection);
        // Every scale as it is before anything is written, so a failure leaves the list ready to be saved again.
        QList<TScaleState> states;
        states.reserve(list.Count());
        for (TScale *scale : list)
            states.append(KeepState(*scale));
        // The restore is also what makes a second attempt work: without it DatabaseChanged would
        // already be lowered and the rows just rolled back would be skipped. The states are
        // captured by copy because they are declared after the scope and so destroyed before it; a
        // rollback from the scope's destructor would otherwise read freed memory.
        scope.OnRollback([states] {
            for (const TScaleState &state : states)
                RestoreState(state);
        });

        QString notice;
        bool failed = false;
        for (int i = 0; i < list.Count() && !failed; ++i) {
            TScale &scale = *list.At(i);
            // Such a scale has no row to mark as deleted and gets no keys in the file either.
            if (TStatusReader::IsNewAndDeleted(scale))
                continue;
            TResultRec one;
            // The row goes first, since saving it can change the scale's id, and the key paths and
            // the names of copied files contain that id.
            if (scale.DatabaseChanged()) {
                WriteScale(scale, one);
                failed = !one.Ok;
            }
            if (!failed && scale.WorkstationChanged() && file) {
                // WriteWorkstationSettings resets the result, so a notice from the row has to be
                // taken out before the call.
                if (!one.Notice.isEmpty())
                    notice = one.Notice;
                WriteWorkstationSettings(scale, *file, one);
                failed = !one.Ok;
                if (!failed)
                    keysWritten.append(&scale);
            }
            if (failed) {
                // Undoes the rows of the earlier scales too, and brings back the state of every
                // scale in the list.
                scope.Rollback();
                result = one;
                result.Ok = false;
                result.Notice.clear();
                // The index of the scale that failed, so the caller can point to it: a failure at
                // the third scale gives 2.
                result.Code = i;
                break;
            }
            // Only one notice is reported in the end, the last one met in list order.
            if (!one.Notice.isEmpty())
                notice = one.Notice;
            // Lowered before the commit; if that is rolled back, the kept state raises it again.
            scale.SetIsModified(false);
        }
        if (!failed) {
            if (helper.Commit(scope, result)) {
                result.Notice = notice;
                result.Ok = true;
            } else {
                // A failed commit concerns the whole list, so no index is given.
                result.Code = -1;
            }
        }
    });

    // The settings file is written last, also after a failure: keys written before it stay.
    if (file && file->IsModified()) {
        QString error;
        if (!file->Save(&error)) {
            LogException(this, QStringLiteral("EScaleSettingsWrite"), error);
            // Their keys never reached the disk, so the flag is raised again and the next save
            // writes them.
            for (const QPointer<TScale> &scale : keysWritten)
                if (scale)
                    scale->SetWorkstationChanged(true);
            // An earlier database error keeps its own message. After a successful commit the rows
            // stay saved, and only the result turns into a failure.
            if (result.Ok) {
                result.Ok = false;
                result.Code = -1;
                result.Notice.clear();
                result.Message = strtxtFormSettings004 + QLatin1Char('\n') + file->FileName();
            }
        }
    }
}

void TServiceScale::ReadWorkstationSettings(const TObjectList<TScale> &list)
{
    // Without a file the scales keep the values they have.
    if (SettingsFile.isEmpty() || !QFileInfo::exists(SettingsFile))
        return;
    TIniXml file(SettingsFile);
    for (TScale *scale : list)
        ReadScaleKeys(*scale, file);
}

void TServiceScale::ReadScaleKeys(TScale &scale, TIniXml &file)
{
    // Kept because the property writes below raise the flag, although reading is not an edit.
    const bool wasModified = scale.IsModified();
    // The logo path is read right after the accuracy.
    const TScaleKey *logo = nullptr;
    for (const TScaleKey &key : ScaleKeys())
        if (IsKey(key, "LOGO_FILE_PATH"))
            logo = &key;
    for (const TScaleKey &key : ScaleKeys()) {
        // Skipped at its own place in the table because it is read after ACCURACY. If the table
        // had no ACCURACY key, the logo path would not be read at all.
        if (&key == logo)
            continue;
        ReadKey(scale, file, key);
        if (IsKey(key, "ACCURACY") && logo)
            ReadKey(scale, file, *logo);
        // An id of 0 is replaced by 1, so the rest of the program does not meet a scale without a
        // component size.
        if (IsKey(key, "ID_COMPONENT_SIZE") && scale.IdComponentSize() == 0)
            scale.SetIdComponentSize(1);
    }
    // The stored template is the chosen one, so a save keeps it.
    scale.SetReceiptCustomNewPath(scale.ReceiptCustomPath());
    // Comes after all setters, including the one for the template, or the scale would look changed
    // straight after loading.
    scale.SetWorkstationChanged(false);
    scale.SetIsModified(wasModified);
}

void TServiceScale::WriteWorkstationSettings(TScale &scale, TIniXml &file, TResultRec &result)
{
    THelpFunctions::InitResultRec(result);
    // A copy that fails does not stop the save: the old path stays and is written, and the file's
    // name goes into a notice. If both copies fail, the one whose key comes later in the table is
    // named.
    QString failedCopy;
    for (const TScaleKey &key : ScaleKeys()) {
        // The copy runs just before its own key is written, so WriteKey already stores the path of
        // the copy and not that of the chosen file.
        if (IsKey(key, "RECEIPT_CUSTOM_PATH") && !CopyReceiptTemplate(scale))
            failedCopy = scale.ReceiptCustomNewPath();
        if (IsKey(key, "LOGO_FILE_PATH") && !CopyLogo(scale))
            failedCopy = scale.LogoNewPath();
        if (!WriteKey(scale, file, key)) {
            // A usable file is reported with its name and the key that failed, an unusable one
            // with its own error text.
            const QString detail =
                file.IsUsable() ? QStringLiteral("%1: %2").arg(file.FileName(), ScaleKeyPath(scale.Id(), key.Key))
                                : file.ErrorText();
            LogException(QStringLiteral("EScaleSettingsWrite"), detail, QStringLiteral("TServiceScale"));
            result.Message = strtxtFormSettings004;
            // Leaves at the first key that fails, with WorkstationChanged still raised. Keys set
            // before it stay in the file object.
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
    // ReadScaleKeys makes both paths equal, so a template nobody changed ends here without a copy.
    if (scale.ReceiptCustomPath() == chosen)
        return true;
    // An emptied choice removes the template from the scale; the file copied earlier stays in the
    // folder.
    if (chosen.isEmpty()) {
        scale.SetReceiptCustomPath(QString());
        return true;
    }
    const QString target = CopyTarget(THelpFunctions::GetCustomReceiptFolder(), "receipt_", scale.Id(), chosen);
    if (!CopyOver(chosen, target))
        return false;
    scale.SetReceiptCustomPath(target);
    // Both paths now name the copy, so the next save finds no difference and copies nothing.
    scale.SetReceiptCustomNewPath(target);
    return true;
}

bool TServiceScale::CopyLogo(TScale &scale)
{
    const QString chosen = scale.LogoNewPath();
    // Unlike the template, an empty choice keeps the current logo path, and so does a chosen path
    // that is not a file. Neither counts as a failed copy.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return true;
    const QString target = CopyTarget(THelpFunctions::GetLogosFolder(), "logo_", scale.Id(), chosen);
    if (!CopyOver(chosen, target))
        return false;
    // LogoNewPath is left as chosen, so a later write of this scale's keys copies the logo again
    // if the file is still there.
    scale.SetLogoPath(target);
    return true;
}
