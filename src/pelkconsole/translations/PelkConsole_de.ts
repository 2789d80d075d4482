<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TConsoleGridModel</name>
    <message numerus="yes">
        <source>&lt;BLOB %n byte(s)&gt;</source>
        <translation>
            <numerusform>&lt;BLOB %n Byte&gt;</numerusform>
            <numerusform>&lt;BLOB %n Bytes&gt;</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TConsoleWindow</name>
    <message>
        <source>SQL console</source>
        <translation>SQL-Konsole</translation>
    </message>
    <message>
        <source>Execute (F9)</source>
        <translation>Ausführen (F9)</translation>
    </message>
    <message>
        <source>Runs the selected text, or the whole text when nothing is selected (F9, Ctrl+Enter).</source>
        <translation>Führt den markierten Text aus, ohne Markierung den ganzen Text (F9, Strg+Eingabe).</translation>
    </message>
    <message>
        <source>One statement at a time; each runs in a transaction of its own.</source>
        <translation>Eine Anweisung nach der anderen; jede läuft in einer eigenen Transaktion.</translation>
    </message>
    <message>
        <source>Type an SQL statement and press F9.</source>
        <translation>Geben Sie eine SQL-Anweisung ein und drücken Sie F9.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s).</source>
        <translation>
            <numerusform>%n Zeile.</numerusform>
            <numerusform>%n Zeilen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Only the first %n row(s) are shown.</source>
        <translation>
            <numerusform>Nur die erste %n Zeile wird angezeigt.</numerusform>
            <numerusform>Nur die ersten %n Zeilen werden angezeigt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) affected.</source>
        <translation>
            <numerusform>%n Zeile betroffen.</numerusform>
            <numerusform>%n Zeilen betroffen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Statement executed.</source>
        <translation>Anweisung ausgeführt.</translation>
    </message>
</context>
</TS>
