#include "frmMainQuarvel.h"

#include "cManagerCustomTerminal.h"
#include "cManagerLanguages.h"
#include "cManagerSettings.h"
#include "uConnectionFb.h"

#include <QCoreApplication>
#include <QMdiArea>

TFormMainQuarvel::TFormMainQuarvel(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainQuarvel"));
    setWindowTitle(QStringLiteral("Quarvel %1").arg(QCoreApplication::applicationVersion()));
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
    FreeManagerLanguages();
}

void TFormMainQuarvel::ConnectSettingsFileUsers(QObject *context)
{
    QObject::connect(TManagerSettings::Instance(), &TManagerSettings::settingsFileChanged, context,
                     [](const QString &path) { TManagerCustomTerminal::Instance()->SetSettingsFile(path); });
}
