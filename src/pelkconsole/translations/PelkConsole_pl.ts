<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>TConsoleGridModel</name>
    <message numerus="yes">
        <source>&lt;BLOB %n byte(s)&gt;</source>
        <translation>
            <numerusform>&lt;BLOB %n bajt&gt;</numerusform>
            <numerusform>&lt;BLOB %n bajty&gt;</numerusform>
            <numerusform>&lt;BLOB %n bajtów&gt;</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TConsoleWindow</name>
    <message>
        <source>SQL console</source>
        <translation>Konsola SQL</translation>
    </message>
    <message>
        <source>Execute (F9)</source>
        <translation>Wykonaj (F9)</translation>
    </message>
    <message>
        <source>Runs the selected text, or the whole text when nothing is selected (F9, Ctrl+Enter).</source>
        <translation>Wykonuje zaznaczony tekst, a gdy nic nie jest zaznaczone – cały tekst (F9, Ctrl+Enter).</translation>
    </message>
    <message>
        <source>One statement at a time; each runs in a transaction of its own.</source>
        <translation>Jedno polecenie naraz; każde wykonuje się we własnej transakcji.</translation>
    </message>
    <message>
        <source>Type an SQL statement and press F9.</source>
        <translation>Wpisz polecenie SQL i naciśnij F9.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Gotowe.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Błąd: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s).</source>
        <translation>
            <numerusform>%n wiersz.</numerusform>
            <numerusform>%n wiersze.</numerusform>
            <numerusform>%n wierszy.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Only the first %n row(s) are shown.</source>
        <translation>
            <numerusform>Pokazano tylko pierwszy %n wiersz.</numerusform>
            <numerusform>Pokazano tylko pierwsze %n wiersze.</numerusform>
            <numerusform>Pokazano tylko pierwszych %n wierszy.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) affected.</source>
        <translation>
            <numerusform>Zmieniono %n wiersz.</numerusform>
            <numerusform>Zmieniono %n wiersze.</numerusform>
            <numerusform>Zmieniono %n wierszy.</numerusform>
        </translation>
    </message>
    <message>
        <source>Statement executed.</source>
        <translation>Polecenie wykonane.</translation>
    </message>
</context>
</TS>
