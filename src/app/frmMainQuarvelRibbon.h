#pragma once

#include <QIcon>
#include <QString>

class QObject;

// What the main window's units share of its ribbon: the images of its buttons and the id that each dynamic button
// (a scale, an element type, a default report template) carries.
namespace MainWindowRibbon {

// A ribbon image by its name, from the program's icons.
QIcon Icon(const QString &name);
// The id a dynamic button carries; 0 for none.
int Tag(const QObject *object);

} // namespace MainWindowRibbon
