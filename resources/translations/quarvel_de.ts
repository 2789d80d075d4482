<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TChartTools</name>
    <message>
        <source>Save chart...</source>
        <translation>Diagramm speichern...</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Zoom chart in</source>
        <translation>Diagramm vergrößern</translation>
    </message>
    <message>
        <source>Zoom chart out</source>
        <translation>Diagramm verkleinern</translation>
    </message>
    <message>
        <source>Fit chart size</source>
        <translation>Diagrammgröße anpassen</translation>
    </message>
    <message>
        <source>Save chart as image</source>
        <translation>Diagramm als Bild speichern</translation>
    </message>
</context>
<context>
    <name>TDataSourceWeightingsHistory</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date of change</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>Author of change</source>
        <translation>Autor der Änderung</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribut</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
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
    <name>TFormAccessRights</name>
    <message>
        <source>Access rights</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>Surname and first name</source>
        <translation>Nachname und Vorname</translation>
    </message>
    <message>
        <source>Right name</source>
        <translation>Name des Rechts</translation>
    </message>
    <message>
        <source>Access kind</source>
        <translation>Zugriffsart</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Neue Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save access rights</source>
        <translation>Zugriffsrechte speichern</translation>
    </message>
    <message>
        <source>Add user to group</source>
        <translation>Benutzer zur Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Remove user from group</source>
        <translation>Benutzer aus der Gruppe entfernen</translation>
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
    <name>TFormAttributeComboBox</name>
    <message>
        <source>Search...</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Add dictionary element</source>
        <translation>Wörterbuchelement hinzufügen</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>Show dictionary element</source>
        <translation>Wörterbuchelement anzeigen</translation>
    </message>
    <message>
        <source>Show element</source>
        <translation>Element anzeigen</translation>
    </message>
</context>
<context>
    <name>TFormAttributeMain</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <source>Identyfikator serii ważeń</source>
        <translation>Kennung der Wägeserie</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Nowa seria</source>
        <translation>Neue Serie</translation>
    </message>
</context>
<context>
    <name>TFormAttributeWeight</name>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>TFormAutomat</name>
    <message>
        <source>Automat ważenia</source>
        <translation>Automatische Wägung</translation>
    </message>
    <message>
        <source>Waga</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Zamknij okno</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Pomiar stabilny</source>
        <translation>Stabil</translation>
    </message>
    <message>
        <source>NETTO/BRUTTO</source>
        <translation>NETTO/BRUTTO</translation>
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
    <name>TFormDictionaries</name>
    <message>
        <source>Dictionaries</source>
        <translation>Wörterbücher</translation>
    </message>
    <message>
        <source>Dictionary name</source>
        <translation>Wörterbuchname</translation>
    </message>
    <message>
        <source>Dictionary element name</source>
        <translation>Name des Wörterbuchelements</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add dictionary</source>
        <translation>Wörterbuch hinzufügen</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Element hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>TFormDictionaryItem</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Dictionary element</source>
        <translation>Wörterbuchelement</translation>
    </message>
    <message>
        <source>Dictionary type</source>
        <translation>Wörterbuchtyp</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>TFormElement</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Elementliste aktualisieren</translation>
    </message>
    <message>
        <source>Delete element</source>
        <translation>Element löschen</translation>
    </message>
    <message>
        <source>Save element</source>
        <translation>Element speichern</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Save file on disk</source>
        <translation>Datei auf dem Datenträger speichern</translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Delete picture</source>
        <translation>Bild löschen</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Element</source>
        <translation>Element</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Dateityp</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Size [kB]</source>
        <translation>Größe [kB]</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>TFormElementList</name>
    <message>
        <source>Elements list</source>
        <translation>Elementliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Elementliste aktualisieren</translation>
    </message>
    <message>
        <source>Add new element</source>
        <translation>Neues Element hinzufügen</translation>
    </message>
    <message>
        <source>Edit selected element</source>
        <translation>Ausgewähltes Element bearbeiten</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Elementname</translation>
    </message>
    <message>
        <source>Element type</source>
        <translation>Elementtyp</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>TFormElementTypes</name>
    <message>
        <source>Element types</source>
        <translation>Elementtypen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh element types list</source>
        <translation>Liste der Elementtypen aktualisieren</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Typ hinzufügen</translation>
    </message>
    <message>
        <source>Add new element type</source>
        <translation>Neuen Elementtyp hinzufügen</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Typ löschen</translation>
    </message>
    <message>
        <source>Delete element type</source>
        <translation>Elementtyp löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save element types list</source>
        <translation>Liste der Elementtypen speichern</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Attributliste aktualisieren</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Attribut hinzufügen</translation>
    </message>
    <message>
        <source>Add new attribute</source>
        <translation>Neues Attribut hinzufügen</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Attribut löschen</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Attribute speichern</translation>
    </message>
    <message>
        <source>Add attribute to element</source>
        <translation>Attribut zum Element hinzufügen</translation>
    </message>
    <message>
        <source>Remove attribute from element</source>
        <translation>Attribut aus dem Element entfernen</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Attribut nach oben verschieben</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Attribut nach unten verschieben</translation>
    </message>
    <message>
        <source>Attribute types</source>
        <translation>Attributtypen</translation>
    </message>
    <message>
        <source>Element type name</source>
        <translation>Name des Elementtyps</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Attribute name in element</source>
        <translation>Attributname im Element</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attributname</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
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
    <name>TFormLogin</name>
    <message>
        <source>Quarvel login...</source>
        <translation>Quarvel Anmeldung...</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFormMainQuarvel</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Programm schließen</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Wörterbücher</translation>
    </message>
    <message>
        <source>Access rights</source>
        <translation>Zugriffsrechte</translation>
    </message>
    <message>
        <source>Elements types</source>
        <translation>Elementtypen</translation>
    </message>
    <message>
        <source>Weighings types</source>
        <translation>Wägungstypen</translation>
    </message>
    <message>
        <source>Series of measurement</source>
        <translation>Messserien</translation>
    </message>
    <message>
        <source>Terminal list</source>
        <translation>Terminalliste</translation>
    </message>
    <message>
        <source>All elements</source>
        <translation>Alle Elemente</translation>
    </message>
    <message>
        <source>Weighings list</source>
        <translation>Wägungsliste</translation>
    </message>
    <message>
        <source>Report wizard</source>
        <translation>Berichtsassistent</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Überlappend</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Minimalize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Alle schließen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>User&apos;s guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Online-Support</translation>
    </message>
    <message>
        <source>Application menu</source>
        <translation>Anwendungsmenü</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Waagen</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tabellen</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Wägungen</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Elemente</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Defined reports</source>
        <translation>Definierte Berichte</translation>
    </message>
    <message>
        <source>Managing</source>
        <translation>Verwaltung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>MDI Windows</source>
        <translation>MDI-Fenster</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TFormOneCameraSettings</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Active camera</source>
        <translation>Kamera aktiv</translation>
    </message>
    <message>
        <source>Analog camera</source>
        <translation>Analoge Kamera</translation>
    </message>
    <message>
        <source>IP camera</source>
        <translation>IP-Kamera</translation>
    </message>
    <message>
        <source>Video source</source>
        <translation>Videoquelle</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation>Videonorm</translation>
    </message>
    <message>
        <source>Video input</source>
        <translation>Videoeingang</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Rotate video</source>
        <translation>Video drehen</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Verbindungs-Timeout</translation>
    </message>
    <message>
        <source>Receive timeout</source>
        <translation>Empfangs-Timeout</translation>
    </message>
    <message>
        <source>RTSP Transport</source>
        <translation>RTSP-Transport</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>device size</source>
        <translation>Gerätegröße</translation>
    </message>
</context>
<context>
    <name>TFormOneLicenceSettings</name>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Set active</source>
        <translation>Aktiv setzen</translation>
    </message>
    <message>
        <source>Set the licence as active</source>
        <translation>Lizenz als aktiv setzen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the licence</source>
        <translation>Lizenz löschen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Phone/Fax</source>
        <translation>Tel./Fax</translation>
    </message>
</context>
<context>
    <name>TFormOneScaleSettings</name>
    <message>
        <source>Load logo</source>
        <translation>Logo laden</translation>
    </message>
    <message>
        <source>Receipt creator</source>
        <translation>Belegdesigner</translation>
    </message>
    <message>
        <source>Load receipt</source>
        <translation>Beleg laden</translation>
    </message>
    <message>
        <source>Delete receipt</source>
        <translation>Beleg löschen</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Weighing</source>
        <translation>Wägung</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Wiegebeleg</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kameras</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Open scale window after program start</source>
        <translation>Waagenfenster nach Programmstart öffnen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Meter configuration</source>
        <translation>Konfiguration des Wägeterminals</translation>
    </message>
    <message>
        <source>Meter type</source>
        <translation>Terminaltyp</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Teilung</translation>
    </message>
    <message>
        <source>Lift capacity</source>
        <translation>Höchstlast</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Number of decimals</source>
        <translation>Anzahl der Nachkommastellen</translation>
    </message>
    <message>
        <source>Port nbr</source>
        <translation>Port-Nr.</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Keine COM-Ports</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flusssteuerung</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parität</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Datenbits</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stoppbits</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>Portnummer</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Virtual</source>
        <translation>Virtuell</translation>
    </message>
    <message>
        <source>Recommended meter settings</source>
        <translation>Empfohlene Terminaleinstellungen</translation>
    </message>
    <message>
        <source>Weighing window</source>
        <translation>Wägefenster</translation>
    </message>
    <message>
        <source>Clear values after weighing</source>
        <translation>Werte nach der Wägung löschen</translation>
    </message>
    <message>
        <source>Show unit</source>
        <translation>Einheit anzeigen</translation>
    </message>
    <message>
        <source>Automatic weighing</source>
        <translation>Automatische Wägung</translation>
    </message>
    <message>
        <source>Normal weighing</source>
        <translation>Normale Wägung</translation>
    </message>
    <message>
        <source>Counting weighing</source>
        <translation>Zählwägung</translation>
    </message>
    <message>
        <source>Component size</source>
        <translation>Größe der Komponenten</translation>
    </message>
    <message>
        <source>Font height of weight</source>
        <translation>Schrifthöhe des Gewichts</translation>
    </message>
    <message>
        <source>Font height of unit</source>
        <translation>Schrifthöhe der Einheit</translation>
    </message>
    <message>
        <source>Rounding of counted pieces</source>
        <translation>Rundung der Stückzahl</translation>
    </message>
    <message>
        <source>Alibi (DSD) enabled</source>
        <translation>Alibi (DSD) eingeschaltet</translation>
    </message>
    <message>
        <source>Tare enabled</source>
        <translation>Tarieren eingeschaltet</translation>
    </message>
    <message>
        <source>Zeroing enabled</source>
        <translation>Nullstellen eingeschaltet</translation>
    </message>
    <message>
        <source>Tare typed by hand</source>
        <translation>Tara von Hand eingeben</translation>
    </message>
    <message>
        <source>Set the threshold of next measurement</source>
        <translation>Schwelle der nächsten Messung setzen</translation>
    </message>
    <message>
        <source>Weigh automatically when the weight is stable</source>
        <translation>Automatisch wiegen, wenn das Gewicht stabil ist</translation>
    </message>
    <message>
        <source>After weighing activate output no.</source>
        <translation>Nach der Wägung Ausgang Nr. aktivieren</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the receipt after each weighing</source>
        <translation>Beleg nach jeder Wägung drucken</translation>
    </message>
    <message>
        <source>Default printer</source>
        <translation>Standarddrucker</translation>
    </message>
    <message>
        <source>Print alibi information</source>
        <translation>Alibi-Information drucken</translation>
    </message>
    <message>
        <source>Rotate the receipt by 90 degrees</source>
        <translation>Beleg um 90 Grad drehen</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Number of copies</source>
        <translation>Anzahl der Kopien</translation>
    </message>
    <message>
        <source>Receipt size</source>
        <translation>Belegformat</translation>
    </message>
    <message>
        <source>Own receipt</source>
        <translation>Eigener Beleg</translation>
    </message>
    <message>
        <source>Receipt footer</source>
        <translation>Belegfußzeile</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>Print mode</source>
        <translation>Druckmodus</translation>
    </message>
    <message>
        <source>Print in graphics mode</source>
        <translation>Im Grafikmodus drucken</translation>
    </message>
    <message>
        <source>Print in text mode</source>
        <translation>Im Textmodus drucken</translation>
    </message>
    <message>
        <source>OEM code page</source>
        <translation>OEM-Codepage</translation>
    </message>
    <message>
        <source>End of page after the receipt</source>
        <translation>Seitenende nach dem Beleg</translation>
    </message>
    <message>
        <source>Simulate graphics</source>
        <translation>Grafik simulieren</translation>
    </message>
    <message>
        <source>Printer commands</source>
        <translation>Druckerbefehle</translation>
    </message>
    <message>
        <source>Logo and photo</source>
        <translation>Logo und Foto</translation>
    </message>
    <message>
        <source>Print logo</source>
        <translation>Logo drucken</translation>
    </message>
    <message>
        <source>Print photo</source>
        <translation>Foto drucken</translation>
    </message>
    <message>
        <source>File size: max 500 KB</source>
        <translation>Dateigröße: max. 500 KB</translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Camera handling enabled</source>
        <translation>Kamerabetrieb eingeschaltet</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Kamera %1</translation>
    </message>
    <message>
        <source>Open the camera preview with the scale window</source>
        <translation>Kameravorschau mit dem Waagenfenster öffnen</translation>
    </message>
    <message>
        <source>Save pictures with each weighing</source>
        <translation>Bilder bei jeder Wägung speichern</translation>
    </message>
    <message>
        <source>Where pictures are saved</source>
        <translation>Speicherort der Bilder</translation>
    </message>
    <message>
        <source>Files in the folder</source>
        <translation>Dateien im Ordner</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Bilderordner</translation>
    </message>
    <message>
        <source>Add file...</source>
        <translation>Datei hinzufügen...</translation>
    </message>
    <message>
        <source>Graphic files (*.bmp *.jpeg *.jpg *.ico *.png)</source>
        <translation>Grafikdateien (*.bmp *.jpeg *.jpg *.ico *.png)</translation>
    </message>
    <message>
        <source>Files (*.fr3)</source>
        <translation>Dateien (*.fr3)</translation>
    </message>
</context>
<context>
    <name>TFormReportCreator</name>
    <message>
        <source>Report creator</source>
        <translation>Berichtsassistent</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Report date</source>
        <translation>Berichtsdatum</translation>
    </message>
    <message>
        <source>Current day</source>
        <translation>Aktueller Tag</translation>
    </message>
    <message>
        <source>Current month</source>
        <translation>Aktueller Monat</translation>
    </message>
    <message>
        <source>Chosen date</source>
        <translation>Gewähltes Datum</translation>
    </message>
    <message>
        <source>Date range</source>
        <translation>Datumsbereich</translation>
    </message>
    <message>
        <source>Weighings criteria</source>
        <translation>Wägekriterien</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Wägungstyp</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Sortierung</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Aufsteigend</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>Close window after creating the report</source>
        <translation>Fenster nach dem Erstellen des Berichts schließen</translation>
    </message>
    <message>
        <source>Choose value</source>
        <translation>Wert wählen</translation>
    </message>
    <message>
        <source>Remove value</source>
        <translation>Wert entfernen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Alle abwählen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Bericht erstellen</translation>
    </message>
    <message>
        <source>Export to MS Excel</source>
        <translation>Export nach MS Excel</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Field name</source>
        <translation>Feldname</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>TFormReportTemplates</name>
    <message>
        <source>Report templates</source>
        <translation>Berichtsvorlagen</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Show in menu</source>
        <translation>Im Menü anzeigen</translation>
    </message>
    <message>
        <source>Modification dates</source>
        <translation>Datumsänderung</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Erstellt von</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <source>TRYB WAŻENIA</source>
        <translation>WÄGEMODUS</translation>
    </message>
    <message>
        <source>TRYB ZLICZANIA</source>
        <translation>ZÄHLMODUS</translation>
    </message>
    <message>
        <source>WAŻENIE (Ctrl+Spacja)</source>
        <translation>WÄGEN (Strg+Leertaste)</translation>
    </message>
    <message>
        <source>KALIBRUJ</source>
        <translation>KALIBRIEREN</translation>
    </message>
    <message>
        <source>Netto:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <source>POMIAR STABILNY</source>
        <translation>MESSUNG STABIL</translation>
    </message>
    <message>
        <source>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</source>
        <translation>KEINE VERBINDUNG ZUM WÄGETERMINAL</translation>
    </message>
    <message>
        <source>BRUTTO</source>
        <translation>BRUTTO</translation>
    </message>
    <message>
        <source>Ilość sztuk</source>
        <translation>Stückzahl</translation>
    </message>
    <message>
        <source>Aktualna wartość masy</source>
        <translation>Aktueller Massewert</translation>
    </message>
    <message>
        <source>Ilość sztuk dla kalibracji</source>
        <translation>Stückzahl für die Kalibrierung</translation>
    </message>
    <message>
        <source>Masa jednej sztuki</source>
        <translation>Masse eines Stücks</translation>
    </message>
</context>
<context>
    <name>TFormSearcher</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Additional 1</source>
        <translation>Zusätzlich 1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Additional 2</source>
        <translation>Zusätzlich 2</translation>
    </message>
    <message>
        <source>Additional 3</source>
        <translation>Zusätzlich 3</translation>
    </message>
    <message>
        <source>Additional 4</source>
        <translation>Zusätzlich 4</translation>
    </message>
</context>
<context>
    <name>TFormSendDataToLCD</name>
    <message>
        <source>Sending data to terminal...</source>
        <translation>Daten werden an das Terminal gesendet...</translation>
    </message>
</context>
<context>
    <name>TFormSeries</name>
    <message>
        <source>List a series of measurements</source>
        <translation>Messliste</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Series ID</source>
        <translation>Serien Identnr.</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifiziert</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>Messserie hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete series</source>
        <translation>Messserie löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Series preview</source>
        <translation>Serienvorschau</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Start in full screen</source>
        <translation>Im Vollbild starten</translation>
    </message>
    <message>
        <source>Export separator</source>
        <translation>Exporttrennzeichen</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Additional passwords</source>
        <translation>Zusätzliche Passwörter</translation>
    </message>
    <message>
        <source>Ask for a login when closing the application</source>
        <translation>Beim Schließen des Programms nach einer Anmeldung fragen</translation>
    </message>
    <message>
        <source>Ask for a login after minimising the application</source>
        <translation>Nach dem Minimieren des Programms nach einer Anmeldung fragen</translation>
    </message>
    <message>
        <source>Weighing numbering</source>
        <translation>Wägungsnummerierung</translation>
    </message>
    <message>
        <source>Next weighing number</source>
        <translation>Nächste Wägungsnummer</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation>Archivierung</translation>
    </message>
    <message>
        <source>Archiving tool</source>
        <translation>Archivierungsprogramm</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Local database</source>
        <translation>Lokale Datenbank</translation>
    </message>
    <message>
        <source>Database on a server</source>
        <translation>Datenbank auf einem Server</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Datenbankpfad</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Zeichensatz</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>SQL console</source>
        <translation>SQL-Konsole</translation>
    </message>
    <message>
        <source>Database parameters changes will take effect after close and reopen the application.</source>
        <translation>Änderungen der Datenbankparameter werden nach dem Schließen und erneuten Starten des Programms wirksam.</translation>
    </message>
    <message>
        <source>Camera window</source>
        <translation>Kamerafenster</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Preset size</source>
        <translation>Vordefinierte Größe</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symmetrisch</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Switch the inputs of one capture device (multiplexer)</source>
        <translation>Eingänge eines Aufnahmegeräts umschalten (Multiplexer)</translation>
    </message>
    <message>
        <source>Series of weighings</source>
        <translation>Wägeserien</translation>
    </message>
    <message>
        <source>Series number format</source>
        <translation>Format der Seriennummer</translation>
    </message>
    <message>
        <source>Print the series receipt automatically</source>
        <translation>Serienbeleg automatisch drucken</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add scale</source>
        <translation>Waage hinzufügen</translation>
    </message>
    <message>
        <source>Delete scale</source>
        <translation>Waage löschen</translation>
    </message>
    <message>
        <source>Add licence</source>
        <translation>Lizenz hinzufügen</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <source>Loading application...</source>
        <translation>Anwendung wird geladen...</translation>
    </message>
</context>
<context>
    <name>TFormTerminalCard</name>
    <message>
        <source>Assign user to card</source>
        <translation>Benutzer der Karte zuweisen</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Connect to reader</source>
        <translation>Mit Lesegerät verbinden</translation>
    </message>
    <message>
        <source>Assign data to card</source>
        <translation>Daten der Karte zuweisen</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Card reader</source>
        <translation>Kartenleser</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM-Port</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Keine COM-Ports</translation>
    </message>
    <message>
        <source>No connection with card reader</source>
        <translation>Keine Verbindung mit dem Kartenleser</translation>
    </message>
    <message>
        <source>Assign data</source>
        <translation>Daten zuweisen</translation>
    </message>
    <message>
        <source>Data read from card:</source>
        <translation>Von der Karte gelesene Daten:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Data selected to save:</source>
        <translation>Zum Speichern gewählte Daten:</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Firstname</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Kartennummer</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>TFormTerminalConfig</name>
    <message>
        <source>Terminal configuration</source>
        <translation>Terminalkonfiguration</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Send to terminal</source>
        <translation>An das Terminal senden</translation>
    </message>
    <message>
        <source>Attribute list</source>
        <translation>Attributlisten</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Terminalname</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Keine COM-Ports</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM-Port</translation>
    </message>
    <message>
        <source>Weighing settings</source>
        <translation>Wägeeinstellungen</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Wägungstyp</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>Start screen</source>
        <translation>Startbildschirm</translation>
    </message>
    <message>
        <source>Line nbr %1</source>
        <translation>Zeile Nr. %1</translation>
    </message>
    <message>
        <source>Backlight [s]</source>
        <translation>Hintergrundbeleuchtung [s]</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Zusätzliche Einstellungen</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Gruppenname</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attributname</translation>
    </message>
    <message>
        <source>Active in terminal</source>
        <translation>Aktiv im Terminal</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name in terminal</source>
        <translation>Name im Terminal</translation>
    </message>
</context>
<context>
    <name>TFormTerminalList</name>
    <message>
        <source>Terminal list</source>
        <translation>Terminalliste</translation>
    </message>
    <message>
        <source>Terminals</source>
        <translation>Terminals</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Assign card</source>
        <translation>Karte zuweisen</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Terminalname</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>TFormUsers</name>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmeldename</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Änderungen speichern</translation>
    </message>
</context>
<context>
    <name>TFormVideoGrab</name>
    <message>
        <source>The preview image from the cameras</source>
        <translation>Vorschaubild der Kameras</translation>
    </message>
    <message>
        <source>Refresh view</source>
        <translation>Ansicht aktualisieren</translation>
    </message>
</context>
<context>
    <name>TFormVideoPreview</name>
    <message>
        <source>Camera preview</source>
        <translation>Kameravorschau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TFormWeighting</name>
    <message>
        <source>Weighing</source>
        <translation>Wägung</translation>
    </message>
    <message>
        <source>Gross:</source>
        <translation>Brutto:</translation>
    </message>
    <message>
        <source>Tare:</source>
        <translation>Tara:</translation>
    </message>
    <message>
        <source>Net:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <source>Weighing date:</source>
        <translation>Wägedatum:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Bediener:</translation>
    </message>
    <message>
        <source>Alibi nbr:</source>
        <translation>Alibi-Nr.:</translation>
    </message>
    <message>
        <source>SAVE WEIGHING</source>
        <translation>WÄGUNG SPEICHERN</translation>
    </message>
    <message>
        <source>Current data</source>
        <translation>Aktuelle Daten</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>History of changes</source>
        <translation>Änderungsverlauf</translation>
    </message>
</context>
<context>
    <name>TFormWeightingList</name>
    <message>
        <source>Weighings list</source>
        <translation>Wägungsliste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Wiegebeleg</translation>
    </message>
    <message>
        <source>Search panel</source>
        <translation>Suchleiste</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Liste in Datei speichern</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Types </source>
        <translation>Typen </translation>
    </message>
    <message>
        <source>Weighing details</source>
        <translation>Wägungsdetails</translation>
    </message>
    <message>
        <source>Weighing number</source>
        <translation>Wägungsnummer</translation>
    </message>
    <message>
        <source>Include dates</source>
        <translation>Daten berücksichtigen</translation>
    </message>
    <message>
        <source>Search word</source>
        <translation>Suchbegriff</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Wägungen</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Wägungsliste speichern...</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Net - points</source>
        <translation>Netto - Punkte</translation>
    </message>
    <message>
        <source>Net - line</source>
        <translation>Netto - Linie</translation>
    </message>
    <message>
        <source>Gross - points</source>
        <translation>Brutto - Punkte</translation>
    </message>
    <message>
        <source>Gross - line</source>
        <translation>Brutto - Linie</translation>
    </message>
    <message>
        <source>Deleted weighings</source>
        <translation>Gelöschte Wägungen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
</context>
<context>
    <name>TFormWeightingSeries</name>
    <message>
        <source>Series of measurement</source>
        <translation>Messserie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Liste in Datei speichern</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>Gruppierung</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Wägungstyp</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X-Achse</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Wägungen</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Wägungsliste speichern...</translation>
    </message>
</context>
<context>
    <name>TFormWeightingTypes</name>
    <message>
        <source>Weighing types</source>
        <translation>Wägungstypen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh scales list</source>
        <translation>Waagenliste aktualisieren</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save scales list</source>
        <translation>Waagenliste speichern</translation>
    </message>
    <message>
        <source>Refresh weighing types list</source>
        <translation>Liste der Wägungstypen aktualisieren</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Typ hinzufügen</translation>
    </message>
    <message>
        <source>Add new weighing type</source>
        <translation>Neuen Wägungstyp hinzufügen</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Typ löschen</translation>
    </message>
    <message>
        <source>Delete weighing type</source>
        <translation>Wägungstyp löschen</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Attribut hinzufügen</translation>
    </message>
    <message>
        <source>Add attribute to type</source>
        <translation>Attribut zum Typ hinzufügen</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Attribut löschen</translation>
    </message>
    <message>
        <source>Save weighing types list</source>
        <translation>Liste der Wägungstypen speichern</translation>
    </message>
    <message>
        <source>Add type to scale</source>
        <translation>Typ zur Waage hinzufügen</translation>
    </message>
    <message>
        <source>Remove type from scale</source>
        <translation>Typ von der Waage entfernen</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Attribut nach oben verschieben</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Attribut nach unten verschieben</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Waagen</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Waagenname</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Weighing type name</source>
        <translation>Name des Wägungstyps</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attributname</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Datentyp</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
</context>
<context>
    <name>TGridExport</name>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Csv file (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>Excel file (*.xls)</source>
        <translation>Excel-Datei (*.xls)</translation>
    </message>
</context>
<context>
    <name>TGridFilterRow</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>TReportPreviewWindow</name>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Als PDF speichern...</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Als PDF speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TWeightingListModel</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Weighing nbr</source>
        <translation>Wägungsnr.</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Wägungstyp</translation>
    </message>
    <message>
        <source>Gross</source>
        <translation>Brutto</translation>
    </message>
    <message>
        <source>Tare</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Netto</translation>
    </message>
    <message>
        <source>Alibi nbr</source>
        <translation>Alibi-Nr.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
</context>
</TS>
