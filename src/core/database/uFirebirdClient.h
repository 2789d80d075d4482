#pragma once

#include <QProcessEnvironment>
#include <QString>

// The Firebird client of one process of the workstation: the program and each of its tools set it up once, first
// thing in main(), before the client is used; the client reads its settings once per process.
//
// Client settings: the data folder's database/firebird/ (ClientFolder), written by every process and named in
// FIREBIRD whatever the environment said, so that they always hold: the embedded engine in its shared mode (the
// program and its tools open the local database at once) and a server that takes a connection without answering it
// given up after TConnectionFb::ServerProbeMs.
//
// Lock folder: processes that share the local file must share its lock table too, or they do not see each other's
// changes in progress and damage the file. The data folder's client folder therefore goes only with its
// database/lock/ (LockFolder). A lock folder the environment names in FIREBIRD_LOCK is kept, since the session's
// other programs meet there, and the local file is then refused (LocalPairing); databases on a server have no lock
// folder of ours and open all the same.
//
// Nothing of this (FIREBIRD, FIREBIRD_LOCK and the pinned TZ) goes on to the programs a process starts: the setup
// notes them for TProcessEnvironment, which gives every started program the three as the process got them. The
// database tool on the local file is the one exception: it gets the pair (DatabaseToolEnvironment), so that it shares
// the file instead of keeping it to itself.
class TFirebirdClient
{
public:
    // The data folder's database/firebird/ and database/lock/.
    static QString ClientFolder();
    static QString LockFolder();

    // Sets the client up on the data folder's pair, or on the given pair (the tests keep one for all their data
    // folders). Only the first call of a process counts; later ones return its result. False when the client
    // settings could not be written (the client's defaults apply then, and the local file is refused); the reason
    // goes to the exception log.
    static bool Setup();
    static bool Setup(const QString &clientFolder, const QString &lockFolder);
    static bool IsSetUp();
    // The pair of the setup; empty before it.
    static QString SetUpClientFolder();
    static QString SetUpLockFolder();

    // Whether this process may open the local file: the client settings of the setup were written and its
    // FIREBIRD and FIREBIRD_LOCK are the setup's pair. Otherwise message (when given) is the catalogue's text naming
    // both folders the file needs and the two the process has.
    static bool LocalPairing(QString *message = nullptr);

    // The environment for the database tool: TProcessEnvironment::ForPrograms, and for a local file the setup's pair
    // on top.
    static QProcessEnvironment DatabaseToolEnvironment(bool localFile);
};
