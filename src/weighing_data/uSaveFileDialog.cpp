#include "uSaveFileDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

bool EndsInOneOf(const QString &name, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes) {
        if (name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The save dialog: the name the person typed is written with the chosen type's extension, whatever dots it holds.
// The dialog's own suffix rules would leave a dotted name bare and take the part after its last dot for an
// extension, so the dialog is Qt's own (also where the desktop offers another) and its name field is watched.
class TSaveFileDialog : public QFileDialog
{
public:
    TSaveFileDialog(QWidget *parent, TFileKind kind, const QString &title, const QStringList &nameFilters,
                    const QStringList &knownSuffixes)
        : QFileDialog(parent, title, TFileFolders::StartFolder(kind))
        , m_kind(kind)
        , m_known(knownSuffixes)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        m_name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nameFilters.isEmpty())
            return;
        m_hasTypes = true;
        setNameFilters(nameFilters);
        for (const QString &filter : nameFilters)
            m_known << FilterSuffixes(filter);
        // Choosing a type puts that type's extension in place of the name's last part after a dot. The name as it
        // stood before is kept, and put back unless it ended in an extension of ours.
        m_types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (!m_name || !m_types)
            return;
        m_types->installEventFilter(this);
        connect(m_types, &QComboBox::currentIndexChanged, this, [this] { m_beforeType = m_name->text(); });
        connect(m_types, &QComboBox::activated, this, [this] {
            if (!m_beforeType.isNull() && !EndsInOneOf(m_beforeType, m_known) && m_name->text() != m_beforeType)
                m_name->setText(m_beforeType);
            m_beforeType = QString();
        });
    }

    // Without types to choose from: the extension of the file's own kind.
    void SetOwnSuffix(const QString &suffix) { m_ownSuffix = suffix; }

    QString Choose()
    {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return {};
        const QString path = NameWithTypeExtension(selectedFiles().constFirst(), ChosenSuffixes(), m_known);
        TFileFolders::Remember(m_kind, path);
        return path;
    }

    void accept() override
    {
        // The extension goes into the name field, so that the question before replacing a file names the file that
        // will be written. A folder's name opens the folder.
        const QStringList files = selectedFiles();
        if (m_name && files.size() == 1 && !m_name->text().isEmpty() && !QFileInfo(files.constFirst()).isDir()) {
            const QString &typed = files.constFirst();
            const QString named = NameWithTypeExtension(typed, ChosenSuffixes(), m_known);
            if (named != typed)
                m_name->setText(m_name->text() + named.mid(typed.size()));
        }
        QFileDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every choice of a type starts with the mouse or the keyboard on the type box, also a choice of the type
        // already chosen.
        if (watched == m_types && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                                   event->type() == QEvent::Wheel))
            m_beforeType = m_name->text();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QStringList ChosenSuffixes() const
    {
        if (!m_hasTypes)
            return m_ownSuffix.isEmpty() ? QStringList() : QStringList{m_ownSuffix};
        return FilterSuffixes(selectedNameFilter());
    }

    TFileKind m_kind;
    QStringList m_known;
    // Without types the dialog still offers all files ("*"), which names no extension.
    bool m_hasTypes = false;
    QString m_ownSuffix;
    QLineEdit *m_name = nullptr;
    QComboBox *m_types = nullptr;
    QString m_beforeType;
};

} // namespace

QStringList FilterSuffixes(const QString &nameFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?]+)"));
    QStringList suffixes;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(nameFilter))
        suffixes << match.captured(1);
    return suffixes;
}

QString NameWithTypeExtension(const QString &name, const QStringList &chosenSuffixes, const QStringList &knownSuffixes)
{
    if (chosenSuffixes.isEmpty() || name.isEmpty() || EndsInOneOf(name, chosenSuffixes) ||
        EndsInOneOf(name, knownSuffixes))
        return name;
    return name + (name.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")) + chosenSuffixes.constFirst();
}

QString ChooseSaveFileName(TFileKind kind, const QString &title, const QString &fileName, const QString &defaultSuffix)
{
    TSaveFileDialog dialog(QApplication::activeWindow(), kind, title, {}, {});
    dialog.SetOwnSuffix(defaultSuffix);
    dialog.selectFile(fileName);
    return dialog.Choose();
}

QString ChooseSaveFileName(QWidget *parent, TFileKind kind, const QString &title, const QStringList &nameFilters,
                           const QString &fileName, const QStringList &knownSuffixes)
{
    TSaveFileDialog dialog(parent, kind, title, nameFilters, knownSuffixes);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    return dialog.Choose();
}
