/*
 * Builds an empty MDI main window, passes changes of the settings file path on to the terminal
 * manager, and frees the shared managers when the window is destroyed.
 */
#include "frmMainQuarvel.h"

#include "cManagerCamera.h"
#include "cManagerCustomTerminal.h"
#include "cManagerLanguages.h"
#include "cManagerMeasurers.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"
#include "uHelpFunctions.h"

#include <QCoreApplication>
#include <QMdiArea>

TFormMainQuarvel::TFormMainQuarvel(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainQuarvel"));
    setWindowTitle(THelpFunctions::GetTitleWithVersion());
    setMinimumSize(500, 400);
    auto *mdi = new QMdiArea(this);
    mdi->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi);
    resize(1024, 768);
    ConnectSettingsFileUsers(this);
}

TFormMainQuarvel::~TFormMainQuarvel()
{
    FreeConnectionFb();
    FreeManagerSettings();
    FreeManagerCustomTerminal();
    FreeManagerMeasurers();
    FreeManagerLanguages();
    FreeManagerCamera();
}

void TFormMainQuarvel::ConnectSettingsFileUsers(QObject *context)
{
    // Only changes made after this call arrive; an earlier path is not sent again. The terminal
    // manager is fetched when the signal fires, not here.
    QObject::connect(TManagerSettings::Instance(), &TManagerSettings::settingsFileChanged, context,
                     [](const QString &path) { TManagerCustomTerminal::Instance()->SetSettingsFile(path); });
}
