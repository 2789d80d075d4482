/*
 * Lays a white caption over the foot of the brand picture, and centres the window both when it is
 * made and again on each show event.
 */
#include "frmAppClosing.h"

#include "uBrandPicture.h"

#include <QLabel>

TFormAppClosing::TFormAppClosing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormAppClosing"));
    setAttribute(Qt::WA_DeleteOnClose);
    imgKDScale = SetUpBrandWindow(this);

    lblClosing = new QLabel(tr("Closing application…"), this);
    lblClosing->setObjectName(QStringLiteral("lblClosing"));
    lblClosing->setAlignment(Qt::AlignCenter);
    QFont font = lblClosing->font();
    font.setPixelSize(16);
    font.setBold(true);
    lblClosing->setFont(font);
    lblClosing->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    const int labelHeight = 26;
    const int margin = 16;
    // The label is placed from the window's size as it stands here, after SetUpBrandWindow, and
    // does not follow a later resize.
    lblClosing->setGeometry(margin, height() - margin - labelHeight, width() - 2 * margin, labelHeight);
    CenterOnScreen(this);
}

void TFormAppClosing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    CenterOnScreen(this);
}
