/*
 * Maps each open window to its terminal in one process-wide table that the static methods share;
 * entries leave by Unregister or by the window's destroyed signal.
 */
#include "uAutomatRegistry.h"

#include <QHash>

namespace {

QHash<QObject *, int> &Windows()
{
    static QHash<QObject *, int> windows;
    return windows;
}

} // namespace

void TAutomatRegistry::Register(QObject *window, int terminalId)
{
    // Connects only for a window not yet listed; registering again just replaces its terminal.
    if (!Windows().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { Windows().remove(window); });
    Windows().insert(window, terminalId);
}

void TAutomatRegistry::Unregister(QObject *window)
{
    Windows().remove(window);
}

bool TAutomatRegistry::IsUsedByAutomat(int terminalId)
{
    for (auto it = Windows().cbegin(); it != Windows().cend(); ++it)
        if (it.value() == terminalId)
            return true;
    return false;
}

bool TAutomatRegistry::AnyOpen()
{
    return !Windows().isEmpty();
}
