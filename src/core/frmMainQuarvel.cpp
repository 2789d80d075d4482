#include "frmMainQuarvel.h"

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
}
