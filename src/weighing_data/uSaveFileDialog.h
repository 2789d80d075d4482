#pragma once

#include <QString>

// Asks the user where to save a file: a save dialog with the title, the proposed file name and the suffix added when
// the user types none (the chosen folder must exist). The chosen path, or empty when cancelled.
QString ChooseSaveFileName(const QString &title, const QString &fileName, const QString &defaultSuffix);
