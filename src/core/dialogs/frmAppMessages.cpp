/*
 * Puts messages to the user in a modal box and turns the way it was closed into a number. The
 * public routines all go through RunMessage, which asks an installed responder first and otherwise
 * makes a dialog, runs it and frees it. The dialog's constructor creates the parts for every kind,
 * then ApplyKind shows, places and enables those that its own kind needs. Buttons, Esc and the
 * timer all end in done with one of the Result constants; AskQuestion is the only public routine
 * that looks at that result.
 */
#include "frmAppMessages.h"

#include "uFrmResource.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

constexpr int PictureWidth = 73;
constexpr int PictureGap = 10;
constexpr int TextRightMargin = 8;
constexpr int TextVerticalMargin = 6;
constexpr int PanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 10;
constexpr int PictureSize = 48;

// Holds the single responder shared by the whole program. The static is made on first use, so it
// can be set from any start-up code, and the reference lets SetAppMessageResponder replace it in
// place.
TAppMessageResponder &Responder()
{
    static TAppMessageResponder responder;
    return responder;
}

// Rounds to the nearest integer, halves to the even neighbour.
int RoundEven(double value)
{
    // nearbyint follows the current rounding mode, which by default sends halves to the even side:
    // 188.5 gives 188, where qRound would give 189.
    return static_cast<int>(std::nearbyint(value));
}

int RunMessage(TAppMessageKind kind, const QString &text)
{
    // With a responder set, no widget is made and no events are processed; its number goes back to
    // the caller as it is.
    if (Responder())
        return Responder()(kind, text);
    std::unique_ptr<TFormAppMessages> box;
    switch (kind) {
    case TAppMessageKind::Error:
        box.reset(TFormAppMessages::CreateError(text));
        break;
    case TAppMessageKind::Info:
        box.reset(TFormAppMessages::CreateInfo(text));
        break;
    case TAppMessageKind::Warning:
        box.reset(TFormAppMessages::CreateWarning(text));
        break;
    case TAppMessageKind::Question:
        box.reset(TFormAppMessages::CreateQuestion(text));
        break;
    case TAppMessageKind::Saved:
        box.reset(TFormAppMessages::CreateSaved(text));
        break;
    }
    const int result = box->exec();
    // The result is already copied, so the box can go before pending events are handled. Those
    // events may run other handlers of the program before the caller continues.
    box.reset();
    // Let the windows under the box repaint before the caller goes on.
    QCoreApplication::processEvents();
    return result;
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons and only the title is asked for again.
// The constructor is private, so a box is made through the Create functions.
TFormAppMessages::TFormAppMessages(TAppMessageKind kind, const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("FormAppMessages"));
    BuildParts();
    // ApplyKind uses the widgets and actions that BuildParts stores in the members, so the two
    // calls cannot change places.
    ApplyKind(text);
    // The size is fixed by now, so the centre of rect() is that of the finished box. The available
    // geometry leaves out space taken by task bars; without a screen the box is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// As in the other Create functions, a null parent leaves the caller as owner of the box.
// RunMessage relies on this and holds it in a unique_ptr.
TFormAppMessages *TFormAppMessages::CreateError(const QString &text, QWidget *parent)
{
    return new TFormAppMessages(TAppMessageKind::Error, text, parent);
}

TFormAppMessages *TFormAppMessages::CreateInfo(const QString &text, QWidget *parent)
{
    return new TFormAppMessages(TAppMessageKind::Info, text, parent);
}

TFormAppMessages *TFormAppMessages::CreateWarning(const QString &text, QWidget *parent)
{
    return new TFormAppMessages(TAppMessageKind::Warning, text, parent);
}

TFormAppMessages *TFormAppMessages::CreateQuestion(const QString &text, QWidget *parent)
{
    return new TFormAppMessages(TAppMessageKind::Question, text, parent);
}

TFormAppMessages *TFormAppMessages::CreateSaved(const QString &text, QWidget *parent)
{
    return new TFormAppMessages(TAppMessageKind::Saved, text, parent);
}

// Needs Panel1 to exist, as it becomes the parent. The click only triggers the action, and a
// disabled action ignores that, so ApplyKind can switch a button's effect off through its action.
// The caption is copied once and does not follow later changes of the action's text.
QPushButton *TFormAppMessages::MakeButton(QAction *action)
{
    auto *button = new QPushButton(action->text(), Panel1);
    button->setFixedSize(ButtonWidth, ButtonHeight);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void TFormAppMessages::BuildParts()
{
    PanelMessage = new QWidget(this);
    PanelMessage->setObjectName(QStringLiteral("PanelMessage"));
    PanelMessage->setAutoFillBackground(true);
    QPalette white = PanelMessage->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    PanelMessage->setPalette(white);

    // Each row ties a member pointer to its object name and icon. The loop stores the new label
    // through that pointer, so a further picture needs a row here and a case in ApplyKind. All
    // pictures start hidden.
    const struct
    {
        QLabel **label;
        const char *name;
        QStyle::StandardPixmap pixmap;
    } pictures[] = {
        {&ImgQuestion, "ImgQuestion", QStyle::SP_MessageBoxQuestion},
        {&ImgWarning, "ImgWarning", QStyle::SP_MessageBoxWarning},
        {&ImgError, "ImgError", QStyle::SP_MessageBoxCritical},
        {&ImgSave, "ImgSave", QStyle::SP_DialogSaveButton},
        {&ImgInfo, "ImgInfo", QStyle::SP_MessageBoxInformation},
    };
    for (const auto &picture : pictures) {
        auto *label = new QLabel(PanelMessage);
        label->setObjectName(QLatin1String(picture.name));
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(style()->standardIcon(picture.pixmap, nullptr, this).pixmap(PictureSize, PictureSize));
        label->hide();
        *picture.label = label;
    }

    LblText = new QLabel(PanelMessage);
    LblText->setObjectName(QStringLiteral("LblText"));
    LblText->setWordWrap(true);
    // Plain text shows a message that contains something like <b> literally, where automatic
    // detection could take it for markup.
    LblText->setTextFormat(Qt::PlainText);
    LblText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // These margins count in heightForWidth, which ApplyKind compares with the panel's height: a
    // panel 113 pixels high leaves 101 for the text itself.
    LblText->setContentsMargins(0, TextVerticalMargin, 0, TextVerticalMargin);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *line = new QFrame(Panel1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, 0, ClientWidth, 2);

    AkcYes = new QAction(tr("Yes"), this);
    AkcOk = new QAction(tr("Ok"), this);
    AkcNo = new QAction(tr("No"), this);
    AkcCancel = new QAction(this);
    AkcCancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // No button belongs to this action, and a shortcut works only once its action has been added
    // to a widget.
    addAction(AkcCancel);
    connect(AkcYes, &QAction::triggered, this, &TFormAppMessages::AkcYesExecute);
    connect(AkcOk, &QAction::triggered, this, &TFormAppMessages::AkcOkExecute);
    connect(AkcNo, &QAction::triggered, this, &TFormAppMessages::AkcNoExecute);
    connect(AkcCancel, &QAction::triggered, this, &TFormAppMessages::AkcCancelExecute);

    BtnYes = MakeButton(AkcYes);
    BtnYes->setObjectName(QStringLiteral("BtnYes"));
    BtnOk = MakeButton(AkcOk);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnNo = MakeButton(AkcNo);
    BtnNo->setObjectName(QStringLiteral("BtnNo"));

    TimerClose = new QTimer(this);
    TimerClose->setInterval(SavedCloseMs);
    connect(TimerClose, &QTimer::timeout, this, &TFormAppMessages::TimerCloseTimer);
}

// Turns the common set of parts into one kind of box. The sizes are set before the text is
// measured, and the saved notice takes its extra steps last, because they undo part of what the
// general path has set up.
void TFormAppMessages::ApplyKind(const QString &text)
{
    QLabel *picture = nullptr;
    QString caption;
    switch (m_kind) {
    case TAppMessageKind::Error:
        picture = ImgError;
        caption = strtxtFormAppMesssages001;
        break;
    case TAppMessageKind::Info:
        picture = ImgInfo;
        caption = strtxtFormAppMesssages002;
        break;
    case TAppMessageKind::Warning:
        picture = ImgWarning;
        caption = strtxtFormAppMesssages004;
        break;
    case TAppMessageKind::Question:
        picture = ImgQuestion;
        caption = strtxtFormAppMesssages003;
        break;
    case TAppMessageKind::Saved:
        picture = ImgSave;
        // The saved notice shares its title with the information box.
        caption = strtxtFormAppMesssages002;
        break;
    }
    setWindowTitle(caption);
    LblText->setText(text);

    const bool saved = m_kind == TAppMessageKind::Saved;
    if (saved) {
        // The font is made bold before heightForWidth is asked below, as bold text may wrap into
        // more lines.
        QFont bold = LblText->font();
        bold.setBold(true);
        LblText->setFont(bold);
    }
    const int height = saved ? SavedClientHeight : ClientHeight;
    // An ordinary box gives 154 - 41 = 113 pixels to the message and the rest to the buttons; the
    // saved notice gives all of its 100 to the message.
    const int messageHeight = saved ? height : height - PanelHeight;
    setFixedSize(ClientWidth, height);
    PanelMessage->setGeometry(0, 0, ClientWidth, messageHeight);
    picture->setGeometry(0, 0, PictureWidth, messageHeight);
    picture->show();
    // The text starts at 73 + 10 = 83 and is 377 - 83 - 8 = 286 pixels wide.
    const int textLeft = PictureWidth + PictureGap;
    const int textWidth = ClientWidth - textLeft - TextRightMargin;
    LblText->setGeometry(textLeft, 0, textWidth, messageHeight);
    // The box never grows: a text taller than the label starts at its top, so that its beginning stays readable
    // where centring would cut off both ends.
    if (LblText->heightForWidth(textWidth) > messageHeight)
        LblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // In a saved notice this lies just below the visible area, and the panel is hidden further
    // down.
    Panel1->setGeometry(0, messageHeight, ClientWidth, PanelHeight);

    const int buttonTop = (PanelHeight - ButtonHeight) / 2;
    const bool question = m_kind == TAppMessageKind::Question;
    // Each button is switched together with its action, so that an action without a visible button
    // cannot be triggered either.
    BtnOk->setVisible(!question);
    AkcOk->setEnabled(!question);
    BtnYes->setVisible(question);
    AkcYes->setEnabled(question);
    BtnNo->setVisible(question);
    AkcNo->setEnabled(question);
    if (question) {
        // The middle is 188.5, rounded to 188. Yes then starts at 188 - 75 - 10 = 103 and No at
        // 198, which leaves 20 pixels between them.
        const int middle = RoundEven(ClientWidth / 2.0);
        BtnYes->move(middle - ButtonWidth - ButtonGap, buttonTop);
        BtnNo->move(middle + ButtonGap, buttonTop);
        BtnYes->setDefault(true);
    } else {
        // 188.5 - 37.5 puts the single button at 151.
        BtnOk->move(RoundEven(ClientWidth / 2.0 - ButtonWidth / 2.0), buttonTop);
        BtnOk->setDefault(true);
    }

    // Hiding the panel takes the OK button with it. The two seconds count from here, while the box
    // is still being made, but the timeout can arrive only once an event loop such as that of exec
    // is running.
    if (saved) {
        Panel1->hide();
        AkcOk->setEnabled(false);
        TimerClose->start();
    }
}

void TFormAppMessages::AkcYesExecute()
{
    done(ResultYes);
}

void TFormAppMessages::AkcNoExecute()
{
    done(ResultNo);
}

void TFormAppMessages::AkcOkExecute()
{
    done(ResultOk);
}

void TFormAppMessages::AkcCancelExecute()
{
    done(ResultCancel);
}

// QDialog would end with 0 here, which is none of the Result constants.
void TFormAppMessages::reject()
{
    done(ResultCancel);
}

void TFormAppMessages::TimerCloseTimer()
{
    // A QTimer repeats by default, so it is stopped before the box closes. The notice then ends as
    // if OK had been chosen.
    TimerClose->stop();
    done(ResultOk);
}

void SetAppMessageResponder(TAppMessageResponder responder)
{
    Responder() = std::move(responder);
}

bool HasAppMessageResponder()
{
    return static_cast<bool>(Responder());
}

void ShowErrorMessage(const QString &text)
{
    RunMessage(TAppMessageKind::Error, text);
}

void ShowInfoMessage(const QString &text)
{
    RunMessage(TAppMessageKind::Info, text);
}

void ShowWarningMessage(const QString &text)
{
    RunMessage(TAppMessageKind::Warning, text);
}

bool AskQuestion(const QString &text)
{
    // Only 6 counts as yes, so a responder that answers 1 for OK gives false here.
    return RunMessage(TAppMessageKind::Question, text) == TFormAppMessages::ResultYes;
}

void ShowSavedMessage(const QString &text)
{
    RunMessage(TAppMessageKind::Saved, text);
}
