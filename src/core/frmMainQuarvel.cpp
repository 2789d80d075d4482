#include "frmMainQuarvel.h"

#include "cManagerCustomTerminal.h"
#include "cManagerDictionaries.h"
#include "cManagerLanguages.h"
#include "cManagerMeasurers.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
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
    FreeManagerUsers();
    FreeManagerDictionaries();
    FreeManagerCustomTerminal();
    FreeManagerMeasurers();
    FreeManagerLanguages();
}

void TFormMainQuarvel::ConnectSettingsFileUsers(QObject *context)
{
    QObject::connect(TManagerSettings::Instance(), &TManagerSettings::settingsFileChanged, context,
                     [](const QString &path) { TManagerCustomTerminal::Instance()->SetSettingsFile(path); });
}
