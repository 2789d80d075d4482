<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TDatabaseSchema</name>
    <message>
        <source>No database path was given.</source>
        <translation>Es wurde kein Datenbankpfad angegeben.</translation>
    </message>
    <message>
        <source>The database file %1 exists already.</source>
        <translation>Die Datenbankdatei %1 existiert bereits.</translation>
    </message>
    <message>
        <source>The database tool %1 could not be started: %2</source>
        <translation>Das Datenbankwerkzeug %1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>The database tool did not finish in time.</source>
        <translation>Das Datenbankwerkzeug wurde nicht rechtzeitig beendet.</translation>
    </message>
    <message>
        <source>The database %1 could not be created:
%2</source>
        <translation>Die Datenbank %1 konnte nicht erstellt werden:
%2</translation>
    </message>
    <message>
        <source>The database has schema version %1, but this program needs version %2. Use a database made for this version of the program.</source>
        <translation>Die Datenbank hat die Schemaversion %1, dieses Programm benötigt aber Version %2. Verwenden Sie eine Datenbank, die für diese Programmversion erstellt wurde.</translation>
    </message>
    <message>
        <source>The database has no schema version this program knows; it is not a database of this program or it is damaged. This program needs version %1.</source>
        <translation>Die Datenbank hat keine Schemaversion, die dieses Programm kennt; sie ist keine Datenbank dieses Programms oder sie ist beschädigt. Dieses Programm benötigt Version %1.</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormAppClosing</name>
    <message>
        <source>Closing application…</source>
        <translation>Anwendung wird geschlossen…</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>TFormDatesItem</name>
    <message>
        <source>Report date</source>
        <translation>Berichtsdatum</translation>
    </message>
    <message>
        <source> Date range </source>
        <translation> Datumsbereich </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFormInputText</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <source>Loading application...</source>
        <translation>Anwendung wird geladen...</translation>
    </message>
</context>
</TS>
