#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler or a slot does not end the program:
// notify() hands it to the exception log (only written when its file exists) with the receiver as sender, shows
// nothing, and the event loop goes on.
class TQuarvelApplication : public QApplication
{
    Q_OBJECT
public:
    TQuarvelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The readable name of an exception's class: the demangled type name ("std::runtime_error").
    static QString ExceptionClassName(const std::type_info &type);
};
