<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Tavolux Filter Plugin Configuration Tool&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Licence: MIT&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Tavolux Filter-Plugin-Konfigurationswerkzeug&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Lizenz: MIT&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;%2&quot;&gt;%2&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
</context>
<context>
    <name>BackupChooser</name>
    <message>
        <source>Restore backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Backups of the document, newest first:</source>
        <translation>Sicherungen des Dokuments, die neueste zuerst:</translation>
    </message>
    <message>
        <source>%1    %2 bytes</source>
        <translation>%1    %2 Bytes</translation>
    </message>
    <message>
        <source>Show changes...</source>
        <translation>Änderungen zeigen...</translation>
    </message>
</context>
<context>
    <name>BrowseField</name>
    <message>
        <source>Open a file for thumbnail preview</source>
        <translation>Datei für die Miniaturvorschau öffnen</translation>
    </message>
    <message>
        <source>Select an application</source>
        <translation>Anwendung auswählen</translation>
    </message>
    <message>
        <source>Select Plugin Module</source>
        <translation>Plugin-Modul auswählen</translation>
    </message>
    <message>
        <source>Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All files (*.*)|*.*</source>
        <translation>Programme (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>filter.wlx|filter.wlx|Plugin modules (*.wlx;*.wlx64;*.so)|*.wlx;*.wlx64;*.so|All files (*.*)|*.*</source>
        <translation>filter.wlx|filter.wlx|Plugin-Module (*.wlx;*.wlx64;*.so)|*.wlx;*.wlx64;*.so|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>All files(*.*)|*.*</source>
        <translation>Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>ChangesView</name>
    <message>
        <source>(empty)</source>
        <translation>(leer)</translation>
    </message>
    <message>
        <source>(before the first section)</source>
        <translation>(vor dem ersten Abschnitt)</translation>
    </message>
    <message>
        <source>%1 added</source>
        <translation>%1 hinzugefügt</translation>
    </message>
    <message>
        <source>%1 removed</source>
        <translation>%1 entfernt</translation>
    </message>
    <message>
        <source>%1 moved</source>
        <translation>%1 verschoben</translation>
    </message>
    <message>
        <source>Byte order mark removed</source>
        <translation>Byte-Order-Mark entfernt</translation>
    </message>
    <message>
        <source>Byte order mark added</source>
        <translation>Byte-Order-Mark hinzugefügt</translation>
    </message>
    <message>
        <source>%1: %2=%3 → %4=%5</source>
        <translation>%1: %2=%3 → %4=%5</translation>
    </message>
    <message>
        <source>%1: %2 %3 → %4</source>
        <translation>%1: %2 %3 → %4</translation>
    </message>
    <message>
        <source>%1: %2 added: %3</source>
        <translation>%1: %2 hinzugefügt: %3</translation>
    </message>
    <message>
        <source>%1: %2 removed (was %3)</source>
        <translation>%1: %2 entfernt (war %3)</translation>
    </message>
    <message>
        <source>%1: %2 moved</source>
        <translation>%1: %2 verschoben</translation>
    </message>
    <message>
        <source>%1: format line %2: %3 → %4</source>
        <translation>%1: Formatzeile %2: %3 → %4</translation>
    </message>
    <message>
        <source>%1: format line %2 added: %3</source>
        <translation>%1: Formatzeile %2 hinzugefügt: %3</translation>
    </message>
    <message>
        <source>%1: format line %2 removed: %3</source>
        <translation>%1: Formatzeile %2 entfernt: %3</translation>
    </message>
    <message>
        <source>%1: line added: %2</source>
        <translation>%1: Zeile hinzugefügt: %2</translation>
    </message>
    <message>
        <source>%1: line removed: %2</source>
        <translation>%1: Zeile entfernt: %2</translation>
    </message>
    <message>
        <source>%1: line %2</source>
        <translation>%1: Zeile %2</translation>
    </message>
    <message>
        <source>%1 (line end %2 → %3)</source>
        <translation>%1 (Zeilenende %2 → %3)</translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation>Keine Änderungen.</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more changes</source>
        <translation>
            <numerusform>... und %n weitere Änderung</numerusform>
            <numerusform>... und %n weitere Änderungen</numerusform>
        </translation>
    </message>
    <message>
        <source>⇥ TAB, · blank at the end of a line, \r CR, \n LF, ∅ no line end, &lt;xx&gt; a byte that is not text (hexadecimal)</source>
        <translation>⇥ TAB, · Leerzeichen am Zeilenende, \r CR, \n LF, ∅ kein Zeilenende, &lt;xx&gt; ein Byte, das kein Text ist (hexadezimal)</translation>
    </message>
    <message>
        <source>There is no backup folder %1 yet: the first save after opening a document leaves its backup there.</source>
        <translation>Es gibt noch keinen Sicherungsordner %1: Das erste Speichern nach dem Öffnen eines Dokuments legt dort seine Sicherung ab.</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be read.</source>
        <translation>Der Sicherungsordner %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The backup folder %1 holds no backup of %2.</source>
        <translation>Der Sicherungsordner %1 enthält keine Sicherung von %2.</translation>
    </message>
</context>
<context>
    <name>CommonAdvancedPage</name>
    <message>
        <source>Switch to next available converter if empty doc is returned</source>
        <translation>Zum nächsten verfügbaren Konverter wechseln, wenn ein leeres Dokument zurückkommt</translation>
    </message>
    <message>
        <source>Ignore Script Errors in IE Mode</source>
        <translation>Skriptfehler im IE-Modus ignorieren</translation>
    </message>
    <message>
        <source>MIscellaneous settings</source>
        <translation>Verschiedene Einstellungen</translation>
    </message>
    <message>
        <source>Append Path with: </source>
        <translation>Pfad ergänzen um: </translation>
    </message>
    <message>
        <source>HTML Match color values: </source>
        <translation>HTML-Farbwerte angleichen: </translation>
    </message>
    <message>
        <source>Disable Fulltext Search feature</source>
        <translation>Volltextsuche abschalten</translation>
    </message>
    <message>
        <source>Disable Thumbnails Generation </source>
        <translation>Miniaturerzeugung abschalten </translation>
    </message>
    <message>
        <source>Disable Viewer mode for Plugin</source>
        <translation>Anzeigemodus des Plugins abschalten</translation>
    </message>
    <message>
        <source>Disable features</source>
        <translation>Funktionen abschalten</translation>
    </message>
    <message>
        <source>Select Plugin Module</source>
        <translation>Plugin-Modul auswählen</translation>
    </message>
    <message>
        <source>Tavolux Plugin is : </source>
        <translation>Tavolux-Plugin ist: </translation>
    </message>
</context>
<context>
    <name>CommonPage</name>
    <message>
        <source>Disabled</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Brief</source>
        <translation>Kurz</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Ausführlich</translation>
    </message>
    <message>
        <source>All (Log everything)</source>
        <translation>Alles (alles protokollieren)</translation>
    </message>
    <message>
        <source>Use OutputDebugString Windows API</source>
        <translation>Windows-API OutputDebugString verwenden</translation>
    </message>
    <message>
        <source>&amp;Logging options</source>
        <translation>&amp;Protokolloptionen</translation>
    </message>
    <message>
        <source>Logging type</source>
        <translation>Protokollart</translation>
    </message>
    <message>
        <source>&amp;Use Page Selector&apos;s buttons to load next/prev. pages</source>
        <translation>&amp;Blättertasten der Seitenauswahl laden nächste/vorige Seite</translation>
    </message>
    <message>
        <source>Reverse Page Selector buttons</source>
        <translation>Tasten der Seitenauswahl vertauschen</translation>
    </message>
    <message>
        <source>Immediately open Lister window on file opening</source>
        <translation>Lister-Fenster beim Öffnen einer Datei sofort öffnen</translation>
    </message>
    <message>
        <source>&amp;View options</source>
        <translation>&amp;Anzeigeoptionen</translation>
    </message>
    <message>
        <source>Te&amp;xt viewer Font: </source>
        <translation>Schriftart des Te&amp;xtbetrachters: </translation>
    </message>
    <message>
        <source>Text viewer Font</source>
        <translation>Schriftart des Textbetrachters</translation>
    </message>
    <message>
        <source>&amp;Copy file with size less than</source>
        <translation>Datei &amp;kopieren bei Größe unter</translation>
    </message>
    <message>
        <source>Conso&amp;le for files larger than</source>
        <translation>Kons&amp;ole für Dateien größer als</translation>
    </message>
    <message>
        <source>Size limit for copying to Temp (Mb)</source>
        <translation>Größengrenze für das Kopieren nach Temp (MB)</translation>
    </message>
    <message>
        <source>Size limit for the console (Kb)</source>
        <translation>Größengrenze für die Konsole (KB)</translation>
    </message>
    <message>
        <source>Disable ActiveX when viewing files</source>
        <translation>ActiveX beim Anzeigen von Dateien abschalten</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Default timeout for applications is</source>
        <translation>Standard-Zeitlimit für Anwendungen:</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Mb to Temp</source>
        <translation>MB nach Temp</translation>
    </message>
    <message>
        <source>Kb</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>TCC Path:</source>
        <translation>TCC-Pfad:</translation>
    </message>
    <message>
        <source>Click to select TC Path folder</source>
        <translation>Klicken, um den TC-Ordner zu wählen</translation>
    </message>
    <message>
        <source>Tool was started from within TC</source>
        <translation>Das Werkzeug wurde aus TC heraus gestartet</translation>
    </message>
    <message>
        <source>The tool was not started from within TC</source>
        <translation>Das Werkzeug wurde nicht aus TC heraus gestartet</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Please select TCC path</source>
        <translation>Bitte wählen Sie den TCC-Pfad</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Show changes...</source>
        <translation>Änderungen zeigen...</translation>
    </message>
    <message>
        <source>%1
The path does not exist.
Check the path and try again.</source>
        <translation>%1
Der Pfad existiert nicht.
Prüfen Sie den Pfad und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Comparing...</source>
        <translation>Vergleiche...</translation>
    </message>
    <message>
        <source>The documents could not be compared (not enough memory).</source>
        <translation>Die Dokumente konnten nicht verglichen werden (nicht genug Speicher).</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>cannot write the working copy %1: %2</source>
        <translation>die Arbeitskopie %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>its working copy %1 could not be written when it was opened (%2), so there is nothing of it to save. Open it again once that folder can take it.</source>
        <translation>ihre Arbeitskopie %1 konnte beim Öffnen nicht geschrieben werden (%2), daher gibt es nichts von ihr zu speichern. Öffnen Sie sie erneut, sobald der Ordner sie aufnehmen kann.</translation>
    </message>
    <message>
        <source>the file could not be read when it was opened, so it is not overwritten</source>
        <translation>die Datei konnte beim Öffnen nicht gelesen werden, daher wird sie nicht überschrieben</translation>
    </message>
    <message>
        <source>cannot read the working copy %1: %2</source>
        <translation>die Arbeitskopie %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot create the folder %1: %2</source>
        <translation>der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot write the backup %1: %2</source>
        <translation>die Sicherung %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot move %1 to %2</source>
        <translation>%1 kann nicht nach %2 verschoben werden</translation>
    </message>
    <message>
        <source>the document kept changing while it was read</source>
        <translation>die Datei änderte sich fortwährend, während sie gelesen wurde</translation>
    </message>
    <message>
        <source>it is no longer a file: a folder or a device has taken its place</source>
        <translation>sie ist keine Datei mehr: ein Ordner oder ein Gerät steht an ihrer Stelle</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the backup %1 does not hold the whole document (%2 of %3 bytes), so the document is not replaced</source>
        <translation>die Sicherungskopie %1 enthält nicht die ganze Datei (%2 von %3 Bytes), daher wird die Datei nicht ersetzt</translation>
    </message>
</context>
<context>
    <name>FindingsPanel</name>
    <message>
        <source>extension %1 is also in [%2] on line %3</source>
        <translation>Endung %1 steht auch in [%2] in Zeile %3</translation>
    </message>
    <message>
        <source>the plugin uses [%2] for it</source>
        <translation>das Plugin nimmt dafür [%2]</translation>
    </message>
    <message>
        <source>more than one viewer default (Default)</source>
        <translation>mehr als ein Betrachter-Standard (Default)</translation>
    </message>
    <message>
        <source>the plugin uses the one on line %1</source>
        <translation>das Plugin nimmt den in Zeile %1</translation>
    </message>
    <message>
        <source>more than one thumbnail default (DefaultForThumbnail)</source>
        <translation>mehr als ein Miniatur-Standard (DefaultForThumbnail)</translation>
    </message>
    <message>
        <source>converter &quot;%1&quot; not found</source>
        <translation>Konverter „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>the plugin cannot run this format line</source>
        <translation>das Plugin kann diese Formatzeile nicht ausführen</translation>
    </message>
    <message>
        <source>unknown placeholder %1 in Parameters</source>
        <translation>unbekannter Platzhalter %1 in den Parametern</translation>
    </message>
    <message>
        <source>the plugin hands it to the converter as written</source>
        <translation>das Plugin gibt ihn unverändert an den Konverter weiter</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>unbekannter Schlüssel %1</translation>
    </message>
    <message>
        <source>no reader uses it; the plugin ignores the line</source>
        <translation>niemand liest ihn; das Plugin übergeht die Zeile</translation>
    </message>
    <message>
        <source>section [%1] again, first on line %2</source>
        <translation>Abschnitt [%1] noch einmal, zuerst in Zeile %2</translation>
    </message>
    <message>
        <source>the plugin reads the first one only and ignores this one</source>
        <translation>das Plugin liest nur den ersten und übergeht diesen</translation>
    </message>
    <message>
        <source>section without extensions</source>
        <translation>Abschnitt ohne Endungen</translation>
    </message>
    <message>
        <source>the plugin uses it for no file</source>
        <translation>das Plugin nimmt ihn für keine Datei</translation>
    </message>
    <message>
        <source>Check configuration</source>
        <translation>Konfiguration prüfen</translation>
    </message>
    <message>
        <source>Findings of the check</source>
        <translation>Befunde der Prüfung</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>What the plugin will do</source>
        <translation>Was das Plugin daraus macht</translation>
    </message>
    <message>
        <source>No findings.</source>
        <translation>Keine Befunde.</translation>
    </message>
</context>
<context>
    <name>FormatGrid</name>
    <message>
        <source>&amp;Add entry</source>
        <translation>Eintrag &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete selected entries</source>
        <translation>Ausgewählte Einträge &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Test this format line...</source>
        <translation>Diese Formatzeile &amp;testen...</translation>
    </message>
    <message>
        <source>DELETE entries</source>
        <translation>Einträge LÖSCHEN</translation>
    </message>
    <message>
        <source>Really wish to DELETE selected entries?</source>
        <translation>Die ausgewählten Einträge wirklich LÖSCHEN?</translation>
    </message>
    <message>
        <source>Format lines</source>
        <translation>Formatzeilen</translation>
    </message>
</context>
<context>
    <name>FormatHeader</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>FormatLineCommands</name>
    <message>
        <source>Use Executable</source>
        <translation>Programm verwenden</translation>
    </message>
    <message>
        <source>Executables (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|All Files (*.*)|*.*</source>
        <translation>Programme (*.exe;*.com;*.bat;*.cmd;*.pif)|*.exe;*.com;*.bat;*.cmd;*.pif|Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>FormatLineModel</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Desc.</source>
        <translation>Beschr.</translation>
    </message>
    <message>
        <source>Default [thumb]</source>
        <translation>Standard [Miniatur]</translation>
    </message>
    <message>
        <source>Drag from here to move the format line (or Ctrl+Up, Ctrl+Down)</source>
        <translation>Von hier ziehen, um die Formatzeile zu verschieben (oder Strg+Auf, Strg+Ab)</translation>
    </message>
    <message>
        <source>Converter not found on the search path: %1</source>
        <translation>Konverter im Suchpfad nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Converter not found: %1</source>
        <translation>Konverter nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>GroupAdvancedPage</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Miniaturen</translation>
    </message>
    <message>
        <source>Preferred thumb type for this extension: </source>
        <translation>Bevorzugte Miniaturart für diese Endung: </translation>
    </message>
    <message>
        <source>DIsable Fulltext Search for this extension</source>
        <translation>Volltextsuche für diese Endung abschalten</translation>
    </message>
    <message>
        <source>Disable thumbnail generation for this section</source>
        <translation>Miniaturerzeugung für diesen Abschnitt abschalten</translation>
    </message>
    <message>
        <source>Disable viewer for this section</source>
        <translation>Anzeige für diesen Abschnitt abschalten</translation>
    </message>
    <message>
        <source>Disable features</source>
        <translation>Funktionen abschalten</translation>
    </message>
</context>
<context>
    <name>GroupFilterField</name>
    <message>
        <source>Filter groups (Ctrl+F)</source>
        <translation>Gruppen filtern (Strg+F)</translation>
    </message>
    <message>
        <source>Filter groups</source>
        <translation>Gruppen filtern</translation>
    </message>
</context>
<context>
    <name>GroupListModel</name>
    <message>
        <source>Extension</source>
        <translation>Erweiterung</translation>
    </message>
</context>
<context>
    <name>GroupListView</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>GroupPage</name>
    <message>
        <source>General settings for Group [%1]</source>
        <translation>Allgemeine Einstellungen für Gruppe [%1]</translation>
    </message>
    <message>
        <source>NOT DEFINED</source>
        <translation>NICHT FESTGELEGT</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Pickup...</source>
        <translation>&amp;Aufnehmen...</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Extensions:</source>
        <translation>Endungen:</translation>
    </message>
    <message>
        <source>&amp;Borrow settings from: </source>
        <translation>Einstellungen &amp;übernehmen von: </translation>
    </message>
    <message>
        <source>P&amp;ickup...</source>
        <translation>Aufneh&amp;men...</translation>
    </message>
    <message>
        <source>No fit</source>
        <translation>Nicht einpassen</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>In Fenster einpassen</translation>
    </message>
    <message>
        <source>Fit to window width</source>
        <translation>In Fensterbreite einpassen</translation>
    </message>
    <message>
        <source>Fit to window height</source>
        <translation>In Fensterhöhe einpassen</translation>
    </message>
    <message>
        <source>General settings for file</source>
        <translation>Allgemeine Einstellungen für Datei</translation>
    </message>
    <message>
        <source>Pattern:</source>
        <translation>Muster:</translation>
    </message>
    <message>
        <source>Header Size:</source>
        <translation>Kopfgröße:</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Page count:</source>
        <translation>Seitenzahl:</translation>
    </message>
    <message>
        <source>Image fit type:</source>
        <translation>Einpassungsart:</translation>
    </message>
    <message>
        <source>Default width</source>
        <translation>Standardbreite</translation>
    </message>
    <message>
        <source>Default height</source>
        <translation>Standardhöhe</translation>
    </message>
    <message>
        <source>Borrow settings from</source>
        <translation>Einstellungen übernehmen von</translation>
    </message>
    <message>
        <source>Header Size</source>
        <translation>Kopfgröße</translation>
    </message>
    <message>
        <source>Set it!</source>
        <translation>Übernehmen!</translation>
    </message>
    <message>
        <source>Format Lines</source>
        <translation>Formatzeilen</translation>
    </message>
    <message>
        <source>Cannot read the sample file %1
No header pattern was added.</source>
        <translation>Die Beispieldatei %1 kann nicht gelesen werden
Es wurde kein Kopfmuster hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>KeyBoundPage</name>
    <message>
        <source>Font</source>
        <translation>Schriftart</translation>
    </message>
</context>
<context>
    <name>OtherStarts</name>
    <message>
        <source>filter_cfg is already running, but it could not be reached: %1
</source>
        <translation>filter_cfg läuft bereits, ist aber nicht erreichbar: %1
</translation>
    </message>
    <message>
        <source>filter_cfg is already running; it was asked to open %1.
</source>
        <translation>filter_cfg läuft bereits; es wurde gebeten, %1 zu öffnen.
</translation>
    </message>
    <message>
        <source>filter_cfg is already running with %1; it was brought to the front.
</source>
        <translation>filter_cfg läuft bereits mit %1; es wurde in den Vordergrund geholt.
</translation>
    </message>
    <message>
        <source>filter_cfg is already running; it was brought to the front.
</source>
        <translation>filter_cfg läuft bereits; es wurde in den Vordergrund geholt.
</translation>
    </message>
</context>
<context>
    <name>PlaceholderMenu</name>
    <message>
        <source>Use stdout (%stdout%)</source>
        <translation>Standardausgabe verwenden (%stdout%)</translation>
    </message>
    <message>
        <source>Hide console (%hide%)</source>
        <translation>Konsole ausblenden (%hide%)</translation>
    </message>
    <message>
        <source>Capture output (%console%)</source>
        <translation>Ausgabe mitschneiden (%console%)</translation>
    </message>
    <message>
        <source>1 hour timeout (%hour%)</source>
        <translation>Zeitlimit 1 Stunde (%hour%)</translation>
    </message>
    <message>
        <source>High priority (%highpriority%)</source>
        <translation>Hohe Priorität (%highpriority%)</translation>
    </message>
    <message>
        <source>Source (%fn%)</source>
        <translation>Quelle (%fn%)</translation>
    </message>
    <message>
        <source>Target filename only (%f%)</source>
        <translation>Nur Zieldateiname (%f%)</translation>
    </message>
    <message>
        <source>Target, incl. path (%o%)</source>
        <translation>Ziel mit Pfad (%o%)</translation>
    </message>
    <message>
        <source>First page (%p1%)</source>
        <translation>Erste Seite (%p1%)</translation>
    </message>
    <message>
        <source>Last page (%p2%)</source>
        <translation>Letzte Seite (%p2%)</translation>
    </message>
    <message>
        <source>First page ident. (%fp%)</source>
        <translation>Kennung erste Seite (%fp%)</translation>
    </message>
    <message>
        <source>Last page ident. (%lp%)</source>
        <translation>Kennung letzte Seite (%lp%)</translation>
    </message>
    <message>
        <source>Resolution X (%resx%)</source>
        <translation>Auflösung X (%resx%)</translation>
    </message>
    <message>
        <source>Resolution Y (%resy%)</source>
        <translation>Auflösung Y (%resy%)</translation>
    </message>
    <message>
        <source>Resolution (%res%)</source>
        <translation>Auflösung (%res%)</translation>
    </message>
</context>
<context>
    <name>PluginHost</name>
    <message>
        <source>Generating small thumbnails...</source>
        <translation>Kleine Miniaturen werden erzeugt...</translation>
    </message>
    <message>
        <source>Generating large thumbnails...</source>
        <translation>Große Miniaturen werden erzeugt...</translation>
    </message>
    <message>
        <source>Getting thumbnail...</source>
        <translation>Miniatur wird geholt...</translation>
    </message>
</context>
<context>
    <name>PluginHostClient</name>
    <message>
        <source>The plugin host could not be started: %1</source>
        <translation>Der Plugin-Prozess konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The viewer plugin was stopped before it finished; its process has ended.</source>
        <translation>Das Betrachter-Plugin wurde vor dem Ende angehalten; sein Prozess ist beendet.</translation>
    </message>
    <message>
        <source>The viewer plugin ended unexpectedly; the plugin call was abandoned.</source>
        <translation>Das Betrachter-Plugin wurde unerwartet beendet; der Plugin-Aufruf wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The viewer plugin is still busy with the running test.</source>
        <translation>Das Betrachter-Plugin ist noch mit dem laufenden Test beschäftigt.</translation>
    </message>
    <message>
        <source>The chosen plugin module is loaded once the running plugin call ends.</source>
        <translation>Das gewählte Plugin-Modul wird geladen, sobald der laufende Plugin-Aufruf endet.</translation>
    </message>
</context>
<context>
    <name>PluginSession</name>
    <message>
        <source>%1x%2 Preview</source>
        <translation>Vorschau %1x%2</translation>
    </message>
</context>
<context>
    <name>PluginTest</name>
    <message>
        <source>The viewer plugin is working (Esc stops it)</source>
        <translation>Das Betrachter-Plugin arbeitet (Esc hält es an)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Test is disabled for Common Converters</source>
        <translation>Test ist für allgemeine Konverter abgeschaltet</translation>
    </message>
    <message>
        <source>Test is disabled: Converter not found!</source>
        <translation>Test ist abgeschaltet: Konverter nicht gefunden!</translation>
    </message>
    <message>
        <source>Test mode is not supported by your version of the plugin</source>
        <translation>Ihre Plugin-Version unterstützt den Testmodus nicht</translation>
    </message>
    <message>
        <source>Open file to preview</source>
        <translation>Datei für die Vorschau öffnen</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Generating view...</source>
        <translation>Ansicht wird erzeugt...</translation>
    </message>
    <message>
        <source>[%1] - Preview</source>
        <translation>[%1] - Vorschau</translation>
    </message>
    <message>
        <source>Generating thumbnail...</source>
        <translation>Miniatur wird erzeugt...</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Cannot take the instance lock %1</source>
        <translation>Die Instanzsperre %1 kann nicht belegt werden</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&amp;Colour...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>System colour</source>
        <translation>Systemfarbe</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>filter_cfg ended without closing while editing %1.</source>
        <translation>filter_cfg wurde beim Bearbeiten von %1 beendet, ohne zu schließen.</translation>
    </message>
    <message>
        <source>Warning: the file has changed on disk since then; saving the recovered changes replaces what changed there.</source>
        <translation>Warnung: Die Datei wurde seitdem auf dem Datenträger geändert; wer die wiederhergestellten Änderungen speichert, ersetzt die dortigen Änderungen.</translation>
    </message>
    <message>
        <source>Recover the unsaved changes? Yes recovers them, No discards them.</source>
        <translation>Die ungespeicherten Änderungen wiederherstellen? Ja stellt sie wieder her, Nein verwirft sie.</translation>
    </message>
    <message>
        <source>Recover unsaved changes</source>
        <translation>Ungespeicherte Änderungen wiederherstellen</translation>
    </message>
    <message>
        <source>filter_cfg ended without closing while editing another file.</source>
        <translation>filter_cfg wurde beim Bearbeiten einer anderen Datei beendet, ohne zu schließen.</translation>
    </message>
    <message>
        <source>Its unsaved changes could not be kept (%1) and are discarded.</source>
        <translation>Ihre ungespeicherten Änderungen konnten nicht aufbewahrt werden (%1) und sind verworfen.</translation>
    </message>
    <message>
        <source>Its unsaved changes are kept in %1.</source>
        <translation>Ihre ungespeicherten Änderungen sind in %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Unsaved changes kept</source>
        <translation>Ungespeicherte Änderungen aufbewahrt</translation>
    </message>
</context>
<context>
    <name>SafeApplication</name>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>An unexpected error stopped the last action:
%1</source>
        <translation>Ein unerwarteter Fehler hat die letzte Aktion abgebrochen:
%1</translation>
    </message>
</context>
<context>
    <name>TAFForm</name>
    <message>
        <source>Set as default for viewer</source>
        <translation>Als Standard für den Betrachter</translation>
    </message>
    <message>
        <source>Set as default for thumbnail</source>
        <translation>Als Standard für Miniaturen</translation>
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
        <source>Edit formatline</source>
        <translation>Formatzeile bearbeiten</translation>
    </message>
    <message>
        <source>Format Type:</source>
        <translation>Formattyp:</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
</context>
<context>
    <name>TAxCtl</name>
    <message>
        <source>No type libraries are listed.</source>
        <translation>Es sind keine Typbibliotheken aufgeführt.</translation>
    </message>
    <message>
        <source>No type libraries are registered in the system registry.</source>
        <translation>In der Registrierung des Systems sind keine Typbibliotheken eingetragen.</translation>
    </message>
    <message>
        <source>No type libraries are registered in %1.</source>
        <translation>In %1 sind keine Typbibliotheken eingetragen.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>The registry file %1 named by FILTER_CFG_REGISTRY cannot be read: %2.</source>
        <translation>Die von FILTER_CFG_REGISTRY genannte Registrierungsdatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>No Wine prefix was found: neither WINEPREFIX nor HOME is set.</source>
        <translation>Kein Wine-Präfix gefunden: weder WINEPREFIX noch HOME ist gesetzt.</translation>
    </message>
    <message>
        <source>The Wine prefix %1 cannot be read: %2.</source>
        <translation>Das Wine-Präfix %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>No Wine prefix was found at %1: it holds neither system.reg nor user.reg. Set WINEPREFIX to the prefix where the ActiveX controls are installed.</source>
        <translation>Unter %1 wurde kein Wine-Präfix gefunden: Es enthält weder system.reg noch user.reg. Setzen Sie WINEPREFIX auf das Präfix, in dem die ActiveX-Steuerelemente installiert sind.</translation>
    </message>
    <message>
        <source>Reading stopped at a damaged entry.</source>
        <translation>Das Lesen endete an einem beschädigten Eintrag.</translation>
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
        <source>Select ActiveX control</source>
        <translation>ActiveX-Steuerelement auswählen</translation>
    </message>
    <message>
        <source>Registered controls</source>
        <translation>Registrierte Steuerelemente</translation>
    </message>
    <message>
        <source>CLSID/File name</source>
        <translation>CLSID/Dateiname</translation>
    </message>
</context>
<context>
    <name>TCustomThumb</name>
    <message>
        <source>Custom Thumbnail size Preview</source>
        <translation>Vorschau in eigener Miniaturgröße</translation>
    </message>
</context>
<context>
    <name>TFrm</name>
    <message>
        <source>%1 does not exist yet: Save creates it. Open configuration... (Ctrl+O) edits another file.</source>
        <translation>%1 existiert noch nicht: Speichern legt die Datei an. Konfiguration öffnen... (Strg+O) bearbeitet eine andere Datei.</translation>
    </message>
    <message>
        <source>%1 has no groups.

&quot;New group&quot; adds one; Open configuration... (Ctrl+O) edits another file.</source>
        <translation>%1 enthält keine Gruppen.

„Neue Gruppe“ legt eine an; Konfiguration öffnen... (Strg+O) bearbeitet eine andere Datei.</translation>
    </message>
    <message>
        <source>Tavolux Plugin Configurator 2.0</source>
        <translation>Tavolux Plugin-Konfigurator 2.0</translation>
    </message>
    <message>
        <source>Ini Files (*.ini)|*.ini|All Files (*.*)|*.*</source>
        <translation>INI-Dateien (*.ini)|*.ini|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>%1 kann nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>%1 kann nicht geöffnet werden:
%2</translation>
    </message>
    <message>
        <source>Cannot store group %1:
the working copy %2 could not be written.</source>
        <translation>Gruppe %1 kann nicht gespeichert werden:
die Arbeitskopie %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Open configuration</source>
        <translation>Konfiguration öffnen</translation>
    </message>
    <message>
        <source>Save configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Saving %1 failed</source>
        <translation>Speichern von %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Saving %1...</source>
        <translation>%1 wird gespeichert...</translation>
    </message>
    <message>
        <source>Cannot save %1:
the working copy %2 could not be written.</source>
        <translation>%1 kann nicht gespeichert werden:
die Arbeitskopie %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No backup copy of %1 was made:
%2</source>
        <translation>Von %1 wurde keine Sicherungskopie angelegt:
%2</translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>The common settings could not be written to the working copy %1.</source>
        <translation>Die allgemeinen Einstellungen konnten nicht in die Arbeitskopie %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Do you wish to save the changes you have made?<byte value="xd"/>
Click Yes to Save, No to Discard, and Cancel to continue editing</source>
        <translation>Möchten Sie Ihre Änderungen speichern?<byte value="xd"/>
Ja speichert, Nein verwirft, Abbrechen bearbeitet weiter</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Really wish to DELETE Group %1?</source>
        <translation>Gruppe %1 wirklich LÖSCHEN?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Group %1 was not deleted:
the working copy %2 could not be written.</source>
        <translation>Gruppe %1 wurde nicht gelöscht:
die Arbeitskopie %2 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot store the thumbnail setting:
the working copy %1 could not be written.</source>
        <translation>Die Miniatur-Einstellung kann nicht gespeichert werden:
die Arbeitskopie %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Test this Group</source>
        <translation>Diese Gruppe testen</translation>
    </message>
    <message>
        <source>Delete this Group</source>
        <translation>Diese Gruppe löschen</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>EditThumb</source>
        <translation>Miniaturen</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Group settings</source>
        <translation>Gruppeneinstellungen</translation>
    </message>
    <message>
        <source>Thumbnail settings</source>
        <translation>Miniatur-Einstellungen</translation>
    </message>
    <message>
        <source>Advanced group settings</source>
        <translation>Erweiterte Gruppeneinstellungen</translation>
    </message>
    <message>
        <source>Advanced common settings</source>
        <translation>Erweiterte allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open configuration...</source>
        <translation>Konfiguration ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save Configuration</source>
        <translation>Konfiguration &amp;speichern</translation>
    </message>
    <message>
        <source>Save Configuration &amp;As...</source>
        <translation>Konfiguration speichern &amp;unter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Configuration...</source>
        <translation>Konfiguration öffnen...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Configuration File</source>
        <translation>Konfigurationsdatei speichern</translation>
    </message>
    <message>
        <source>Exit the Tool</source>
        <translation>Das Werkzeug beenden</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save and Close</source>
        <translation>Speichern und schließen</translation>
    </message>
    <message>
        <source>Discard and Exit</source>
        <translation>Verwerfen und beenden</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Common Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Thumbnail Settings</source>
        <translation>Miniatur-Einstellungen</translation>
    </message>
    <message>
        <source>Thumbnaili Settings</source>
        <translation>Miniatur-Einstellungen</translation>
    </message>
    <message>
        <source>New group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Create a new group</source>
        <translation>Eine neue Gruppe anlegen</translation>
    </message>
    <message>
        <source>Delete Group</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete the group under cursor</source>
        <translation>Die markierte Gruppe löschen</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>%1 no longer exists; it is taken off the recent documents.</source>
        <translation>%1 existiert nicht mehr; die Datei wird aus der Liste der zuletzt geöffneten Dokumente entfernt.</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Find Group</source>
        <translation>Gruppe suchen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cannot undo:
the working copy %1 could not be written.</source>
        <translation>Rückgängig nicht möglich:
die Arbeitskopie %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Cannot redo:
the working copy %1 could not be written.</source>
        <translation>Wiederherstellen nicht möglich:
die Arbeitskopie %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The working copy %1 was changed outside this window: the earlier stores can no longer be undone.</source>
        <translation>Die Arbeitskopie %1 wurde außerhalb dieses Fensters geändert: die früheren Speicherungen können nicht mehr rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Check configuration</source>
        <translation>Konfiguration &amp;prüfen</translation>
    </message>
    <message>
        <source>Check configuration</source>
        <translation>Konfiguration prüfen</translation>
    </message>
    <message>
        <source>Check the configuration for mistakes the plugin passes over</source>
        <translation>Die Konfiguration auf Fehler prüfen, die das Plugin stillschweigend übergeht</translation>
    </message>
    <message>
        <source>Cannot check the configuration:
the working copy %1 could not be read:
%2</source>
        <translation>Die Konfiguration kann nicht geprüft werden:
die Arbeitskopie %1 konnte nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>Checking the configuration...</source>
        <translation>Die Konfiguration wird geprüft...</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>The check was stopped.</source>
        <translation>Die Prüfung wurde angehalten.</translation>
    </message>
    <message>
        <source>[%1] is no group: the window has no page for it.</source>
        <translation>[%1] ist keine Gruppe: das Fenster hat keine Seite dafür.</translation>
    </message>
    <message>
        <source>Group [%1] no longer exists.</source>
        <translation>Gruppe [%1] gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>%1 was deleted by another program since it was opened or last saved.
It is saved as a new file.</source>
        <translation>%1 wurde seit dem Öffnen oder letzten Speichern von einem anderen Programm gelöscht.
Sie wird als neue Datei gespeichert.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Show differences</source>
        <translation>Unterschiede zeigen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened or last saved.
Overwrite it with your version?</source>
        <translation>%1 wurde seit dem Öffnen oder letzten Speichern von einem anderen Programm geändert.
Mit Ihrer Fassung überschreiben?</translation>
    </message>
    <message>
        <source>%1 was changed by another program; Save asks before overwriting it</source>
        <translation>%1 wurde von einem anderen Programm geändert; Speichern fragt vor dem Überschreiben</translation>
    </message>
    <message>
        <source>%1 was deleted by another program; Save creates it anew</source>
        <translation>%1 wurde von einem anderen Programm gelöscht; Speichern legt sie neu an</translation>
    </message>
    <message>
        <source>%1 is no longer a file; it cannot be saved there</source>
        <translation>%1 ist keine Datei mehr; dort kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Cannot read %1:
%2</source>
        <translation>%1 kann nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>There is no working copy of %1:
%2</source>
        <translation>Es gibt keine Arbeitskopie von %1:
%2</translation>
    </message>
    <message>
        <source>Changes to %1</source>
        <translation>Änderungen an %1</translation>
    </message>
    <message>
        <source>Restore %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The backup could not be written to the working copy %1:
%2</source>
        <translation>Die Sicherung konnte nicht in die Arbeitskopie %1 geschrieben werden:
%2</translation>
    </message>
    <message>
        <source>%1 restored; Save writes it to the document</source>
        <translation>%1 wiederhergestellt; Speichern schreibt es in das Dokument</translation>
    </message>
    <message>
        <source>Show c&amp;hanges...</source>
        <translation>Ä&amp;nderungen zeigen...</translation>
    </message>
    <message>
        <source>Restore &amp;backup...</source>
        <translation>Sicherung &amp;wiederherstellen...</translation>
    </message>
</context>
<context>
    <name>TPreviewFrm</name>
    <message>
        <source>Viewer</source>
        <translation>Betrachter</translation>
    </message>
    <message>
        <source>The viewer part of the plugin was not able to render anything</source>
        <translation>Der Betrachterteil des Plugins konnte nichts darstellen</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Miniaturen</translation>
    </message>
    <message>
        <source>Custom sizre thumbnail</source>
        <translation>Miniatur in eigener Größe</translation>
    </message>
    <message>
        <source>Show thumbnail</source>
        <translation>Miniatur zeigen</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Standard thumbnails (96x96, 200x200)</source>
        <translation>Standardminiaturen (96x96, 200x200)</translation>
    </message>
</context>
<context>
    <name>ThumbnailPage</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Chars to generate text thumbnails: from text: </source>
        <translation>Zeichen für Text-Miniaturen aus dem Text: </translation>
    </message>
    <message>
        <source>Read only this amount of KB for plain textt:</source>
        <translation>Nur so viele KB von reinem Text lesen:</translation>
    </message>
    <message>
        <source>Zoom % for HTML thumbnail generation:</source>
        <translation>Zoom % für HTML-Miniaturen:</translation>
    </message>
    <message>
        <source>Antialiasing ON</source>
        <translation>Kantenglättung EIN</translation>
    </message>
    <message>
        <source>Device dependent (Default)</source>
        <translation>Geräteabhängig (Standard)</translation>
    </message>
    <message>
        <source>4 bit</source>
        <translation>4 Bit</translation>
    </message>
    <message>
        <source>8 bit</source>
        <translation>8 Bit</translation>
    </message>
    <message>
        <source>15 bit</source>
        <translation>15 Bit</translation>
    </message>
    <message>
        <source>16 bit</source>
        <translation>16 Bit</translation>
    </message>
    <message>
        <source>24 bit</source>
        <translation>24 Bit</translation>
    </message>
    <message>
        <source>32 bit</source>
        <translation>32 Bit</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Wrapped</source>
        <translation>Umbrochen</translation>
    </message>
    <message>
        <source>Plain Text Thumbnails</source>
        <translation>Miniaturen für reinen Text</translation>
    </message>
    <message>
        <source>Te&amp;xt Font: </source>
        <translation>Schrift&amp;art: </translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Default color format</source>
        <translation>Standard-Farbformat</translation>
    </message>
    <message>
        <source>Plain text 
representation:</source>
        <translation>Darstellung als
reiner Text:</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Beispieltext</translation>
    </message>
    <message>
        <source>Thumbnail Example:</source>
        <translation>Beispiel-Miniatur:</translation>
    </message>
    <message>
        <source>Open a file for thumbnail preview</source>
        <translation>Datei für die Miniaturvorschau öffnen</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Preview File has not yet been selected</source>
        <translation>Noch keine Vorschaudatei ausgewählt</translation>
    </message>
    <message>
        <source>Thumbnail example</source>
        <translation>Miniatur-Beispiel</translation>
    </message>
    <message>
        <source>File to preview: </source>
        <translation>Vorschaudatei: </translation>
    </message>
</context>
<context>
    <name>WlxLibrary</name>
    <message>
        <source>Invalid WLX plugin %1!</source>
        <translation>Ungültiges WLX-Plugin %1!</translation>
    </message>
    <message>
        <source>The path of the working copy is too long for the WLX plugin: %1</source>
        <translation>Der Pfad der Arbeitskopie ist zu lang für das WLX-Plugin: %1</translation>
    </message>
    <message>
        <source>Unable to load the WLX plugin, Error %1</source>
        <translation>Das WLX-Plugin kann nicht geladen werden, Fehler %1</translation>
    </message>
</context>
</TS>
