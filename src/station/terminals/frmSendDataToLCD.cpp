/*
 * Builds and centres the white progress window and moves its bar on by one for every
 * StepProgress() call. The constructor registers the window as the one Existing() returns; closing
 * deletes it, and the QPointer then falls back to null.
 */
#include "frmSendDataToLCD.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

QPointer<TFormSendDataToLCD> TFormSendDataToLCD::s_instance;

TFormSendDataToLCD::TFormSendDataToLCD(QWidget *owner, int count)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    s_instance = this;
    setObjectName(QStringLiteral("FormSendDataToLCD"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Sending data to terminal..."));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    layout->addWidget(text);
    PrgBar = new QProgressBar;
    PrgBar->setObjectName(QStringLiteral("PrgBar"));
    PrgBar->setRange(0, count);
    PrgBar->setValue(0);
    layout->addWidget(PrgBar);
    adjustSize();
    // Centred on the main window, or on the screen without one.
    const QWidget *centre = owner ? owner->window() : QApplication::activeWindow();
    const QRect area = centre ? centre->frameGeometry() : screen()->availableGeometry();
    // adjustSize() has to come first: rect() must hold the final size for the two centres to meet.
    move(area.center() - rect().center());
}

TFormSendDataToLCD::~TFormSendDataToLCD() = default;

void TFormSendDataToLCD::StepProgress()
{
    PrgBar->setValue(PrgBar->value() + 1);
    // Paints at once, so the step shows even while the caller keeps the event loop busy.
    PrgBar->repaint();
}
