#include "uSaveFileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

// A save dialog whose extension for a bare name follows the chosen file type.
class TSaveFileDialog : public QFileDialog
{
public:
    TSaveFileDialog(QWidget *parent, const QString &title, const QStringList &nameFilters)
        : QFileDialog(parent, title)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        if (nameFilters.isEmpty())
            return;
        setNameFilters(nameFilters);
        setDefaultSuffix(FilterSuffix(nameFilters.constFirst()));
        // While the person is still typing, so that the question before replacing a file names the file that will
        // be written.
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString &filter) { setDefaultSuffix(FilterSuffix(filter)); });
    }

    QString Choose()
    {
        if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
            return {};
        return selectedFiles().constFirst();
    }

    void accept() override
    {
        if (!nameFilters().isEmpty())
            setDefaultSuffix(FilterSuffix(selectedNameFilter()));
        QFileDialog::accept();
    }
};

} // namespace

QString FilterSuffix(const QString &nameFilter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?]+)"));
    const QRegularExpressionMatch match = pattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ChooseSaveFileName(const QString &title, const QString &fileName, const QString &defaultSuffix)
{
    TSaveFileDialog dialog(QApplication::activeWindow(), title, {});
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(fileName);
    return dialog.Choose();
}

QString ChooseSaveFileName(QWidget *parent, const QString &title, const QStringList &nameFilters,
                           const QString &fileName)
{
    TSaveFileDialog dialog(parent, title, nameFilters);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    return dialog.Choose();
}
