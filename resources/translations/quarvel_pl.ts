<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TDataSourceWeightingsHistory</name>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Date of change</source>
        <translation>Data zmiany</translation>
    </message>
    <message>
        <source>Author of change</source>
        <translation>Autor zmiany</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Atrybut</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
</context>
<context>
    <name>TDatabaseSchema</name>
    <message>
        <source>No database path was given.</source>
        <translation>Nie podano ścieżki bazy danych.</translation>
    </message>
    <message>
        <source>The database file %1 exists already.</source>
        <translation>Plik bazy danych %1 już istnieje.</translation>
    </message>
    <message>
        <source>The database tool %1 could not be started: %2</source>
        <translation>Nie można uruchomić narzędzia bazy danych %1: %2</translation>
    </message>
    <message>
        <source>The database tool did not finish in time.</source>
        <translation>Narzędzie bazy danych nie zakończyło pracy w wyznaczonym czasie.</translation>
    </message>
    <message>
        <source>The database %1 could not be created:
%2</source>
        <translation>Nie można utworzyć bazy danych %1:
%2</translation>
    </message>
    <message>
        <source>The database has schema version %1, but this program needs version %2. Use a database made for this version of the program.</source>
        <translation>Baza danych ma wersję schematu %1, a ten program wymaga wersji %2. Użyj bazy danych utworzonej dla tej wersji programu.</translation>
    </message>
    <message>
        <source>The database has no schema version this program knows; it is not a database of this program or it is damaged. This program needs version %1.</source>
        <translation>Baza danych nie ma wersji schematu znanej temu programowi; nie jest to baza danych tego programu albo jest uszkodzona. Ten program wymaga wersji %1.</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>TFormAppClosing</name>
    <message>
        <source>Closing application…</source>
        <translation>Zamykanie aplikacji…</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>TFormDatesItem</name>
    <message>
        <source>Report date</source>
        <translation>Data raportu</translation>
    </message>
    <message>
        <source> Date range </source>
        <translation> Zakres dat </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormInputText</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormLogin</name>
    <message>
        <source>Quarvel login...</source>
        <translation>Quarvel logowanie...</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>TFormMainQuarvel</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Niebieski</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Czarny</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Srebrny</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Zamknij program</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Słowniki</translation>
    </message>
    <message>
        <source>Access rights</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>Elements types</source>
        <translation>Typy elementów</translation>
    </message>
    <message>
        <source>Weighings types</source>
        <translation>Typy ważeń</translation>
    </message>
    <message>
        <source>Series of measurement</source>
        <translation>Serie pomiarów</translation>
    </message>
    <message>
        <source>Terminal list</source>
        <translation>Lista terminali</translation>
    </message>
    <message>
        <source>All elements</source>
        <translation>Wszystkie elementy</translation>
    </message>
    <message>
        <source>Weighings list</source>
        <translation>Lista ważeń</translation>
    </message>
    <message>
        <source>Report wizard</source>
        <translation>Kreator raportów</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Szablony</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Kaskada</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maksymalizuj</translation>
    </message>
    <message>
        <source>Minimalize</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Zamknij wszystkie</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>User&apos;s guide</source>
        <translation>Instrukcja obsługi</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Pomoc zdalna</translation>
    </message>
    <message>
        <source>Application menu</source>
        <translation>Menu aplikacji</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Wagi</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tabele</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Elementy</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Raporty</translation>
    </message>
    <message>
        <source>Defined reports</source>
        <translation>Zdefiniowane raporty</translation>
    </message>
    <message>
        <source>Managing</source>
        <translation>Zarządzanie</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Kolor</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Okna</translation>
    </message>
    <message>
        <source>MDI Windows</source>
        <translation>Okna MDI</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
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
        <translation>Kamera aktywna</translation>
    </message>
    <message>
        <source>Analog camera</source>
        <translation>Kamera analogowa</translation>
    </message>
    <message>
        <source>IP camera</source>
        <translation>Kamera IP</translation>
    </message>
    <message>
        <source>Video source</source>
        <translation>Źródło wideo</translation>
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
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation>Wideo standard</translation>
    </message>
    <message>
        <source>Video input</source>
        <translation>Wejście wideo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Rotate video</source>
        <translation>Obrót wideo</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>Jakość jpeg</translation>
    </message>
    <message>
        <source>Fps</source>
        <translation>Fps</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Connection timeout</translation>
    </message>
    <message>
        <source>Receive timeout</source>
        <translation>Receive timeout</translation>
    </message>
    <message>
        <source>RTSP Transport</source>
        <translation>RTSP Transport</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <source>Loading application...</source>
        <translation>Ładowanie aplikacji...</translation>
    </message>
</context>
<context>
    <name>TFormVideoGrab</name>
    <message>
        <source>The preview image from the cameras</source>
        <translation>Obraz podglądu z kamer</translation>
    </message>
    <message>
        <source>Refresh view</source>
        <translation>Resetuj połączenie z kamerami</translation>
    </message>
</context>
<context>
    <name>TFormVideoPreview</name>
    <message>
        <source>Camera preview</source>
        <translation>Podgląd kamery</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
</TS>
