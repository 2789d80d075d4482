<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>TChartTools</name>
    <message>
        <source>Save chart...</source>
        <translation>Zapisz wykres...</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmapa (*.bmp)</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <source>Zoom chart in</source>
        <translation>Powiększ wykres</translation>
    </message>
    <message>
        <source>Zoom chart out</source>
        <translation>Pomniejsz wykres</translation>
    </message>
    <message>
        <source>Fit chart size</source>
        <translation>Dopasuj rozmiar wykresu</translation>
    </message>
    <message>
        <source>Save chart as image</source>
        <translation>Zapisz wykres jako obraz</translation>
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
    <name>TFormAccessRights</name>
    <message>
        <source>Access rights</source>
        <translation>Uprawnienia</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nazwa grupy</translation>
    </message>
    <message>
        <source>Surname and first name</source>
        <translation>Nazwisko i imię</translation>
    </message>
    <message>
        <source>Right name</source>
        <translation>Nazwa uprawnienia</translation>
    </message>
    <message>
        <source>Access kind</source>
        <translation>Rodzaj dostępu</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Dodaj nową grupę</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Usuń grupę</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save access rights</source>
        <translation>Zapisz uprawnienia</translation>
    </message>
    <message>
        <source>Add user to group</source>
        <translation>Dodaj użytkownika do grupy</translation>
    </message>
    <message>
        <source>Remove user from group</source>
        <translation>Usuń użytkownika z grupy</translation>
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
    <name>TFormAttributeComboBox</name>
    <message>
        <source>Search...</source>
        <translation>Szukaj...</translation>
    </message>
    <message>
        <source>Add dictionary element</source>
        <translation>Dodaj element słownika</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Dodaj element</translation>
    </message>
    <message>
        <source>Show dictionary element</source>
        <translation>Pokaż element słownika</translation>
    </message>
    <message>
        <source>Show element</source>
        <translation>Pokaż element</translation>
    </message>
</context>
<context>
    <name>TFormAttributeMain</name>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <source>Identyfikator serii ważeń</source>
        <translation>Identyfikator serii ważeń</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Nowa seria</source>
        <translation>Nowa seria</translation>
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
        <translation>Odśwież</translation>
    </message>
</context>
<context>
    <name>TFormAutomat</name>
    <message>
        <source>Automat ważenia</source>
        <translation>Automat ważenia</translation>
    </message>
    <message>
        <source>Waga</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Zamknij okno</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Pomiar stabilny</source>
        <translation>Pomiar stabilny</translation>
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
    <name>TFormDictionaries</name>
    <message>
        <source>Dictionaries</source>
        <translation>Słowniki</translation>
    </message>
    <message>
        <source>Dictionary name</source>
        <translation>Nazwa słownika</translation>
    </message>
    <message>
        <source>Dictionary element name</source>
        <translation>Nazwa elementu słownika</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Add dictionary</source>
        <translation>Dodaj słownik</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Dodaj element</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
</context>
<context>
    <name>TFormDictionaryItem</name>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Dictionary element</source>
        <translation>Element słownika</translation>
    </message>
    <message>
        <source>Dictionary type</source>
        <translation>Typ słownika</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
</context>
<context>
    <name>TFormElement</name>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Odśwież listę elementów</translation>
    </message>
    <message>
        <source>Delete element</source>
        <translation>Usuń element</translation>
    </message>
    <message>
        <source>Save element</source>
        <translation>Zapisz element</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Dodaj plik</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Usuń plik</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Zapisz plik</translation>
    </message>
    <message>
        <source>Save file on disk</source>
        <translation>Zapisz plik na dysku</translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation>Dodaj obraz</translation>
    </message>
    <message>
        <source>Delete picture</source>
        <translation>Usuń obraz</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Otwórz obraz</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Zapisz obraz</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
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
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>Typ pliku</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Size [kB]</source>
        <translation>Rozmiar [kB]</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Dane</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Obrazy</translation>
    </message>
</context>
<context>
    <name>TFormElementList</name>
    <message>
        <source>Elements list</source>
        <translation>Lista elementów</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Odśwież listę elementów</translation>
    </message>
    <message>
        <source>Add new element</source>
        <translation>Dodaj nowy element</translation>
    </message>
    <message>
        <source>Edit selected element</source>
        <translation>Edytuj zaznaczony element</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Nazwa elementu</translation>
    </message>
    <message>
        <source>Element type</source>
        <translation>Typ elementu</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormElementTypes</name>
    <message>
        <source>Element types</source>
        <translation>Typy elementów</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh element types list</source>
        <translation>Odśwież listę typów elementów</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Dodaj typ</translation>
    </message>
    <message>
        <source>Add new element type</source>
        <translation>Dodaj nowy typ elementu</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Usuń typ</translation>
    </message>
    <message>
        <source>Delete element type</source>
        <translation>Usuń typ elementu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save element types list</source>
        <translation>Zapisz listę typów elementów</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Odśwież listę atrybutów</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Dodaj atrybut</translation>
    </message>
    <message>
        <source>Add new attribute</source>
        <translation>Dodaj nowy atrybut</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Usuń atrybut</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Zapisz atrybuty</translation>
    </message>
    <message>
        <source>Add attribute to element</source>
        <translation>Dodaj atrybut do elementu</translation>
    </message>
    <message>
        <source>Remove attribute from element</source>
        <translation>Usuń atrybut z elementu</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Przesuń atrybut w górę</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Przesuń atrybut w dół</translation>
    </message>
    <message>
        <source>Attribute types</source>
        <translation>Typy atrybutów</translation>
    </message>
    <message>
        <source>Element type name</source>
        <translation>Nazwa typu elementu</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Attribute name in element</source>
        <translation>Nazwa atrybutu w elemencie</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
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
    <message>
        <source>device size</source>
        <translation>rozmiar urządzenia</translation>
    </message>
</context>
<context>
    <name>TFormOneLicenceSettings</name>
    <message>
        <source>Licence</source>
        <translation>Licencja</translation>
    </message>
    <message>
        <source>Set active</source>
        <translation>Ustaw aktywną</translation>
    </message>
    <message>
        <source>Set the licence as active</source>
        <translation>Ustaw licencję jako aktywną</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete the licence</source>
        <translation>Usuń licencję</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Miejscowość</translation>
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
        <translation>Wczytaj logo</translation>
    </message>
    <message>
        <source>Receipt creator</source>
        <translation>Kreator kwitów</translation>
    </message>
    <message>
        <source>Load receipt</source>
        <translation>Wczytaj kwit</translation>
    </message>
    <message>
        <source>Delete receipt</source>
        <translation>Usuń kwit</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Weighing</source>
        <translation>Ważenie</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Kwit wagowy</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Kamery</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywna</translation>
    </message>
    <message>
        <source>Open scale window after program start</source>
        <translation>Otwórz okno wagi po uruchomieniu programu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Meter configuration</source>
        <translation>Konfiguracja miernika</translation>
    </message>
    <message>
        <source>Meter type</source>
        <translation>Typ miernika</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Działka</translation>
    </message>
    <message>
        <source>Lift capacity</source>
        <translation>Udźwig</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Number of decimals</source>
        <translation>Liczba miejsc po przecinku</translation>
    </message>
    <message>
        <source>Port nbr</source>
        <translation>Nr portu</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Połączenie</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Brak portów COM</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Prędkość transmisji</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Kontrola przepływu</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parzystość</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Bity danych</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Bity stopu</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>Numer portu</translation>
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
        <translation>Wirtualna</translation>
    </message>
    <message>
        <source>Recommended meter settings</source>
        <translation>Zalecane ustawienia miernika</translation>
    </message>
    <message>
        <source>Weighing window</source>
        <translation>Okno ważenia</translation>
    </message>
    <message>
        <source>Clear values after weighing</source>
        <translation>Czyść wartości po ważeniu</translation>
    </message>
    <message>
        <source>Show unit</source>
        <translation>Pokaż jednostkę</translation>
    </message>
    <message>
        <source>Automatic weighing</source>
        <translation>Ważenie automatyczne</translation>
    </message>
    <message>
        <source>Normal weighing</source>
        <translation>Ważenie normalne</translation>
    </message>
    <message>
        <source>Counting weighing</source>
        <translation>Ważenie liczące</translation>
    </message>
    <message>
        <source>Component size</source>
        <translation>Rozmiar komponentów</translation>
    </message>
    <message>
        <source>Font height of weight</source>
        <translation>Wysokość czcionki masy</translation>
    </message>
    <message>
        <source>Font height of unit</source>
        <translation>Wysokość czcionki jednostki</translation>
    </message>
    <message>
        <source>Rounding of counted pieces</source>
        <translation>Zaokrąglanie liczby sztuk</translation>
    </message>
    <message>
        <source>Alibi (DSD) enabled</source>
        <translation>Alibi (DSD) włączone</translation>
    </message>
    <message>
        <source>Tare enabled</source>
        <translation>Tarowanie włączone</translation>
    </message>
    <message>
        <source>Zeroing enabled</source>
        <translation>Zerowanie włączone</translation>
    </message>
    <message>
        <source>Tare typed by hand</source>
        <translation>Tara wpisywana ręcznie</translation>
    </message>
    <message>
        <source>Set the threshold of next measurement</source>
        <translation>Ustaw próg następnego pomiaru</translation>
    </message>
    <message>
        <source>Weigh automatically when the weight is stable</source>
        <translation>Ważenie automatyczne po ustabilizowaniu masy</translation>
    </message>
    <message>
        <source>After weighing activate output no.</source>
        <translation>Po ważeniu aktywuj wyjście nr</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drukowanie</translation>
    </message>
    <message>
        <source>Print the receipt after each weighing</source>
        <translation>Drukuj kwit po każdym ważeniu</translation>
    </message>
    <message>
        <source>Default printer</source>
        <translation>Drukarka domyślna</translation>
    </message>
    <message>
        <source>Print alibi information</source>
        <translation>Drukuj informację alibi</translation>
    </message>
    <message>
        <source>Rotate the receipt by 90 degrees</source>
        <translation>Obróć kwit o 90 stopni</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drukarka</translation>
    </message>
    <message>
        <source>Number of copies</source>
        <translation>Liczba kopii</translation>
    </message>
    <message>
        <source>Receipt size</source>
        <translation>Rozmiar kwitu</translation>
    </message>
    <message>
        <source>Own receipt</source>
        <translation>Własny kwit</translation>
    </message>
    <message>
        <source>Receipt footer</source>
        <translation>Stopka kwitu</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Wiersz %1</translation>
    </message>
    <message>
        <source>Print mode</source>
        <translation>Tryb wydruku</translation>
    </message>
    <message>
        <source>Print in graphics mode</source>
        <translation>Drukuj w trybie graficznym</translation>
    </message>
    <message>
        <source>Print in text mode</source>
        <translation>Drukuj w trybie tekstowym</translation>
    </message>
    <message>
        <source>OEM code page</source>
        <translation>Strona kodowa OEM</translation>
    </message>
    <message>
        <source>End of page after the receipt</source>
        <translation>Koniec strony po kwicie</translation>
    </message>
    <message>
        <source>Simulate graphics</source>
        <translation>Symulacja grafiki</translation>
    </message>
    <message>
        <source>Printer commands</source>
        <translation>Komendy drukarki</translation>
    </message>
    <message>
        <source>Logo and photo</source>
        <translation>Logo i zdjęcie</translation>
    </message>
    <message>
        <source>Print logo</source>
        <translation>Drukuj logo</translation>
    </message>
    <message>
        <source>Print photo</source>
        <translation>Drukuj zdjęcie</translation>
    </message>
    <message>
        <source>File size: max 500 KB</source>
        <translation>Rozmiar pliku: maks. 500 KB</translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation>Ustawienia podstawowe</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Ustawienia dodatkowe</translation>
    </message>
    <message>
        <source>Camera handling enabled</source>
        <translation>Obsługa kamer włączona</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Kamera %1</translation>
    </message>
    <message>
        <source>Open the camera preview with the scale window</source>
        <translation>Otwieraj podgląd kamer z oknem wagi</translation>
    </message>
    <message>
        <source>Save pictures with each weighing</source>
        <translation>Zapisuj zdjęcia przy każdym ważeniu</translation>
    </message>
    <message>
        <source>Where pictures are saved</source>
        <translation>Miejsce zapisu zdjęć</translation>
    </message>
    <message>
        <source>Files in the folder</source>
        <translation>Pliki w folderze</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Folder zdjęć</translation>
    </message>
    <message>
        <source>Add file...</source>
        <translation>Dodaj plik...</translation>
    </message>
    <message>
        <source>Graphic files (*.bmp *.jpeg *.jpg *.ico *.png)</source>
        <translation>Pliki graficzne (*.bmp *.jpeg *.jpg *.ico *.png)</translation>
    </message>
    <message>
        <source>Files (*.fr3)</source>
        <translation>Pliki (*.fr3)</translation>
    </message>
</context>
<context>
    <name>TFormReportCreator</name>
    <message>
        <source>Report creator</source>
        <translation>Kreator raportu</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation> Szablony </translation>
    </message>
    <message>
        <source>Report date</source>
        <translation> Data raportu </translation>
    </message>
    <message>
        <source>Current day</source>
        <translation>Aktualny dzień</translation>
    </message>
    <message>
        <source>Current month</source>
        <translation>Aktualny miesiąc</translation>
    </message>
    <message>
        <source>Chosen date</source>
        <translation>Wybrana data</translation>
    </message>
    <message>
        <source>Date range</source>
        <translation>Zakres dat</translation>
    </message>
    <message>
        <source>Weighings criteria</source>
        <translation> Kryteria ważeń </translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation> Sortowanie </translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Pole</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Rosnąco</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Malejąco</translation>
    </message>
    <message>
        <source>Close window after creating the report</source>
        <translation>Zamknij okno po utworzeniu raportu</translation>
    </message>
    <message>
        <source>Choose value</source>
        <translation>Wybierz wartość</translation>
    </message>
    <message>
        <source>Remove value</source>
        <translation>Usuń wartość</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Zaznacz wszystkie</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Odznacz wszystkie</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Generuj raport</translation>
    </message>
    <message>
        <source>Export to MS Excel</source>
        <translation>Eksport do MS Excel</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Zapisz jako szablon</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Field name</source>
        <translation>Nazwa pola</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
</context>
<context>
    <name>TFormReportTemplates</name>
    <message>
        <source>Report templates</source>
        <translation>Szablony raportów</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Szablony</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Odśwież listę</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Usuń szablon</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Zapisz zmiany</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Show in menu</source>
        <translation>Pokaż w menu</translation>
    </message>
    <message>
        <source>Modification dates</source>
        <translation>Modyfikacja dat</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Utworzony przez</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Data utworzenia</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Usunięty</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <source>TRYB WAŻENIA</source>
        <translation>TRYB WAŻENIA</translation>
    </message>
    <message>
        <source>TRYB ZLICZANIA</source>
        <translation>TRYB ZLICZANIA</translation>
    </message>
    <message>
        <source>WAŻENIE (Ctrl+Spacja)</source>
        <translation>WAŻENIE (Ctrl+Spacja)</translation>
    </message>
    <message>
        <source>KALIBRUJ</source>
        <translation>KALIBRUJ</translation>
    </message>
    <message>
        <source>Netto:</source>
        <translation>Netto:</translation>
    </message>
    <message>
        <source>POMIAR STABILNY</source>
        <translation>POMIAR STABILNY</translation>
    </message>
    <message>
        <source>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</source>
        <translation>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</translation>
    </message>
    <message>
        <source>BRUTTO</source>
        <translation>BRUTTO</translation>
    </message>
    <message>
        <source>Ilość sztuk</source>
        <translation>Ilość sztuk</translation>
    </message>
    <message>
        <source>Aktualna wartość masy</source>
        <translation>Aktualna wartość masy</translation>
    </message>
    <message>
        <source>Ilość sztuk dla kalibracji</source>
        <translation>Ilość sztuk dla kalibracji</translation>
    </message>
    <message>
        <source>Masa jednej sztuki</source>
        <translation>Masa jednej sztuki</translation>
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
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Additional 1</source>
        <translation>Dodatkowa 1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Additional 2</source>
        <translation>Dodatkowa 2</translation>
    </message>
    <message>
        <source>Additional 3</source>
        <translation>Dodatkowa 3</translation>
    </message>
    <message>
        <source>Additional 4</source>
        <translation>Dodatkowa 4</translation>
    </message>
</context>
<context>
    <name>TFormSendDataToLCD</name>
    <message>
        <source>Sending data to terminal...</source>
        <translation>TRWA PRZESYŁANIE DANYCH DO TERMINALA ...</translation>
    </message>
</context>
<context>
    <name>TFormSeries</name>
    <message>
        <source>List a series of measurements</source>
        <translation>Lista serii pomiarów</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Series ID</source>
        <translation>Identyfikator serii</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Data utworzenia</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Zmodyfikowany</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Odśwież listę</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>Dodaj serię</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Delete series</source>
        <translation>Usuń serię</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Zapisz zmiany</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Series preview</source>
        <translation>Podgląd serii</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Start in full screen</source>
        <translation>Uruchamiaj na pełnym ekranie</translation>
    </message>
    <message>
        <source>Export separator</source>
        <translation>Separator eksportu</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Additional passwords</source>
        <translation>Dodatkowe hasła</translation>
    </message>
    <message>
        <source>Ask for a login when closing the application</source>
        <translation>Pytaj o logowanie przy zamykaniu programu</translation>
    </message>
    <message>
        <source>Ask for a login after minimising the application</source>
        <translation>Pytaj o logowanie po zminimalizowaniu programu</translation>
    </message>
    <message>
        <source>Weighing numbering</source>
        <translation>Numeracja ważeń</translation>
    </message>
    <message>
        <source>Next weighing number</source>
        <translation>Następny numer ważenia</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation>Archiwizacja</translation>
    </message>
    <message>
        <source>Archiving tool</source>
        <translation>Program archiwizujący</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Baza danych</translation>
    </message>
    <message>
        <source>Local database</source>
        <translation>Lokalna baza danych</translation>
    </message>
    <message>
        <source>Database on a server</source>
        <translation>Baza danych na serwerze</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serwer</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Ścieżka bazy danych</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Strona kodowa</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Testuj połączenie</translation>
    </message>
    <message>
        <source>SQL console</source>
        <translation>Konsola SQL</translation>
    </message>
    <message>
        <source>Database parameters changes will take effect after close and reopen the application.</source>
        <translation>Zmiany parametrów bazy danych zostaną uwzględnione po zamknięciu i ponownym uruchomieniu programu.</translation>
    </message>
    <message>
        <source>Camera window</source>
        <translation>Okno kamer</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Wysokość</translation>
    </message>
    <message>
        <source>Preset size</source>
        <translation>Rozmiar predefiniowany</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symetrycznie</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Pionowo</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Poziomo</translation>
    </message>
    <message>
        <source>Switch the inputs of one capture device (multiplexer)</source>
        <translation>Przełączaj wejścia jednej karty przechwytującej (multiplekser)</translation>
    </message>
    <message>
        <source>Series of weighings</source>
        <translation>Serie ważeń</translation>
    </message>
    <message>
        <source>Series number format</source>
        <translation>Format numeru serii</translation>
    </message>
    <message>
        <source>Print the series receipt automatically</source>
        <translation>Drukuj kwit serii automatycznie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Add scale</source>
        <translation>Dodaj wagę</translation>
    </message>
    <message>
        <source>Delete scale</source>
        <translation>Usuń wagę</translation>
    </message>
    <message>
        <source>Add licence</source>
        <translation>Dodaj licencję</translation>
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
    <name>TFormTerminalCard</name>
    <message>
        <source>Assign user to card</source>
        <translation>Przypisz użytkownika do karty</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karty</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Connect to reader</source>
        <translation>Połącz z czytnikiem</translation>
    </message>
    <message>
        <source>Assign data to card</source>
        <translation>Przypisz dane do karty</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Card reader</source>
        <translation>Czytnik kart</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Brak portów COM</translation>
    </message>
    <message>
        <source>No connection with card reader</source>
        <translation>Brak połączenia z czytnikiem kart!</translation>
    </message>
    <message>
        <source>Assign data</source>
        <translation>Przypisywanie danych</translation>
    </message>
    <message>
        <source>Data read from card:</source>
        <translation>Dane odczytane z karty:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Numer:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Użytkownik:</translation>
    </message>
    <message>
        <source>Data selected to save:</source>
        <translation>Dane wybrane do zapisu:</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>Firstname</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Nr karty</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormTerminalConfig</name>
    <message>
        <source>Terminal configuration</source>
        <translation>Konfiguracja terminala</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Zapisz konfigurację</translation>
    </message>
    <message>
        <source>Send to terminal</source>
        <translation>Wyślij do terminala</translation>
    </message>
    <message>
        <source>Attribute list</source>
        <translation>Listy atrybutów</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Nazwa terminala</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>Brak portów COM</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>Weighing settings</source>
        <translation>Parametry ważenia</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>Parametry podstawowe</translation>
    </message>
    <message>
        <source>Start screen</source>
        <translation>Ekran powitalny</translation>
    </message>
    <message>
        <source>Line nbr %1</source>
        <translation>Linia nr %1</translation>
    </message>
    <message>
        <source>Backlight [s]</source>
        <translation>Podświetlenie [s]</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Parametry dodatkowe</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Nazwa grupy</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Lista</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Active in terminal</source>
        <translation>Aktywny w terminalu</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numer</translation>
    </message>
    <message>
        <source>Name in terminal</source>
        <translation>Nazwa w terminalu</translation>
    </message>
</context>
<context>
    <name>TFormTerminalList</name>
    <message>
        <source>Terminal list</source>
        <translation>Lista terminali</translation>
    </message>
    <message>
        <source>Terminals</source>
        <translation>Terminale</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Assign card</source>
        <translation>Przypisz kartę</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Nazwa terminala</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
</context>
<context>
    <name>TFormUsers</name>
    <message>
        <source>Users</source>
        <translation>Użytkownicy</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nazwisko</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>Imię</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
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
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Zapisz zmiany</translation>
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
<context>
    <name>TFormWeighting</name>
    <message>
        <source>Weighing</source>
        <translation>Ważenie</translation>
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
        <translation>Data ważenia:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Alibi nbr:</source>
        <translation>Nr Alibi:</translation>
    </message>
    <message>
        <source>SAVE WEIGHING</source>
        <translation>ZAPISZ WAŻENIE</translation>
    </message>
    <message>
        <source>Current data</source>
        <translation>Dane aktualne</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Zdjęcia</translation>
    </message>
    <message>
        <source>History of changes</source>
        <translation>Historia zmian</translation>
    </message>
</context>
<context>
    <name>TFormWeightingList</name>
    <message>
        <source>Weighings list</source>
        <translation>Lista ważeń</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edytuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Kwit ważenia</translation>
    </message>
    <message>
        <source>Search panel</source>
        <translation>Panel szukania</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Zapisz listę</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Zapisz listę do pliku</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Types </source>
        <translation>Typy </translation>
    </message>
    <message>
        <source>Weighing details</source>
        <translation>Sczegóły ważenia</translation>
    </message>
    <message>
        <source>Weighing number</source>
        <translation>Numer ważenia</translation>
    </message>
    <message>
        <source>Include dates</source>
        <translation>Uwzględnij daty</translation>
    </message>
    <message>
        <source>Search word</source>
        <translation>Szukane słowo</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Zapisz listę ważeń...</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Wykres</translation>
    </message>
    <message>
        <source>Net - points</source>
        <translation>Netto - punkty</translation>
    </message>
    <message>
        <source>Net - line</source>
        <translation>Netto - linia</translation>
    </message>
    <message>
        <source>Gross - points</source>
        <translation>Brutto - punkty</translation>
    </message>
    <message>
        <source>Gross - line</source>
        <translation>Brutto - linia</translation>
    </message>
    <message>
        <source>Deleted weighings</source>
        <translation>Ważenia usunięte</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Zdjęcia</translation>
    </message>
</context>
<context>
    <name>TFormWeightingSeries</name>
    <message>
        <source>Series of measurement</source>
        <translation>Seria pomiarów</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Zapisz listę</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Zapisz listę do pliku</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>Grupowanie</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Seria</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>Oś X</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Ważenia</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Wykresy</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Zapisz listę ważeń...</translation>
    </message>
</context>
<context>
    <name>TFormWeightingTypes</name>
    <message>
        <source>Weighing types</source>
        <translation>Typy ważeń</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Zamknij okno</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>Refresh scales list</source>
        <translation>Odśwież listę wag</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Save scales list</source>
        <translation>Zapisz listę wag</translation>
    </message>
    <message>
        <source>Refresh weighing types list</source>
        <translation>Odśwież listę typów ważeń</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Dodaj typ</translation>
    </message>
    <message>
        <source>Add new weighing type</source>
        <translation>Dodaj nowy typ ważenia</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Usuń typ</translation>
    </message>
    <message>
        <source>Delete weighing type</source>
        <translation>Usuń typ ważenia</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Dodaj atrybut</translation>
    </message>
    <message>
        <source>Add attribute to type</source>
        <translation>Dodaj atrybut do typu</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Usuń atrybut</translation>
    </message>
    <message>
        <source>Save weighing types list</source>
        <translation>Zapisz listę typów ważeń</translation>
    </message>
    <message>
        <source>Add type to scale</source>
        <translation>Dodaj typ do wagi</translation>
    </message>
    <message>
        <source>Remove type from scale</source>
        <translation>Usuń typ z wagi</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Przesuń atrybut w górę</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Przesuń atrybut w dół</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Wagi</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Nazwa wagi</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktywny</translation>
    </message>
    <message>
        <source>Weighing type name</source>
        <translation>Nazwa typu ważenia</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślny</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Seria</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Typ danych</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Rodzaj</translation>
    </message>
</context>
<context>
    <name>TGridExport</name>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Plik tekstowy (*.txt)</translation>
    </message>
    <message>
        <source>Csv file (*.csv)</source>
        <translation>Plik csv (*.csv)</translation>
    </message>
    <message>
        <source>Excel file (*.xls)</source>
        <translation>Plik Excel (*.xls)</translation>
    </message>
</context>
<context>
    <name>TGridFilterRow</name>
    <message>
        <source>Yes</source>
        <translation>Tak</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nie</translation>
    </message>
</context>
<context>
    <name>TReportPreviewWindow</name>
    <message>
        <source>Print preview</source>
        <translation>Podgląd wydruku</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drukuj...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Zapisz jako PDF...</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Powiększ</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Pomniejsz</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Pierwsza strona</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Poprzednia strona</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Następna strona</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Ostatnia strona</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Strona %1 z %2</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Zapisz jako PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Pliki PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Drukowanie...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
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
        <translation>Nr ważenia</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Typ ważenia</translation>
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
        <translation>Nr Alibi</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
</context>
</TS>
