/*
 * Runs the custom element manager against a test database and real files, and checks what it
 * reports as well as what it leaves behind. init() gives each test a new session holding one
 * stored element, 390 'Truck', and a temporary folder; cleanup() drops both. A test hands a
 * TResultRec to the manager, then compares Ok, Code and Message with the element's lists, the
 * database rows or the files on disk. The manager is one shared instance, so a save chooser set by
 * a test has to be taken out again. Requests to open a file end in TOpenRecorder, which has to
 * exist before the call.
 */
#include "ElementTestKit.h"
#include "TModelCheck.h"
#include "cDataSourceFiles.h"
#include "cServiceCustomElement.h"
#include "uFormatMessage.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uMessageKeys.h"
#include "uTypes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>

using namespace ElementKit;

namespace {

TManagerCustomElement *Manager()
{
    return TManagerCustomElement::Instance();
}

// Owner read and write, nothing else.
bool IsPrivateFile(const QString &path)
{
    // The owner's execute bit counts as forbidden too: mode 0600 passes, while 0700 and 0640 fail.
    const QFile::Permissions others = QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(path);
    // Comparing with the whole mask asks for both owner bits. A test for non-zero would let a
    // read-only file of mode 0400 through.
    return (permissions & (QFile::ReadOwner | QFile::WriteOwner)) == (QFile::ReadOwner | QFile::WriteOwner) &&
           !(permissions & others);
}

} // namespace

// Records what the desktop is asked to open.
class TOpenRecorder : public QObject
{
    Q_OBJECT
public:
    // Takes over the "file" scheme for as long as the recorder lives, so opening a local file
    // calls the slot and starts no application. The slot is found by its name at run time:
    // renaming open() without changing this string still compiles, but nothing is recorded.
    TOpenRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~TOpenRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> Opened;
public slots:
    void open(const QUrl &url) { Opened << url; }
};

// The element manager: attaching files and pictures, validation, rights, and what becomes of stored content on disk.
class TestManagerCustomElement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestSession> m_session;
    // Holds a test's source files and save targets. QTemporaryDir deletes the folder with its
    // contents when the pointer is reset.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString LocalFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir->filePath(name);
        WriteTestFile(path, content);
        return path;
    }

    // A stored file row of element 390 with this name and content; its id.
    int StoredFile(int id, const QString &name, const QByteArray &content, bool picture = false)
    {
        // A table name cannot be bound as a parameter, so it is put into the text, while the
        // values are bound. The columns named in the insert are the same for files and pictures.
        const QString table = picture ? QStringLiteral("ELEM_PICTURES") : QStringLiteral("ELEM_FILES");
        // QVERIFY returns without a value and so cannot stand in a function that returns int. A
        // failed insert is therefore logged, and the id is returned either way.
        if (!m_session->Exec(
                QStringLiteral("insert into %1 (ID, ID_ELEMENT, NAME, FILE_VALUE) values (?, 390, ?, ?)").arg(table),
                {id, name, content}))
            qWarning() << m_session->Failure();
        return id;
    }

private slots:
    // Qt Test runs a data function before init(), so message texts used in the data rows have to
    // be loaded here, once for the whole run.
    void initTestCase()
    {
        // The texts that the data functions read.
        TFormResources catalogue;
    }

    void init()
    {
        m_session = std::make_unique<TTestSession>();
        QVERIFY2(m_session->IsValid(), qPrintable(m_session->Error()));
        QVERIFY2(SeedVehicleType(*m_session), qPrintable(m_session->Failure()));
        // Element 390 is the row that StoredFile() attaches content to and that rights() loads.
        // Its type 301 is the one that inactiveTypeTakesNoNewElement() switches off.
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                               "values (390, 'Truck', 301)")));
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        m_session.reset();
        m_dir.reset();
    }

    void sizeLimits_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("refusal");
        // The limit itself is still allowed: 10 * 1024 * 1024 = 10485760 bytes pass and one byte
        // more is refused. Pictures have half of that, 5242880. An empty refusal text stands for
        // success.
        QTest::newRow("file of 10 MB") << false << qint64(10485760) << QString();
        QTest::newRow("file above") << false << qint64(10485761) << strtxtManagerCustomElement001;
        QTest::newRow("picture of 5 MB") << true << qint64(5242880) << QString();
        QTest::newRow("picture above") << true << qint64(5242881) << strtxtManagerCustomElement003;
    }

    void sizeLimits()
    {
        QFETCH(bool, picture);
        QFETCH(qint64, size);
        QFETCH(QString, refusal);
        // A JPEG padded after its end: readers stop at its end marker.
        const QString path = WritePicture(m_dir->filePath(QStringLiteral("big.jpg")));
        QFile file(path);
        // Stretches the small picture to the exact size under test, so no image of 5 or 10 MB has
        // to be produced.
        QVERIFY(file.resize(size));
        auto element = NewVehicle(QStringLiteral("Truck"));
        CheckModels({element->FilesDataSource, element->PicturesDataSource});
        TResultRec result;
        if (picture)
            Manager()->AddPicture(*element, path, result);
        else
            Manager()->AddFile(*element, path, result);
        QCOMPARE(result.Ok, refusal.isEmpty());
        QCOMPARE(result.Message, refusal);
        const int rows = picture ? element->ListPictures.Count() : element->ListFiles.Count();
        // A refused file must not leave a row in the list, besides giving the message.
        QCOMPARE(rows, refusal.isEmpty() ? 1 : 0);
        if (!refusal.isEmpty())
            return;
        // A picture is a TFile as well, so one set of checks serves both lists.
        const TFile *added = picture ? static_cast<TFile *>(element->ListPictures.At(0)) : element->ListFiles.At(0);
        // The size is that of the whole padded file, not of the image inside it.
        QCOMPARE(added->FileSize(), int(size));
        QCOMPARE(added->Name(), QStringLiteral("big.jpg"));
        QCOMPARE(added->FilePath(), path);
        // A newly added file has no type yet. Type 0 is what validate() later expects to be
        // refused.
        QCOMPARE(added->IdAttributeType(), 0);
        QVERIFY(added->IsModified());
        if (picture) {
            // The grid shows the thumbnail before anything is saved.
            QCOMPARE(element->ListPictures.At(0)->Image().size(), QSize(100, 75));
            QVERIFY(element->PicturesDataSource->Modified());
        }
    }

    void missingAndUnreadablePictures()
    {
        auto element = NewVehicle(QStringLiteral("Truck"));
        TResultRec result;
        Manager()->AddFile(*element, m_dir->filePath(QStringLiteral("none.txt")), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerCustomElement002);
        Manager()->AddPicture(*element, LocalFile(QStringLiteral("bad.jpg"), "no picture at all"), result);
        QVERIFY(!result.Ok);
        // The message has a %s placeholder whose filling depends on the failure. The test compares
        // the fixed text before it and then asks for something more after it, so an empty reason
        // would fail.
        const QString prefix = strtxtManagerCustomElement013.left(strtxtManagerCustomElement013.indexOf("%s"));
        QVERIFY2(result.Message.startsWith(prefix) && result.Message.size() > prefix.size(),
                 qPrintable(result.Message));
        QVERIFY(element->ListPictures.IsEmpty());
    }

    void validate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("elementType");
        QTest::addColumn<int>("fileTypes"); // 0: a typed file, 1: an untyped file at row 1, 2: deleted untyped
        QTest::addColumn<bool>("untypedPicture");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The code alone does not tell the outcome: 0 comes with success and also with the refused
        // picture, 1 with a missing name and also with an untyped file. Ok and the message have to
        // be read with it.
        QTest::newRow("fine") << "Truck" << VehicleType << 0 << false << 0 << QString();
        // A name of one blank counts as no name.
        QTest::newRow("no name") << " " << VehicleType << 0 << false << 1 << strtxtManagerCustomElement009;
        // Rows with two faults fix the order of the checks: a missing type is reported before a
        // missing name, an untyped file also before a missing name, and an untyped picture before
        // an untyped file.
        QTest::newRow("no name, no type") << "" << 0 << 0 << false << 2 << strtxtManagerCustomElement010;
        QTest::newRow("untyped file") << "" << VehicleType << 1 << false << 1 << strtxtManagerCustomElement011;
        QTest::newRow("picture wins") << "Truck" << VehicleType << 1 << true << 0 << strtxtManagerCustomElement012;
        QTest::newRow("deleted untyped file") << "Truck" << VehicleType << 2 << false << 0 << QString();
    }

    void validate()
    {
        QFETCH(QString, name);
        QFETCH(int, elementType);
        QFETCH(int, fileTypes);
        QFETCH(bool, untypedPicture);
        QFETCH(int, code);
        QFETCH(QString, message);
        auto element = NewVehicle(name);
        element->SetIdElementType(elementType);
        TResultRec result;
        // Both files start without a type. Row 0 is given one below, so a complaint about files
        // can come from row 1 alone: typed for 0, left untyped for 1, untyped but deleted for 2.
        Manager()->AddFile(*element, LocalFile(QStringLiteral("a.txt"), "a"), result);
        Manager()->AddFile(*element, LocalFile(QStringLiteral("b.txt"), "b"), result);
        element->ListFiles.At(0)->SetIdAttributeType(DocumentsType);
        if (fileTypes == 0)
            element->ListFiles.At(1)->SetIdAttributeType(DocumentsType);
        if (fileTypes == 2)
            Manager()->DeleteFile(*element, 1, result);
        if (untypedPicture)
            Manager()->AddPicture(*element, WritePicture(m_dir->filePath(QStringLiteral("p.jpg"))), result);
        Manager()->Validate(*element, result);
        QCOMPARE(result.Ok, message.isEmpty());
        QCOMPARE(result.Code, code);
        QCOMPARE(result.Message, message);
    }

    // An inactive element type (one deleted while its elements use it) takes no new element; its stored elements
    // are still saved.
    void inactiveTypeTakesNoNewElement()
    {
        QVERIFY(m_session->Exec(QStringLiteral("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID = 301")));
        auto element = NewVehicle(QStringLiteral("Van"));
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY(!result.Ok);
        // The same code that validate() expects for an element without a type; the message tells
        // the two apart.
        QCOMPARE(result.Code, 2);
        QCOMPARE(result.Message, strtxtManagerCustomElement014);
        // The one row left is 390 from init(), so the refused element was not inserted.
        QCOMPARE(m_session->Scalar(QStringLiteral("select count(*) from ELEMENTS")).toInt(), 1);

        TCustomElement stored;
        stored.SetId(390);
        // Loading first fills in the stored type, so the save below changes the name of an
        // existing element whose type is inactive.
        Manager()->LoadElement(stored, result);
        stored.SetName(QStringLiteral("Truck 2"));
        Manager()->SaveElement(stored, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ELEMENTS where ID = 390")).toString(),
                 QStringLiteral("Truck 2"));
    }

    void savedElementIdAndModifiedFlags()
    {
        auto element = NewVehicle(QStringLiteral("Van"));
        // Freshly prepared values are no change; the element itself is new.
        element->SetIsModified(false);
        QVERIFY(!element->IsElementModified());
        element->SetIsModified(true);
        TResultRec result;
        Manager()->SaveElement(*element, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        // Ids up to 300 belong to the protected range that builtInElementIsKept() tests at its
        // upper end, so a new element has to get a higher one.
        QVERIFY(element->Id() > 300);
        QCOMPARE(Manager()->SavedElementId, element->Id());

        // A lone deleted picture is a change.
        Manager()->AddPicture(*element, WritePicture(m_dir->filePath(QStringLiteral("p.jpg"))), result);
        // Adding a picture marks it as modified. The mark is taken off so that the deletion below
        // is the one change left to detect.
        element->ListPictures.At(0)->SetIsModified(false);
        QVERIFY(!element->IsElementModified());
        // Row -1 names no picture: the call must be ignored and must not count as a change.
        Manager()->DeletePicture(*element, -1, result);
        QVERIFY(!element->IsElementModified());
        Manager()->DeletePicture(*element, 0, result);
        // Deleting marks the picture and leaves it at its row. ClearPictures() at the end of this
        // test, in contrast, empties the list, marked pictures included.
        QVERIFY(element->ListPictures.At(0)->IsDeleted());
        QVERIFY(element->IsElementModified());

        // A refused save does not move the remembered id.
        element->SetName(QString());
        Manager()->SaveElement(*element, result);
        QVERIFY(!result.Ok);
        QCOMPARE(Manager()->SavedElementId, element->Id());
        Manager()->ClearPictures(*element);
        QVERIFY(element->ListPictures.IsEmpty());
    }

    void rights_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("author");
        QTest::addColumn<bool>("allowed");
        // Author 1 is the session's own user and 0 means no author yet. Level 8 changes nothing,
        // level 9 allows own and authorless elements, and level 10 allows those of others too.
        QTest::newRow("8 own") << 8 << 1 << false;
        QTest::newRow("9 own") << 9 << 1 << true;
        QTest::newRow("9 new") << 9 << 0 << true;
        QTest::newRow("9 other") << 9 << 2 << false;
        QTest::newRow("10 other") << 10 << 2 << true;
    }

    void rights()
    {
        QFETCH(int, level);
        QFETCH(int, author);
        QFETCH(bool, allowed);
        m_session->Access.Levels.insert(45, level);
        TCustomElement element;
        element.SetId(390);
        TResultRec result;
        Manager()->LoadElement(element, result);
        // Loading succeeds at level 8 as well; the levels in these rows make their difference on
        // saving and deleting.
        QVERIFY(result.Ok);
        // The author is set on the loaded object and not in the table, so the outcome depends on
        // the author the object carries.
        element.SetIdAuthor(author);
        element.SetName(QStringLiteral("Lorry"));
        Manager()->SaveElement(element, result);
        QCOMPARE(result.Ok, allowed);
        if (!allowed)
            QCOMPARE(result.Message, strtxtManagerAccessGroup006);
        QCOMPARE(m_session->Scalar(QStringLiteral("select NAME from ELEMENTS where ID = 390")).toString(),
                 allowed ? QStringLiteral("Lorry") : QStringLiteral("Truck"));

        Manager()->DeleteElement(element, result);
        QCOMPARE(result.Ok, allowed);
        if (!allowed) {
            QCOMPARE(result.Message, strtxtManagerAccessGroup004);
            QVERIFY(!element.IsDeleted());
        }
        // Deleting keeps the row and sets IS_DELETED, so the flag is read here; a count of rows
        // would not show the difference.
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_DELETED from ELEMENTS where ID = 390")).toInt(),
                 allowed ? 1 : 0);
    }

    void builtInElementIsKept()
    {
        QVERIFY(m_session->Exec(QStringLiteral("insert into ELEMENTS (ID, NAME, ID_ELEMENT_TYPE) "
                                               "values (300, 'Built in', 1)")));
        TCustomElement element;
        element.SetId(300);
        TResultRec result;
        Manager()->LoadElement(element, result);
        // A planted value that shows whether the refusal touches the code: DeleteElement() must
        // leave it at 77 and report through Ok and Message.
        result.Code = 77;
        Manager()->DeleteElement(element, result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Code, 77);
        QCOMPARE(result.Message, strtxtManagerCustomElement004);
        QVERIFY(!element.IsDeleted());
        QCOMPARE(m_session->Scalar(QStringLiteral("select IS_DELETED from ELEMENTS where ID = 300")).toInt(), 0);
    }

    void storedNamesStayInTheScratchFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        // The stored name is cut down to its last part, with slash and backslash both taken as
        // separators, and control characters are dropped: "a\b" becomes "b".
        QTest::newRow("parent") << "../x"
                                << "x";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "passwd";
        QTest::newRow("backslash") << "a\\b"
                                   << "b";
        QTest::newRow("control characters") << "re\tport\x01.txt"
                                            << "report.txt";
        // When nothing usable is left, as with "", ".." and "dir/", the name is made from the row
        // id: "file-" and 401.
        QTest::newRow("empty") << ""
                               << "file-401";
        QTest::newRow("dot dot") << ".."
                                 << "file-401";
        QTest::newRow("trailing slash") << "dir/"
                                        << "file-401";
    }

    void storedNamesStayInTheScratchFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        TOpenRecorder recorder;
        StoredFile(401, stored, "first");
        TFile file;
        // Nothing but the id is set on the object, so both the name and the content have to come
        // from row 401.
        file.SetId(401);
        TResultRec result;
        Manager()->OpenFile(&file, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(recorder.Opened.size(), 1);
        const QString path = recorder.Opened.at(0).toLocalFile();
        const QString scratch = THelpFunctions::GetInternetCacheFolder();
        // The name is joined straight on to the folder, whose text therefore has to end in a
        // separator.
        QCOMPARE(path, QDir::cleanPath(scratch + written));
        QVERIFY(IsPrivateFile(path));
        QCOMPARE(ReadTestFile(path), QByteArray("first"));

        // A second fetch replaces the first copy.
        QVERIFY(m_session->Exec(QStringLiteral("update ELEM_FILES set FILE_VALUE = ? where ID = 401"),
                                {QByteArray("second")}));
        Manager()->OpenFile(&file, result);
        QVERIFY(result.Ok);
        QCOMPARE(ReadTestFile(path), QByteArray("second"));
        QVERIFY(IsPrivateFile(path));
        // Counting hidden files too shows that the second fetch left neither a numbered copy nor a
        // temporary file. The count relies on the folder being empty beforehand, which is why the
        // file is removed at the end for the next data row.
        QCOMPARE(QDir(scratch).entryList(QDir::Files | QDir::Hidden).size(), 1);
        QVERIFY(QFile::remove(path));
    }

    void programsAreNotOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opened");
        QTest::newRow("text") << "notes.txt" << QByteArray("plain words") << true;
        QTest::newRow("shell script") << "run.sh" << QByteArray("#!/bin/sh\necho hi\n") << false;
        // The name is the same as in the first row, so the refusal can come from the content
        // alone.
        QTest::newRow("script in disguise") << "notes.txt" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false;
        QTest::newRow("launcher") << "app.desktop" << QByteArray("[Desktop Entry]\nType=Application\nExec=xterm\n")
                                  << false;
        // The length is given because the content holds zero bytes; without it QByteArray would
        // stop at the first one.
        QTest::newRow("program") << "tool.exe" << QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8) << false;
        // The literal is split after \x7f because a hex escape takes in following hex digits, and
        // the E would become part of it. The pieces add up to the 20 bytes stated.
        QTest::newRow("elf") << "photo"
                             << QByteArray("\x7f"
                                           "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                           "\x02\x00\x3e\x00",
                                           20)
                             << false;
    }

    void programsAreNotOpened()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, opened);
        TOpenRecorder recorder;
        TFilePicture picture;
        picture.SetId(StoredFile(402, name, content, true));
        picture.SetName(name);
        TResultRec result;
        Manager()->OpenPicture(&picture, result);
        QCOMPARE(result.Ok, opened);
        QCOMPARE(recorder.Opened.size(), opened ? 1 : 0);
        QCOMPARE(result.Message, opened ? QString() : strtxtServiceCustomElement007);

        // Saving it where the user chooses still works, the file with the permissions of every file the program
        // saves (the user's umask), unlike the copy to open.
        const QString target = m_dir->filePath(QStringLiteral("copy"));
        // The target must not exist yet: the permission check at the end is about a newly created
        // file, not one that already has its mode.
        QFile::remove(target);
        Manager()->SetSaveFileChooser([&](const QString &title, const QString &proposed, const QString &suffix) {
            // QCOMPARE returns without a value when it fails, which a lambda returning a path
            // cannot do. The inner lambda takes that return, and the target is handed back in
            // either case.
            [&] {
                QCOMPARE(title, strtxtManagerCustomElement007);
                QCOMPARE(proposed, name);
                QCOMPARE(suffix, QFileInfo(name).suffix());
            }();
            return target;
        });
        // The umask belongs to the whole process, so it is changed for this one save and put back
        // before a failing check can leave the test. With 027, a file created as 0666 gets 0640:
        // read and write for the owner, read for the group.
        const mode_t umask = ::umask(027);
        Manager()->SavePictureAs(&picture, result);
        ::umask(umask);
        // The chooser refers to local variables of this test. It is removed before the next check,
        // which may return early, so the shared manager does not keep dangling references.
        Manager()->SetSaveFileChooser({});
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(ReadTestFile(target), content);
        // permissions() also reports flags for the current user. The mask drops them and leaves
        // the nine owner, group and other bits to compare.
        const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                       QFile::ExeOther;
        QCOMPARE(QFile::permissions(target) & all, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }

    void saveAsAndUnsavedFiles()
    {
        TOpenRecorder recorder;
        TFile stored;
        stored.SetId(StoredFile(403, QStringLiteral("report.pdf"), "pdf content"));
        stored.SetName(QStringLiteral("report.pdf"));
        QString asked;
        const QString target = m_dir->filePath(QStringLiteral("chosen.pdf"));
        // The old content has 26 bytes and the new one 11, so a save that did not cut the file off
        // would leave a tail behind.
        WriteTestFile(target, "old content that is longer");
        Manager()->SetSaveFileChooser([&](const QString &title, const QString &, const QString &suffix) {
            asked = title + QLatin1Char('|') + suffix;
            return target;
        });
        TResultRec result;
        Manager()->SaveFileAs(&stored, result);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(asked, strtxtManagerCustomElement005 + QStringLiteral("|pdf"));
        QCOMPARE(ReadTestFile(target), QByteArray("pdf content"));

        // Cancelled: nothing, and no message.
        Manager()->SetSaveFileChooser([](const QString &, const QString &, const QString &) { return QString(); });
        Manager()->SaveFileAs(&stored, result);
        // result still holds the success of the save above, so a cancelled save has to set Ok to
        // false itself.
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());

        // A file not saved yet: no export; opening shows the local file.
        auto element = NewVehicle(QStringLiteral("Van"));
        const QString local = LocalFile(QStringLiteral("local.txt"), "local");
        Manager()->AddFile(*element, local, result);
        Manager()->SaveFileAs(element->ListFiles.At(0), result);
        QVERIFY(!result.Ok);
        QCOMPARE(result.Message, strtxtManagerCustomElement006);
        Manager()->AddPicture(*element, WritePicture(m_dir->filePath(QStringLiteral("p.jpg"))), result);
        Manager()->SavePictureAs(element->ListPictures.At(0), result);
        QCOMPARE(result.Message, strtxtManagerCustomElement008);
        Manager()->OpenFile(element->ListFiles.At(0), result);
        // The address is that of the chosen file itself: an unsaved file is opened where it lies,
        // with no copy in the scratch folder.
        QCOMPARE(recorder.Opened, QList<QUrl>{QUrl::fromLocalFile(local)});
        Manager()->SetSaveFileChooser({});

        // Nothing given: nothing happens.
        Manager()->OpenFile(nullptr, result);
        // result comes in with the outcome of the calls before, so Ok has to end up false and the
        // message empty even without a file.
        Manager()->SaveFileAs(nullptr, result);
        QVERIFY(!result.Ok);
        QVERIFY(result.Message.isEmpty());
        QCOMPARE(recorder.Opened.size(), 1);
    }
};

// The classes with Q_OBJECT are defined in this source file, so the moc output has to be included
// after them; without it the program does not link.
QTEST_MAIN(TestManagerCustomElement)
#include "TestManagerCustomElement.moc"
