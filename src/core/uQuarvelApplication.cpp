/*
 * Wraps Qt's event delivery in a catch-all, so that a throwing handler costs one event and not the
 * process, and turns the exception's runtime type into text for the log.
 */
#include "uQuarvelApplication.h"

#include "uExceptionLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

TQuarvelApplication::TQuarvelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool TQuarvelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        LogException(receiver, ExceptionClassName(typeid(error)), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        // A thrown value outside std::exception offers no what(), so only its type is logged; the
        // runtime gives null for a foreign exception.
        const std::type_info *type = abi::__cxa_current_exception_type();
        LogException(receiver, type ? ExceptionClassName(*type) : QStringLiteral("unknown exception"), QString());
    }
    return false;
}

QString TQuarvelApplication::ExceptionClassName(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used. The demangled buffer comes from malloc, so
    // it is released with free(), after the text has been copied.
    const QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}
