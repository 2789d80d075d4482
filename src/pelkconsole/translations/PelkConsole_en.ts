<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TConsoleGridModel</name>
    <message numerus="yes">
        <source>&lt;BLOB %n byte(s)&gt;</source>
        <translation>
            <numerusform>&lt;BLOB %n byte&gt;</numerusform>
            <numerusform>&lt;BLOB %n bytes&gt;</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TConsoleWindow</name>
    <message>
        <source>SQL console</source>
        <translation>SQL console</translation>
    </message>
    <message>
        <source>Execute (F9)</source>
        <translation>Execute (F9)</translation>
    </message>
    <message>
        <source>Runs the selected text, or the whole text when nothing is selected (F9, Ctrl+Enter).</source>
        <translation>Runs the selected text, or the whole text when nothing is selected (F9, Ctrl+Enter).</translation>
    </message>
    <message>
        <source>One statement at a time; each runs in a transaction of its own.</source>
        <translation>One statement at a time; each runs in a transaction of its own.</translation>
    </message>
    <message>
        <source>Type an SQL statement and press F9.</source>
        <translation>Type an SQL statement and press F9.</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Ready.</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s).</source>
        <translation>
            <numerusform>%n row.</numerusform>
            <numerusform>%n rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Only the first %n row(s) are shown.</source>
        <translation>
            <numerusform>Only the first %n row is shown.</numerusform>
            <numerusform>Only the first %n rows are shown.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) affected.</source>
        <translation>
            <numerusform>%n row affected.</numerusform>
            <numerusform>%n rows affected.</numerusform>
        </translation>
    </message>
    <message>
        <source>Statement executed.</source>
        <translation>Statement executed.</translation>
    </message>
</context>
</TS>
