/*
 * Shows a modal About box laid out by hand around the brand picture. The constructor takes the
 * picture's size first and derives the name, button and window positions from it, from top to
 * bottom. Escape and the button trigger the same action, whose handler accepts the dialog and so
 * ends exec().
 */
#include "frmAbout.h"

#include "uBrandPicture.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

constexpr int Margin = 16;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

TFormAbout::TFormAbout(QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr("About"));
    const QSize picture = BrandPictureSize();

    imgKDScale = new QLabel(this);
    imgKDScale->setObjectName(QStringLiteral("imgKDScale"));
    imgKDScale->setPixmap(BrandPicture(picture));
    imgKDScale->setGeometry(Margin, Margin, picture.width(), picture.height());

    LblProgramName = new QLabel(QCoreApplication::applicationName(), this);
    LblProgramName->setObjectName(QStringLiteral("LblProgramName"));
    LblProgramName->setAlignment(Qt::AlignCenter);
    QFont font = LblProgramName->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    LblProgramName->setFont(font);
    const int nameTop = 2 * Margin + picture.height();
    LblProgramName->setGeometry(Margin, nameTop, picture.width(), 28);

    AkcClose = new QAction(tr("Close"), this);
    AkcClose->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(AkcClose);
    connect(AkcClose, &QAction::triggered, this, &TFormAbout::AkcCloseExecute);
    btnClose = new QPushButton(AkcClose->text(), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, AkcClose, &QAction::trigger);
    // A longer translated caption widens the button beyond its minimum of 75.
    const int buttonWidth = qMax(ButtonWidth, btnClose->sizeHint().width());
    const int buttonTop = nameTop + 28 + Margin;
    // Lines the button's right edge up with the picture's: for a width of 300 and a button of 75,
    // x is 241 and the edge 316.
    btnClose->setGeometry(Margin + picture.width() - buttonWidth, buttonTop, buttonWidth, ButtonHeight);

    // A picture 100 high puts the name at 132 and the button at 176, giving a height of 217.
    setFixedSize(picture.width() + 2 * Margin, buttonTop + ButtonHeight + Margin);
}

void TFormAbout::Execute(QWidget *owner)
{
    auto dialog = std::make_unique<TFormAbout>(owner);
    dialog->exec();
}

void TFormAbout::AkcCloseExecute()
{
    accept();
}
