<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>TChartTools</name>
    <message>
        <source>Save chart...</source>
        <translation>Save chart...</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Zoom chart in</source>
        <translation>Zoom chart in</translation>
    </message>
    <message>
        <source>Zoom chart out</source>
        <translation>Zoom chart out</translation>
    </message>
    <message>
        <source>Fit chart size</source>
        <translation>Fit chart size</translation>
    </message>
    <message>
        <source>Save chart as image</source>
        <translation>Save chart as image</translation>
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
        <translation>Date of change</translation>
    </message>
    <message>
        <source>Author of change</source>
        <translation>Author of change</translation>
    </message>
    <message>
        <source>Attribute</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TDatabaseSchema</name>
    <message>
        <source>No database path was given.</source>
        <translation>No database path was given.</translation>
    </message>
    <message>
        <source>The database file %1 exists already.</source>
        <translation>The database file %1 exists already.</translation>
    </message>
    <message>
        <source>The database tool %1 could not be started: %2</source>
        <translation>The database tool %1 could not be started: %2</translation>
    </message>
    <message>
        <source>The database tool did not finish in time.</source>
        <translation>The database tool did not finish in time.</translation>
    </message>
    <message>
        <source>The database %1 could not be created:
%2</source>
        <translation>The database %1 could not be created:
%2</translation>
    </message>
    <message>
        <source>The database has schema version %1, but this program needs version %2. Use a database made for this version of the program.</source>
        <translation>The database has schema version %1, but this program needs version %2. Use a database made for this version of the program.</translation>
    </message>
    <message>
        <source>The database has no schema version this program knows; it is not a database of this program or it is damaged. This program needs version %1.</source>
        <translation>The database has no schema version this program knows; it is not a database of this program or it is damaged. This program needs version %1.</translation>
    </message>
</context>
<context>
    <name>TFormAbout</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TFormAccessRights</name>
    <message>
        <source>Access rights</source>
        <translation>Access rights</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>Surname and first name</source>
        <translation>Surname and first name</translation>
    </message>
    <message>
        <source>Right name</source>
        <translation>Right name</translation>
    </message>
    <message>
        <source>Access kind</source>
        <translation>Access kind</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Add new group</source>
        <translation>Add new group</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete group</source>
        <translation>Delete group</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save access rights</source>
        <translation>Save access rights</translation>
    </message>
    <message>
        <source>Add user to group</source>
        <translation>Add user to group</translation>
    </message>
    <message>
        <source>Remove user from group</source>
        <translation>Remove user from group</translation>
    </message>
</context>
<context>
    <name>TFormAppClosing</name>
    <message>
        <source>Closing application…</source>
        <translation>Closing application…</translation>
    </message>
</context>
<context>
    <name>TFormAppMessages</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TFormAttributeComboBox</name>
    <message>
        <source>Search...</source>
        <translation>Search…</translation>
    </message>
    <message>
        <source>Add dictionary element</source>
        <translation>Add dictionary element</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>Show dictionary element</source>
        <translation>Show dictionary element</translation>
    </message>
    <message>
        <source>Show element</source>
        <translation>Show element</translation>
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
        <translation>Type</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TFormAttributeSeriesID</name>
    <message>
        <source>Identyfikator serii ważeń</source>
        <translation>Weighing series identifier</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Nowa seria</source>
        <translation>New series</translation>
    </message>
</context>
<context>
    <name>TFormAttributeWeight</name>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Odśwież</source>
        <translation>Refresh</translation>
    </message>
</context>
<context>
    <name>TFormAutomat</name>
    <message>
        <source>Automat ważenia</source>
        <translation>Automatic weighing</translation>
    </message>
    <message>
        <source>Waga</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zamknij okno</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Pomiar stabilny</source>
        <translation>Stable</translation>
    </message>
    <message>
        <source>NETTO/BRUTTO</source>
        <translation>NET/GROSS</translation>
    </message>
</context>
<context>
    <name>TFormDatesItem</name>
    <message>
        <source>Report date</source>
        <translation>Report date</translation>
    </message>
    <message>
        <source> Date range </source>
        <translation> Date range </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormDictionaries</name>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>Dictionary name</source>
        <translation>Dictionary name</translation>
    </message>
    <message>
        <source>Dictionary element name</source>
        <translation>Dictionary element name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Add dictionary</source>
        <translation>Add dictionary</translation>
    </message>
    <message>
        <source>Add element</source>
        <translation>Add element</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dictionary element</source>
        <translation>Dictionary element</translation>
    </message>
    <message>
        <source>Dictionary type</source>
        <translation>Dictionary type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TFormElement</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Refresh elements list</translation>
    </message>
    <message>
        <source>Delete element</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Save element</source>
        <translation>Save element</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Add file</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Delete file</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Save file on disk</source>
        <translation>Save file on disk</translation>
    </message>
    <message>
        <source>Add picture</source>
        <translation>Add picture</translation>
    </message>
    <message>
        <source>Delete picture</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>File name</translation>
    </message>
    <message>
        <source>File type</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Size [kB]</source>
        <translation>Size [kB]</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Pictures</translation>
    </message>
</context>
<context>
    <name>TFormElementList</name>
    <message>
        <source>Elements list</source>
        <translation>Elements list</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh elements list</source>
        <translation>Refresh elements list</translation>
    </message>
    <message>
        <source>Add new element</source>
        <translation>Add new element</translation>
    </message>
    <message>
        <source>Edit selected element</source>
        <translation>Edit selected element</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Element name</source>
        <translation>Element name</translation>
    </message>
    <message>
        <source>Element type</source>
        <translation>Element type</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TFormElementTypes</name>
    <message>
        <source>Element types</source>
        <translation>Element types</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh element types list</source>
        <translation>Refresh element types list</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Add type</translation>
    </message>
    <message>
        <source>Add new element type</source>
        <translation>Add new element type</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Delete type</translation>
    </message>
    <message>
        <source>Delete element type</source>
        <translation>Delete element type</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save element types list</source>
        <translation>Save element types list</translation>
    </message>
    <message>
        <source>Refresh attributes list</source>
        <translation>Refresh attributes list</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Add attribute</translation>
    </message>
    <message>
        <source>Add new attribute</source>
        <translation>Add new attribute</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Delete attribute</translation>
    </message>
    <message>
        <source>Save attributes</source>
        <translation>Save attributes</translation>
    </message>
    <message>
        <source>Add attribute to element</source>
        <translation>Add attribute to element</translation>
    </message>
    <message>
        <source>Remove attribute from element</source>
        <translation>Remove attribute from element</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Move attribute up</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Move attribute down</translation>
    </message>
    <message>
        <source>Attribute types</source>
        <translation>Attribute types</translation>
    </message>
    <message>
        <source>Element type name</source>
        <translation>Element type name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Attribute name in element</source>
        <translation>Attribute name in element</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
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
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormLogin</name>
    <message>
        <source>Quarvel login...</source>
        <translation>Quarvel login...</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TFormMainQuarvel</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Close program</source>
        <translation>Close program</translation>
    </message>
    <message>
        <source>Users</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Dictionaries</translation>
    </message>
    <message>
        <source>Access rights</source>
        <translation>Access rights</translation>
    </message>
    <message>
        <source>Elements types</source>
        <translation>Elements types</translation>
    </message>
    <message>
        <source>Weighings types</source>
        <translation>Weighings types</translation>
    </message>
    <message>
        <source>Series of measurement</source>
        <translation>Series of measurement</translation>
    </message>
    <message>
        <source>Terminal list</source>
        <translation>Terminal list</translation>
    </message>
    <message>
        <source>All elements</source>
        <translation>All elements</translation>
    </message>
    <message>
        <source>Weighings list</source>
        <translation>Weighings list</translation>
    </message>
    <message>
        <source>Report wizard</source>
        <translation>Report wizard</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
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
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Cascade</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>Maximalize</source>
        <translation>Maximalize</translation>
    </message>
    <message>
        <source>Minimalize</source>
        <translation>Minimalize</translation>
    </message>
    <message>
        <source>Close all</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>User&apos;s guide</source>
        <translation>User&apos;s guide</translation>
    </message>
    <message>
        <source>Online Support</source>
        <translation>Online Support</translation>
    </message>
    <message>
        <source>Application menu</source>
        <translation>Application menu</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Weighings</translation>
    </message>
    <message>
        <source>Elements</source>
        <translation>Elements</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Defined reports</source>
        <translation>Defined reports</translation>
    </message>
    <message>
        <source>Managing</source>
        <translation>Managing</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>MDI Windows</source>
        <translation>MDI Windows</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TFormOneCameraSettings</name>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Active camera</source>
        <translation>Active camera</translation>
    </message>
    <message>
        <source>Analog camera</source>
        <translation>Analog camera</translation>
    </message>
    <message>
        <source>IP camera</source>
        <translation>IP camera</translation>
    </message>
    <message>
        <source>Video source</source>
        <translation>Video source</translation>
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
        <translation>Help</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Video standard</source>
        <translation>Video standard</translation>
    </message>
    <message>
        <source>Video input</source>
        <translation>Video input</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Rotate video</source>
        <translation>Rotate video</translation>
    </message>
    <message>
        <source>JPEG Quality</source>
        <translation>JPEG Quality</translation>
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
        <translation>device size</translation>
    </message>
</context>
<context>
    <name>TFormOneLicenceSettings</name>
    <message>
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Set active</source>
        <translation>Set active</translation>
    </message>
    <message>
        <source>Set the licence as active</source>
        <translation>Set the licence as active</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete the licence</source>
        <translation>Delete the licence</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Phone/Fax</source>
        <translation>Phone/Fax</translation>
    </message>
</context>
<context>
    <name>TFormOneScaleSettings</name>
    <message>
        <source>Load logo</source>
        <translation>Load logo</translation>
    </message>
    <message>
        <source>Receipt creator</source>
        <translation>Receipt creator</translation>
    </message>
    <message>
        <source>Load receipt</source>
        <translation>Load receipt</translation>
    </message>
    <message>
        <source>Delete receipt</source>
        <translation>Delete receipt</translation>
    </message>
    <message>
        <source>Choose folder</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Weighing</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Weighing receipt</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Cameras</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Open scale window after program start</source>
        <translation>Open scale window after program start</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Meter configuration</source>
        <translation>Meter configuration</translation>
    </message>
    <message>
        <source>Meter type</source>
        <translation>Meter type</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Lift capacity</source>
        <translation>Lift capacity</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Number of decimals</source>
        <translation>Number of decimals</translation>
    </message>
    <message>
        <source>Port nbr</source>
        <translation>Port nbr</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>No COM ports</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baud rate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>Flow control</source>
        <translation>Flow control</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Data bits</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Stop bits</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Port number</source>
        <translation>Port number</translation>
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
        <translation>Virtual</translation>
    </message>
    <message>
        <source>Recommended meter settings</source>
        <translation>Recommended meter settings</translation>
    </message>
    <message>
        <source>Weighing window</source>
        <translation>Weighing window</translation>
    </message>
    <message>
        <source>Clear values after weighing</source>
        <translation>Clear values after weighing</translation>
    </message>
    <message>
        <source>Show unit</source>
        <translation>Show unit</translation>
    </message>
    <message>
        <source>Automatic weighing</source>
        <translation>Automatic weighing</translation>
    </message>
    <message>
        <source>Normal weighing</source>
        <translation>Normal weighing</translation>
    </message>
    <message>
        <source>Counting weighing</source>
        <translation>Counting weighing</translation>
    </message>
    <message>
        <source>Component size</source>
        <translation>Component size</translation>
    </message>
    <message>
        <source>Font height of weight</source>
        <translation>Font height of weight</translation>
    </message>
    <message>
        <source>Font height of unit</source>
        <translation>Font height of unit</translation>
    </message>
    <message>
        <source>Rounding of counted pieces</source>
        <translation>Rounding of counted pieces</translation>
    </message>
    <message>
        <source>Alibi (DSD) enabled</source>
        <translation>Alibi (DSD) enabled</translation>
    </message>
    <message>
        <source>Tare enabled</source>
        <translation>Tare enabled</translation>
    </message>
    <message>
        <source>Zeroing enabled</source>
        <translation>Zeroing enabled</translation>
    </message>
    <message>
        <source>Tare typed by hand</source>
        <translation>Tare typed by hand</translation>
    </message>
    <message>
        <source>Set the threshold of next measurement</source>
        <translation>Set the threshold of next measurement</translation>
    </message>
    <message>
        <source>Weigh automatically when the weight is stable</source>
        <translation>Weigh automatically when the weight is stable</translation>
    </message>
    <message>
        <source>After weighing activate output no.</source>
        <translation>After weighing activate output no.</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>Print the receipt after each weighing</source>
        <translation>Print the receipt after each weighing</translation>
    </message>
    <message>
        <source>Default printer</source>
        <translation>Default printer</translation>
    </message>
    <message>
        <source>Print alibi information</source>
        <translation>Print alibi information</translation>
    </message>
    <message>
        <source>Rotate the receipt by 90 degrees</source>
        <translation>Rotate the receipt by 90 degrees</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Number of copies</source>
        <translation>Number of copies</translation>
    </message>
    <message>
        <source>Receipt size</source>
        <translation>Receipt size</translation>
    </message>
    <message>
        <source>Own receipt</source>
        <translation>Own receipt</translation>
    </message>
    <message>
        <source>Receipt footer</source>
        <translation>Receipt footer</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>Print mode</source>
        <translation>Print mode</translation>
    </message>
    <message>
        <source>Print in graphics mode</source>
        <translation>Print in graphics mode</translation>
    </message>
    <message>
        <source>Print in text mode</source>
        <translation>Print in text mode</translation>
    </message>
    <message>
        <source>OEM code page</source>
        <translation>OEM code page</translation>
    </message>
    <message>
        <source>End of page after the receipt</source>
        <translation>End of page after the receipt</translation>
    </message>
    <message>
        <source>Simulate graphics</source>
        <translation>Simulate graphics</translation>
    </message>
    <message>
        <source>Printer commands</source>
        <translation>Printer commands</translation>
    </message>
    <message>
        <source>Logo and photo</source>
        <translation>Logo and photo</translation>
    </message>
    <message>
        <source>Print logo</source>
        <translation>Print logo</translation>
    </message>
    <message>
        <source>Print photo</source>
        <translation>Print photo</translation>
    </message>
    <message>
        <source>File size: max 500 KB</source>
        <translation>File size: max 500 KB</translation>
    </message>
    <message>
        <source>Basic settings</source>
        <translation>Basic settings</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Additional settings</translation>
    </message>
    <message>
        <source>Camera handling enabled</source>
        <translation>Camera handling enabled</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Camera %1</translation>
    </message>
    <message>
        <source>Open the camera preview with the scale window</source>
        <translation>Open the camera preview with the scale window</translation>
    </message>
    <message>
        <source>Save pictures with each weighing</source>
        <translation>Save pictures with each weighing</translation>
    </message>
    <message>
        <source>Where pictures are saved</source>
        <translation>Where pictures are saved</translation>
    </message>
    <message>
        <source>Files in the folder</source>
        <translation>Files in the folder</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Picture folder</source>
        <translation>Picture folder</translation>
    </message>
    <message>
        <source>Add file...</source>
        <translation>Add file...</translation>
    </message>
    <message>
        <source>Graphic files (*.bmp *.jpeg *.jpg *.ico *.png)</source>
        <translation>Graphic files (*.bmp *.jpeg *.jpg *.ico *.png)</translation>
    </message>
    <message>
        <source>Files (*.fr3)</source>
        <translation>Files (*.fr3)</translation>
    </message>
</context>
<context>
    <name>TFormReportCreator</name>
    <message>
        <source>Report creator</source>
        <translation>Report creator</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Report date</source>
        <translation>Report date</translation>
    </message>
    <message>
        <source>Current day</source>
        <translation>Current day</translation>
    </message>
    <message>
        <source>Current month</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>Chosen date</source>
        <translation>Chosen date</translation>
    </message>
    <message>
        <source>Date range</source>
        <translation>Date range</translation>
    </message>
    <message>
        <source>Weighings criteria</source>
        <translation>Weighings criteria</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Weighing type</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Close window after creating the report</source>
        <translation>Close window after creating the report</translation>
    </message>
    <message>
        <source>Choose value</source>
        <translation>Choose value</translation>
    </message>
    <message>
        <source>Remove value</source>
        <translation>Remove value</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>Check all</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>Uncheck all</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation>Generate report</translation>
    </message>
    <message>
        <source>Export to MS Excel</source>
        <translation>Export to MS Excel</translation>
    </message>
    <message>
        <source>Save as template</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Field name</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>TFormReportTemplates</name>
    <message>
        <source>Report templates</source>
        <translation>Report templates</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Save changes</translation>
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
        <translation>Show in menu</translation>
    </message>
    <message>
        <source>Modification dates</source>
        <translation>Modification dates</translation>
    </message>
    <message>
        <source>Created by</source>
        <translation>Created by</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Create date</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
</context>
<context>
    <name>TFormScale</name>
    <message>
        <source>TRYB WAŻENIA</source>
        <translation>WEIGHING MODE</translation>
    </message>
    <message>
        <source>TRYB ZLICZANIA</source>
        <translation>COUNTING MODE</translation>
    </message>
    <message>
        <source>WAŻENIE (Ctrl+Spacja)</source>
        <translation>DO WEIGHING (Ctrl+Space)</translation>
    </message>
    <message>
        <source>KALIBRUJ</source>
        <translation>CALIBRATE</translation>
    </message>
    <message>
        <source>Netto:</source>
        <translation>Net:</translation>
    </message>
    <message>
        <source>POMIAR STABILNY</source>
        <translation>MEASUREMENT STABLE</translation>
    </message>
    <message>
        <source>BRAK POŁĄCZENIA Z MIERNIKIEM WAGOWYM</source>
        <translation>NO CONNECTION WITH WEIGHT METER</translation>
    </message>
    <message>
        <source>BRUTTO</source>
        <translation>GROSS</translation>
    </message>
    <message>
        <source>Ilość sztuk</source>
        <translation>Number of pieces</translation>
    </message>
    <message>
        <source>Aktualna wartość masy</source>
        <translation>Current mass value</translation>
    </message>
    <message>
        <source>Ilość sztuk dla kalibracji</source>
        <translation>Number of pieces for calibration</translation>
    </message>
    <message>
        <source>Masa jednej sztuki</source>
        <translation>Mass of one piece</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Additional 1</source>
        <translation>Additional 1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Additional 2</source>
        <translation>Additional 2</translation>
    </message>
    <message>
        <source>Additional 3</source>
        <translation>Additional 3</translation>
    </message>
    <message>
        <source>Additional 4</source>
        <translation>Additional 4</translation>
    </message>
</context>
<context>
    <name>TFormSendDataToLCD</name>
    <message>
        <source>Sending data to terminal...</source>
        <translation>Sending data to terminal...</translation>
    </message>
</context>
<context>
    <name>TFormSeries</name>
    <message>
        <source>List a series of measurements</source>
        <translation>List a series of measurements</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Series ID</source>
        <translation>Series ID</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Create date</source>
        <translation>Create date</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh list</source>
        <translation>Refresh list</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Add series</source>
        <translation>Add series</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete series</source>
        <translation>Delete series</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Series preview</source>
        <translation>Series preview</translation>
    </message>
</context>
<context>
    <name>TFormSettings</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Start in full screen</source>
        <translation>Start in full screen</translation>
    </message>
    <message>
        <source>Export separator</source>
        <translation>Export separator</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Additional passwords</source>
        <translation>Additional passwords</translation>
    </message>
    <message>
        <source>Ask for a login when closing the application</source>
        <translation>Ask for a login when closing the application</translation>
    </message>
    <message>
        <source>Ask for a login after minimising the application</source>
        <translation>Ask for a login after minimising the application</translation>
    </message>
    <message>
        <source>Weighing numbering</source>
        <translation>Weighing numbering</translation>
    </message>
    <message>
        <source>Next weighing number</source>
        <translation>Next weighing number</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Archiving</source>
        <translation>Archiving</translation>
    </message>
    <message>
        <source>Archiving tool</source>
        <translation>Archiving tool</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Local database</source>
        <translation>Local database</translation>
    </message>
    <message>
        <source>Database on a server</source>
        <translation>Database on a server</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Database path</source>
        <translation>Database path</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Character set</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>SQL console</source>
        <translation>SQL console</translation>
    </message>
    <message>
        <source>Database parameters changes will take effect after close and reopen the application.</source>
        <translation>Database parameters changes will take effect after close and reopen the application.</translation>
    </message>
    <message>
        <source>Camera window</source>
        <translation>Camera window</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Preset size</source>
        <translation>Preset size</translation>
    </message>
    <message>
        <source>Symmetric</source>
        <translation>Symmetric</translation>
    </message>
    <message>
        <source>Vertically</source>
        <translation>Vertically</translation>
    </message>
    <message>
        <source>Horizontally</source>
        <translation>Horizontally</translation>
    </message>
    <message>
        <source>Switch the inputs of one capture device (multiplexer)</source>
        <translation>Switch the inputs of one capture device (multiplexer)</translation>
    </message>
    <message>
        <source>Series of weighings</source>
        <translation>Series of weighings</translation>
    </message>
    <message>
        <source>Series number format</source>
        <translation>Series number format</translation>
    </message>
    <message>
        <source>Print the series receipt automatically</source>
        <translation>Print the series receipt automatically</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Add scale</source>
        <translation>Add scale</translation>
    </message>
    <message>
        <source>Delete scale</source>
        <translation>Delete scale</translation>
    </message>
    <message>
        <source>Add licence</source>
        <translation>Add licence</translation>
    </message>
</context>
<context>
    <name>TFormSplashScreen</name>
    <message>
        <source>Loading application...</source>
        <translation>Loading application...</translation>
    </message>
</context>
<context>
    <name>TFormTerminalCard</name>
    <message>
        <source>Assign user to card</source>
        <translation>Assign user to card</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Connect to reader</source>
        <translation>Connect to reader</translation>
    </message>
    <message>
        <source>Assign data to card</source>
        <translation>Assign data to card</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Card reader</source>
        <translation>Card reader</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>No COM ports</translation>
    </message>
    <message>
        <source>No connection with card reader</source>
        <translation>No connection with card reader</translation>
    </message>
    <message>
        <source>Assign data</source>
        <translation>Assign data</translation>
    </message>
    <message>
        <source>Data read from card:</source>
        <translation>Data read from card:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Data selected to save:</source>
        <translation>Data selected to save:</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Lastname</source>
        <translation>Lastname</translation>
    </message>
    <message>
        <source>Firstname</source>
        <translation>Firstname</translation>
    </message>
    <message>
        <source>Card number</source>
        <translation>Card number</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TFormTerminalConfig</name>
    <message>
        <source>Terminal configuration</source>
        <translation>Terminal configuration</translation>
    </message>
    <message>
        <source>Terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Save configuration</translation>
    </message>
    <message>
        <source>Send to terminal</source>
        <translation>Send to terminal</translation>
    </message>
    <message>
        <source>Attribute list</source>
        <translation>Attribute list</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Terminal name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>No COM ports</source>
        <translation>No COM ports</translation>
    </message>
    <message>
        <source>COM port</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Weighing settings</source>
        <translation>Weighing settings</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Weighing type</translation>
    </message>
    <message>
        <source>General settings</source>
        <translation>General settings</translation>
    </message>
    <message>
        <source>Start screen</source>
        <translation>Start screen</translation>
    </message>
    <message>
        <source>Line nbr %1</source>
        <translation>Line nbr %1</translation>
    </message>
    <message>
        <source>Backlight [s]</source>
        <translation>Backlight [s]</translation>
    </message>
    <message>
        <source>Additional settings</source>
        <translation>Additional settings</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Group name</source>
        <translation>Group name</translation>
    </message>
    <message>
        <source>List</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Active in terminal</source>
        <translation>Active in terminal</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Name in terminal</source>
        <translation>Name in terminal</translation>
    </message>
</context>
<context>
    <name>TFormTerminalList</name>
    <message>
        <source>Terminal list</source>
        <translation>Terminal list</translation>
    </message>
    <message>
        <source>Terminals</source>
        <translation>Terminals</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Assign card</source>
        <translation>Assign card</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Terminal name</source>
        <translation>Terminal name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TFormUsers</name>
    <message>
        <source>Users</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>First name</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Save changes</translation>
    </message>
</context>
<context>
    <name>TFormVideoGrab</name>
    <message>
        <source>The preview image from the cameras</source>
        <translation>The preview image from the cameras</translation>
    </message>
    <message>
        <source>Refresh view</source>
        <translation>Refresh view</translation>
    </message>
</context>
<context>
    <name>TFormVideoPreview</name>
    <message>
        <source>Camera preview</source>
        <translation>Camera preview</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TFormWeighting</name>
    <message>
        <source>Weighing</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Gross:</source>
        <translation>Gross:</translation>
    </message>
    <message>
        <source>Tare:</source>
        <translation>Tare:</translation>
    </message>
    <message>
        <source>Net:</source>
        <translation>Net:</translation>
    </message>
    <message>
        <source>Weighing date:</source>
        <translation>Weighing date:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Alibi nbr:</source>
        <translation>Alibi nbr:</translation>
    </message>
    <message>
        <source>SAVE WEIGHING</source>
        <translation>SAVE WEIGHING</translation>
    </message>
    <message>
        <source>Current data</source>
        <translation>Current data</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>History of changes</source>
        <translation>History of changes</translation>
    </message>
</context>
<context>
    <name>TFormWeightingList</name>
    <message>
        <source>Weighings list</source>
        <translation>Weighings list</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Weighing receipt</source>
        <translation>Weighing receipt</translation>
    </message>
    <message>
        <source>Search panel</source>
        <translation>Search panel</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Save list</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Save list to file</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Types </source>
        <translation>Types </translation>
    </message>
    <message>
        <source>Weighing details</source>
        <translation>Weighing details</translation>
    </message>
    <message>
        <source>Weighing number</source>
        <translation>Weighing number</translation>
    </message>
    <message>
        <source>Include dates</source>
        <translation>Include dates</translation>
    </message>
    <message>
        <source>Search word</source>
        <translation>Search word</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Weighings</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Save list of weighing...</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Net - points</source>
        <translation>Net - points</translation>
    </message>
    <message>
        <source>Net - line</source>
        <translation>Net - line</translation>
    </message>
    <message>
        <source>Gross - points</source>
        <translation>Gross - points</translation>
    </message>
    <message>
        <source>Gross - line</source>
        <translation>Gross - line</translation>
    </message>
    <message>
        <source>Deleted weighings</source>
        <translation>Deleted weighings</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
</context>
<context>
    <name>TFormWeightingSeries</name>
    <message>
        <source>Series of measurement</source>
        <translation>Series of measurement</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Save list</source>
        <translation>Save list</translation>
    </message>
    <message>
        <source>Save list to file</source>
        <translation>Save list to file</translation>
    </message>
    <message>
        <source>Grouping</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Weighing type</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Weighings</source>
        <translation>Weighings</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Save list of weighing...</source>
        <translation>Save list of weighing...</translation>
    </message>
</context>
<context>
    <name>TFormWeightingTypes</name>
    <message>
        <source>Weighing types</source>
        <translation>Weighing types</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Refresh scales list</source>
        <translation>Refresh scales list</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save scales list</source>
        <translation>Save scales list</translation>
    </message>
    <message>
        <source>Refresh weighing types list</source>
        <translation>Refresh weighing types list</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Add type</translation>
    </message>
    <message>
        <source>Add new weighing type</source>
        <translation>Add new weighing type</translation>
    </message>
    <message>
        <source>Delete type</source>
        <translation>Delete type</translation>
    </message>
    <message>
        <source>Delete weighing type</source>
        <translation>Delete weighing type</translation>
    </message>
    <message>
        <source>Add attribute</source>
        <translation>Add attribute</translation>
    </message>
    <message>
        <source>Add attribute to type</source>
        <translation>Add attribute to type</translation>
    </message>
    <message>
        <source>Delete attribute</source>
        <translation>Delete attribute</translation>
    </message>
    <message>
        <source>Save weighing types list</source>
        <translation>Save weighing types list</translation>
    </message>
    <message>
        <source>Add type to scale</source>
        <translation>Add type to scale</translation>
    </message>
    <message>
        <source>Remove type from scale</source>
        <translation>Remove type from scale</translation>
    </message>
    <message>
        <source>Move attribute up</source>
        <translation>Move attribute up</translation>
    </message>
    <message>
        <source>Move attribute down</source>
        <translation>Move attribute down</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Scales</translation>
    </message>
    <message>
        <source>Scale name</source>
        <translation>Scale name</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Weighing type name</source>
        <translation>Weighing type name</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Attribute name</source>
        <translation>Attribute name</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Data type</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Kind</translation>
    </message>
</context>
<context>
    <name>TGridExport</name>
    <message>
        <source>Text file (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Csv file (*.csv)</source>
        <translation>Csv file (*.csv)</translation>
    </message>
    <message>
        <source>Excel file (*.xls)</source>
        <translation>Excel file (*.xls)</translation>
    </message>
</context>
<context>
    <name>TGridFilterRow</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TReportPreviewWindow</name>
    <message>
        <source>Print preview</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Save as PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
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
        <translation>Weighing nbr</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Weighing type</source>
        <translation>Weighing type</translation>
    </message>
    <message>
        <source>Gross</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Tare</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Alibi nbr</source>
        <translation>Alibi nbr</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
</context>
</TS>
