#include "frmMainQuarvel.h"

#include "uHelpFunctions.h"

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
}
