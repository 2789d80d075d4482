#pragma once

#include <QPixmap>
#include <QSize>

class QLabel;
class QWidget;

// The program's brand picture, drawn rather than loaded: a rounded panel with a weighing platform and the name.
// Outside the panel's rounded corners the picture is transparent.
inline constexpr QSize BrandPictureSize()
{
    return QSize(420, 240);
}
QPixmap BrandPicture(const QSize &size = BrandPictureSize());

// Makes window a frameless, always-on-top window of the brand picture's size with a transparent background (only
// the picture and what lies on it show), and gives it the picture as its label imgKDScale.
QLabel *SetUpBrandWindow(QWidget *window);
// Centres the window on the screen it is on (the primary screen before it is shown).
void CenterOnScreen(QWidget *window);
