#pragma once

#include <QString>

// Turns a catalogue file filter ("caption|patterns|caption|patterns", patterns separated by ";") into the form of
// the Qt file dialogs ("caption (p1 p2);;..."), adding each pattern's upper-case form, so that a camera's PHOTO.JPG
// shows beside photo.jpg on a file system that tells them apart.
QString QtFileFilter(const QString &catalogueFilter);
