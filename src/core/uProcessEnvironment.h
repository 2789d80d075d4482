#pragma once

#include <QProcessEnvironment>

#include <initializer_list>

// The environment of the programs this process starts. A part of the program that sets a variable for this process's
// own use (the database client's settings and lock folder, the pinned time zone) first notes the value the process was
// started with; every program started then gets the environment with the noted variables as they were at the start.
// A starter that means a program to have such a variable (the database tool on the local file) adds it itself.
class TProcessEnvironment
{
public:
    // Notes the start value of each variable, set or not, before the caller changes it for this process. A variable
    // noted before keeps its first note.
    static void KeepStartValues(std::initializer_list<const char *> names);
    // This process's environment with every noted variable as the process got it.
    static QProcessEnvironment ForPrograms();
};
