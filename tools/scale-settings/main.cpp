// quarvel-scale-settings: the settings of this workstation's scales and cameras, as the settings dialog shows them:
// one tab per scale and four camera tabs. OK saves the scales, then the cameras; Cancel drops every change.
//   quarvel-scale-settings [--language 1|2|3] [--port NAME]...
// It reads the program's settings file, connects to the database as the program does and asks for a login when the
// database is there. --port adds a serial port to the machine's ones (a simulator's pseudo-terminal, say).

#include "cItemCamera.h"
#include "cItemScale.h"
#include "cManagerAccessGroups.h"
#include "cManagerCamera.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "dmLang.h"
#include "frmAppMessages.h"
#include "frmLogin.h"
#include "frmMainQuarvel.h"
#include "frmOneCameraSettings.h"
#include "frmOneScaleSettings.h"
#include "uAccessCheck.h"
#include "uConnectionFb.h"
#include "uFrmResource.h"
#include "uHelpFunctions.h"
#include "uQuarvelApplication.h"
#include "uTypes.h"

#include <QCommandLineParser>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The host of the pages until the settings dialog takes them over.
class TScaleSettingsDialog : public QDialog
{
public:
    explicit TScaleSettingsDialog(bool readOnly)
    {
        setWindowTitle(QStringLiteral("Quarvel - scales and cameras"));
        resize(920, 680);
        auto *layout = new QVBoxLayout(this);
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("pcSettings"));
        layout->addWidget(m_tabs);

        // The scales as the program has them loaded, then copies of them to edit.
        TManagerScales::Instance()->GetScales();
        for (TScale *scale : TManagerScales::Instance()->GetEditCopies()) {
            auto *page = new TFormOneScaleSettings(scale);
            page->SetReadOnly(readOnly);
            const int index = m_tabs->addTab(page, scale->Name());
            m_tabs->setTabToolTip(index, scale->Description());
        }
        m_cameraTabs = m_tabs->count();
        TObjectList<TCamera> &cameras = TManagerCamera::Instance()->GetEditCopies();
        for (int i = 0; i < cameras.Count(); ++i)
            m_tabs->addTab(new TFormOneCameraSettings(nullptr, cameras[i]),
                           QStringLiteral("%1 %2")
                               .arg(QCoreApplication::translate("TFormOneCameraSettings", "Camera"))
                               .arg(i + 1));

        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!readOnly);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &TScaleSettingsDialog::Save);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

private:
    void Save()
    {
        TResultRec result;
        TManagerScales::Instance()->SaveScales(result);
        if (!result.Ok) {
            ShowErrorMessage(result.Message);
            if (result.Code >= 0 && result.Code < m_cameraTabs)
                m_tabs->setCurrentIndex(result.Code);
            return;
        }
        TManagerScales::Instance()->NeedsLoad = true;
        const QString notice = result.Notice;
        TManagerCamera::Instance()->SaveCameras(result);
        if (!result.Ok) {
            ShowErrorMessage(result.Message);
            m_tabs->setCurrentIndex(m_cameraTabs);
            return;
        }
        TManagerCamera::Instance()->SetReloadNeeded(true);
        if (!notice.isEmpty())
            ShowInfoMessage(notice);
        accept();
    }

    QTabWidget *m_tabs;
    int m_cameraTabs = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    TQuarvelApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ombrel"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("1 Polish, 2 English, 3 German (default: the settings' language)"),
                                      QStringLiteral("ID"));
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("a serial port to offer besides the machine's"), QStringLiteral("NAME"));
    parser.addOption(language);
    parser.addOption(port);
    parser.process(app);

    new TdmLang; // registers itself as dmLang
    TManagerSettings *settings = TManagerSettings::Instance();
    settings->SetFileName(TManagerSettings::DefaultFileName());
    TManagerScales::Instance()->SetSettingsFile(settings->FileName());
    const TResultRec loaded = settings->Load();
    int exitCode = 0;
    if (!loaded.Ok) {
        ShowWarningMessage(loaded.Message);
        exitCode = 1;
    } else {
        const TItemSettings *values = settings->Settings;
        dmLang->siLangDispatcher->SetActiveLanguage(parser.isSet(language) ? parser.value(language).toInt()
                                                                           : values->IdLanguage());
        // The choice lists were made in the language the manager started with.
        settings->RefreshLookupLists();
        settings->PrepareEditCopy();

        const QStringList extraPorts = parser.values(port);
        if (!extraPorts.isEmpty()) {
            TOneScaleSettingsEnvironment environment;
            environment.ComPorts = [extraPorts] {
                QStringList ports;
                THelpFunctions::GetComPorts(&ports);
                return ports + extraPorts;
            };
            TFormOneScaleSettings::SetEnvironment(environment);
        }

        TConnectionFb *connection = TConnectionFb::Instance();
        connection->Connect(values->DbServer(), values->DbPath(), values->DbUser(), values->DbPassword(),
                            values->DbIsLocal());
        TAccessCheck::Install(TManagerAccessGroups::Instance());
        const bool connected = connection->IsOpen();
        if (!connected || TFormLogin::Execute(nullptr, TFormLogin::ModeStartUp)) {
            // Without a database only the settings file is edited, as in the settings dialog.
            const bool readOnly = connected && TAccessCheck::RightLevel(RightSettings) < AccessFullLevel;
            {
                TScaleSettingsDialog dialog(readOnly);
                dialog.exec();
            }
            TManagerScales::Instance()->ClearEditCopies();
            TManagerCamera::Instance()->ClearEditCopies();
        }
    }
    TFormOneScaleSettings::SetEnvironment({});
    FreeManagers();
    delete dmLang;
    FinalizeMessageCatalogue();
    return exitCode;
}
