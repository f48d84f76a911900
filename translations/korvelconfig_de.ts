<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BackupCommands</name>
    <message>
        <source>Back Up System</source>
        <translatorcomment>NOTES: &quot;Sicherung&quot; für backup und &quot;wiederherstellen&quot; für restore.</translatorcomment>
        <translation>System sichern</translation>
    </message>
    <message>
        <source>Compare With Backup</source>
        <translation>Mit Sicherung vergleichen</translation>
    </message>
    <message>
        <source>Compare Two Backups</source>
        <translation>Zwei Sicherungen vergleichen</translation>
    </message>
    <message>
        <source>Restore From Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>: First Backup</source>
        <translation>: erste Sicherung</translation>
    </message>
    <message>
        <source>: Second Backup</source>
        <translation>: zweite Sicherung</translation>
    </message>
    <message>
        <source>Backup: %1, made %2 by %3</source>
        <translation>Sicherung: %1, erstellt %2 von %3</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>The backup is saved in %1.</source>
        <translation>Die Sicherung ist in %1 gespeichert.</translation>
    </message>
    <message>
        <source>%1 between %2.</source>
        <translation>%1 zwischen %2.</translation>
    </message>
    <message>
        <source>Restore Report</source>
        <translation>Bericht der Wiederherstellung</translation>
    </message>
    <message>
        <source>1 difference</source>
        <translation>1 Unterschied</translation>
    </message>
    <message>
        <source>%1 differences</source>
        <translation>%1 Unterschiede</translation>
    </message>
    <message>
        <source>1 place not known</source>
        <translation>1 Platz nicht bekannt</translation>
    </message>
    <message>
        <source>%1 places not known</source>
        <translation>%1 Plätze nicht bekannt</translation>
    </message>
    <message>
        <source>No difference where both are known, and %1, between %2.</source>
        <translation>Kein Unterschied, wo beide bekannt sind, und %1, zwischen %2.</translation>
    </message>
    <message>
        <source>%1 and %2 between %3.</source>
        <translation>%1 und %2 zwischen %3.</translation>
    </message>
    <message>
        <source>No restore has been kept to undo.</source>
        <translation>Es ist keine Wiederherstellung aufbewahrt, die rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Every restore keeps the values it replaces in %1.</source>
        <translation>Jede Wiederherstellung bewahrt die Werte, die sie ersetzt, in %1 auf.</translation>
    </message>
</context>
<context>
    <name>BackupService</name>
    <message>
        <source>Back Up System</source>
        <translation>System sichern</translation>
    </message>
    <message>
        <source>Compare With Backup</source>
        <translation>Mit Sicherung vergleichen</translation>
    </message>
    <message>
        <source>Compare Two Backups</source>
        <translation>Zwei Sicherungen vergleichen</translation>
    </message>
    <message>
        <source>Restore From Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>%1, made %2 by %3</source>
        <translation>%1, erstellt %2 von %3</translation>
    </message>
    <message>
        <source>Write 1 value to the system?</source>
        <translation>1 Wert in das System schreiben?</translation>
    </message>
    <message>
        <source>Write %1 values to the system?</source>
        <translation>%1 Werte in das System schreiben?</translation>
    </message>
    <message>
        <source>%1 is not a regular file; a backup replaces only a file.</source>
        <translation>%1 ist keine gewöhnliche Datei; eine Sicherung ersetzt nur eine Datei.</translation>
    </message>
    <message>
        <source>%1 exists already and is left as it is.</source>
        <translation>%1 existiert bereits und bleibt, wie sie ist.</translation>
    </message>
    <message>
        <source>%1: cannot write a file in %2.</source>
        <translation>%1: kann keine Datei in %2 schreiben.</translation>
    </message>
    <message>
        <source> Read them again?</source>
        <translation> Noch einmal lesen?</translation>
    </message>
    <message>
        <source>OK reads just those values again; Cancel goes on without them.</source>
        <translation>OK liest nur diese Werte noch einmal; Abbrechen macht ohne sie weiter.</translation>
    </message>
    <message>
        <source>Reading the missing values again stopped: %1.</source>
        <translation>Das erneute Lesen der fehlenden Werte wurde beendet: %1.</translation>
    </message>
    <message>
        <source>The values read before are kept.</source>
        <translation>Die vorher gelesenen Werte bleiben erhalten.</translation>
    </message>
    <message>
        <source>The backup could not be written to standard output.</source>
        <translation>Die Sicherung konnte nicht auf die Standardausgabe geschrieben werden.</translation>
    </message>
    <message>
        <source>The backup could not be saved:
%1</source>
        <translation>Die Sicherung konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>The file it replaced held %1 %2 that this backup lacks.</source>
        <translation>Die ersetzte Datei enthielt %1 %2, die dieser Sicherung fehlen.</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>The backup was cancelled. No file was written.</source>
        <translation>Die Sicherung wurde abgebrochen. Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>The backup stopped: %1. No file was written.</source>
        <translation>Die Sicherung wurde beendet: %1. Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Save the backup in another file?</source>
        <translation>Die Sicherung in einer anderen Datei speichern?</translation>
    </message>
    <message>
        <source>Cancel drops the values read.</source>
        <translation>Abbrechen verwirft die gelesenen Werte.</translation>
    </message>
    <message>
        <source>This file cannot be used as a backup:
%1</source>
        <translation>Diese Datei kann nicht als Sicherung verwendet werden:
%1</translation>
    </message>
    <message>
        <source>The comparison was cancelled.</source>
        <translation>Der Vergleich wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The comparison stopped: %1.</source>
        <translation>Der Vergleich wurde beendet: %1.</translation>
    </message>
    <message>
        <source>The system was read with gaps</source>
        <translation>Das System wurde mit Lücken gelesen</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In der Datei</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>the backup in %1 and the system now</source>
        <translation>der Sicherung in %1 und dem System jetzt</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweite</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The restore was cancelled. Nothing was written.</source>
        <translation>Die Wiederherstellung wurde abgebrochen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The restore stopped before writing anything: %1.</source>
        <translation>Die Wiederherstellung wurde beendet, bevor etwas geschrieben wurde: %1.</translation>
    </message>
    <message>
        <source>The values listed replace the modules&apos; settings.</source>
        <translation>Die aufgeführten Werte ersetzen die Einstellungen der Module.</translation>
    </message>
    <message>
        <source>The restore was cancelled. </source>
        <translation>Die Wiederherstellung wurde abgebrochen. </translation>
    </message>
    <message>
        <source>The restore stopped: %1. </source>
        <translation>Die Wiederherstellung wurde beendet: %1. </translation>
    </message>
    <message>
        <source>The restore wrote nothing: the values it would replace could not be saved first.
%1</source>
        <translation>Die Wiederherstellung hat nichts geschrieben: die Werte, die sie ersetzen würde, konnten nicht vorher gespeichert werden.
%1</translation>
    </message>
    <message>
        <source>They are kept in %1 so that the restore can be undone; make room there, or restore with korvelctl restore --no-undo-file.</source>
        <translation>Sie werden in %1 aufbewahrt, damit die Wiederherstellung rückgängig gemacht werden kann; dort Platz schaffen oder mit korvelctl restore --no-undo-file wiederherstellen.</translation>
    </message>
    <message>
        <source>System Sheet</source>
        <translation>Systemübersicht</translation>
    </message>
    <message>
        <source>The reading was cancelled. No sheet was made.</source>
        <translation>Das Lesen wurde abgebrochen. Es wurde keine Übersicht erstellt.</translation>
    </message>
    <message>
        <source>The reading stopped: %1. No sheet was made.</source>
        <translation>Das Lesen wurde angehalten: %1. Es wurde keine Übersicht erstellt.</translation>
    </message>
</context>
<context>
    <name>BackupSummary</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlend</translation>
    </message>
</context>
<context>
    <name>ClassicStatusDialog</name>
    <message>
        <source>DIP status  </source>
        <translation>DIP-Status  </translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Map port number N (1-16) to a device path or a network address (tcp://HOST:PORT, rfc2217://HOST:PORT) for this run; may be repeated.</source>
        <translation>Ordnet Portnummer N (1-16) für diesen Lauf einen Gerätepfad oder eine Netzwerkadresse zu (tcp://HOST:PORT, rfc2217://HOST:PORT); darf mehrfach angegeben werden.</translation>
    </message>
    <message>
        <source>Start a virtual controller with modules and offer it as port 16 (or the highest number not given with --port).</source>
        <translation>Startet eine virtuelle Zentrale mit Modulen und bietet sie als Port 16 an (oder als höchste Nummer, die nicht mit --port vergeben ist).</translation>
    </message>
    <message>
        <source>What the virtual controller holds: a scenario file (JSON), or &quot;default&quot;, &quot;classic&quot; or &quot;largest&quot;. Implies --simulate.</source>
        <translation>Was die virtuelle Zentrale enthält: eine Szenariodatei (JSON), oder &quot;default&quot;, &quot;classic&quot; oder &quot;largest&quot;. Schließt --simulate ein.</translation>
    </message>
    <message>
        <source>The language of the window: nl, de or en. The desktop&apos;s language when not given.</source>
        <translation>Die Sprache des Fensters: nl, de oder en. Ohne diese Option die Sprache des Desktops.</translation>
    </message>
    <message>
        <source>Configures and diagnoses a Korvel digital model-railway system.</source>
        <translation>Konfiguriert und prüft ein digitales Korvel-Modellbahnsystem.</translation>
    </message>
    <message>
        <source>--language takes nl, de or en, not &quot;%1&quot;.</source>
        <translation>--language erwartet nl, de oder en, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>--port needs a number 1-16 or a device path.</source>
        <translation>--port erwartet eine Nummer 1-16 oder einen Gerätepfad.</translation>
    </message>
    <message>
        <source>--port %1 is neither a number 1-16 nor a device path such as /dev/ttyUSB0.</source>
        <translation>--port %1 ist weder eine Nummer 1-16 noch ein Gerätepfad wie /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>Port number %1 is outside 1-16.</source>
        <translation>Portnummer %1 liegt außerhalb von 1-16.</translation>
    </message>
    <message>
        <source> [--simulate [--scenario FILE]]</source>
        <translation> [--simulate [--scenario FILE]]</translation>
    </message>
    <message>
        <source> [--json]
</source>
        <translation> [--json]
</translation>
    </message>
    <message>
        <source>korvelctl: scan, read, write, back up, compare and restore a Korvel system from a terminal.

</source>
        <translation>korvelctl: ein Korvel-System vom Terminal aus abfragen, lesen, schreiben, sichern, vergleichen und wiederherstellen.

</translation>
    </message>
    <message>
        <source>
Options:
  --port N|PATH       the port to talk to: a number 1-16 or a device path
  --port N=PATH       use the device PATH as port number N; may be repeated
                      (PATH may also be tcp://HOST:PORT or rfc2217://HOST:PORT)
</source>
        <translation>
Optionen:
  --port N|PATH       der Port für die Verbindung: eine Nummer 1-16 oder ein Gerätepfad
  --port N=PATH       das Gerät PATH als Portnummer N verwenden; darf mehrfach angegeben werden
                      (PATH darf auch tcp://HOST:PORT oder rfc2217://HOST:PORT sein)
</translation>
    </message>
    <message>
        <source>  --simulate          talk to a built-in virtual controller instead of a serial port
  --scenario FILE     what the virtual controller holds: a file, default, classic or largest
</source>
        <translation>  --simulate          mit einer eingebauten virtuellen Zentrale statt einem seriellen Port arbeiten
  --scenario FILE     was die virtuelle Zentrale enthält: eine Datei, default, classic oder largest
</translation>
    </message>
    <message>
        <source>  --json              print the result as JSON
  --language LANG     nl, de or en: the language of the output; the desktop&apos;s when not given
</source>
        <translation>  --json              das Ergebnis als JSON ausgeben
  --language LANG     nl, de oder en: die Sprache der Ausgabe; ohne diese Option die des Desktops
</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translatorcomment>NOTES: Befehls- und Optionsnamen (status, --port, FILE, MODULE) bleiben englisch: Skripte verwenden sie.</translatorcomment>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3 word(s).</source>
        <translation>%1 erwartet %2, nicht %3 Wort/Wörter.</translation>
    </message>
    <message>
        <source>--%1 is no option of %2.</source>
        <translation>--%1 ist keine Option von %2.</translation>
    </message>
    <message>
        <source>--port names the port to talk to twice: %1 and %2.</source>
        <translation>--port nennt den Port zweimal: %1 und %2.</translation>
    </message>
    <message>
        <source>--port: %1.</source>
        <translation>--port: %1.</translation>
    </message>
    <message>
        <source>--simulate talks to the virtual controller; --port %1 names another port.</source>
        <translation>--simulate arbeitet mit der virtuellen Zentrale; --port %1 nennt einen anderen Port.</translation>
    </message>
    <message>
        <source>--assign expects N=TARGET: %1.</source>
        <translation>--assign erwartet N=TARGET: %1.</translation>
    </message>
    <message>
        <source>--reset takes a port number 1-16, not &quot;%1&quot;.</source>
        <translation>--reset erwartet eine Portnummer 1-16, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ports lists every port; it talks to none (--port %1).</source>
        <translation>ports listet jeden Port auf und spricht mit keinem (--port %1).</translation>
    </message>
    <message>
        <source>--seconds %1 is longer than a wait can be: at most %2 seconds.</source>
        <translation>--seconds %1 ist länger, als eine Wartezeit sein kann: höchstens %2 Sekunden.</translation>
    </message>
    <message>
        <source>--seconds needs a whole number of seconds above 0, not &quot;%1&quot;.</source>
        <translation>--seconds erwartet eine ganze Zahl von Sekunden über 0, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--interval needs a whole number of seconds, 2 or more, not &quot;%1&quot;.</source>
        <translation>--interval erwartet eine ganze Zahl von Sekunden, 2 oder mehr, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--log needs a file.</source>
        <translation>--log erwartet eine Datei.</translation>
    </message>
    <message>
        <source>--sets takes permanent, active or both, not &quot;%1&quot;.</source>
        <translation>--sets erwartet permanent, active oder beide, nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--interval %1 is longer than a day: at most %2 seconds.</source>
        <translation>--interval %1 ist länger als ein Tag: höchstens %2 Sekunden.</translation>
    </message>
    <message>
        <source>timeline draws from a log file; it talks to no port.</source>
        <translation>timeline zeichnet aus einer Protokolldatei und spricht keinen Port an.</translation>
    </message>
    <message>
        <source>timeline needs --output with a name ending in .png or .svg.</source>
        <translation>timeline braucht --output mit einem Namen, der auf .png oder .svg endet.</translation>
    </message>
    <message>
        <source>--%1 needs a date and time such as 2025-03-14 20:00, not &quot;%2&quot;.</source>
        <translation>--%1 braucht Datum und Uhrzeit wie 2025-03-14 20:00, nicht &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--from must come before --to.</source>
        <translation>--from muss vor --to liegen.</translation>
    </message>
    <message>
        <source>--serve takes [ADDR:]PORT, such as 8080 or 0.0.0.0:8080: %1.</source>
        <translation>--serve erwartet [ADDR:]PORT, etwa 8080 oder 0.0.0.0:8080: %1.</translation>
    </message>
    <message>
        <source>Cannot write the result to %1</source>
        <translation>Das Ergebnis kann nicht geschrieben werden nach %1</translation>
    </message>
    <message>
        <source>Usage: korvelctl ports    [--assign N=TARGET]... [--reset N]...
       korvelctl status   [--classic]
       korvelctl backup   FILE|- [--force]
       korvelctl compare  FILE [FILE2]
       korvelctl restore  FILE [--map FROM=TO]... [--sets permanent,active] [--all] [--yes]
                          [--dry-run] [--no-undo-file]
       korvelctl monitor  [--meaning] [--seconds N]
       korvelctl watch    [--interval S] [--seconds N] [--log FILE] [--serve [ADDR:]PORT]
       korvelctl timeline LOG --output PICTURE.png|.svg [--from TIME] [--to TIME] [--only-changed]
       korvelctl sheet    [FILE] --output SHEET.pdf|.html|.csv [--compare FILE2]
       korvelctl get      MODULE PARAMETER [--permanent]
       korvelctl set      MODULE PARAMETER VALUE [--permanent] [--force]
Every command also takes: [--port N|PATH] [--port N=PATH]...</source>
        <translation>Aufruf: korvelctl ports    [--assign N=TARGET]... [--reset N]...
        korvelctl status   [--classic]
        korvelctl backup   FILE|- [--force]
        korvelctl compare  FILE [FILE2]
        korvelctl restore  FILE [--map FROM=TO]... [--sets permanent,active] [--all] [--yes]
                           [--dry-run] [--no-undo-file]
        korvelctl monitor  [--meaning] [--seconds N]
        korvelctl watch    [--interval S] [--seconds N] [--log FILE] [--serve [ADDR:]PORT]
        korvelctl timeline LOG --output PICTURE.png|.svg [--from TIME] [--to TIME] [--only-changed]
        korvelctl sheet    [FILE] --output SHEET.pdf|.html|.csv [--compare FILE2]
        korvelctl get      MODULE PARAMETER [--permanent]
        korvelctl set      MODULE PARAMETER VALUE [--permanent] [--force]
Jeder Befehl kennt auch: [--port N|PATH] [--port N=PATH]...</translation>
    </message>
    <message>
        <source>  --classic           (status) the classic view: system state, DIP switches, module types
  --meaning           (monitor) name what each frame is
  --seconds N         (monitor, watch) stop after N seconds instead of at Ctrl+C
  --interval S        (watch) a status scan every S seconds, 2 to 86400; 10 when not given
  --log FILE          (watch) also append every event and the summary to FILE
  --serve [ADDR:]PORT (watch) show the watch as a read-only page in a browser; ADDR is
                      127.0.0.1 unless given, any other asks for the key it prints
  --output PICTURE    (timeline) the picture to draw: PNG, or SVG when it ends in .svg
  --from TIME, --to TIME  (timeline) draw only this span, as 2025-03-14 20:00[:00]
  --only-changed      (timeline) lanes only for the modules that changed in the span
  --output SHEET      (sheet) the sheet to write: PDF, HTML or CSV by its ending
  --compare FILE2     (sheet) a sheet of the differences from the backup FILE2
  --permanent         (get, set) the module&apos;s stored settings instead of its active ones
  --map FROM=TO       (restore) write module FROM of the file to the live module TO
  --sets SETS         (restore) permanent, active or both, separated by a comma
  --all               (restore) write every value, not only those that differ
  --yes               (restore) write without asking first
  --dry-run           (restore) show the plan, send nothing; exit 1 when there is something to write
  --no-undo-file      (restore) do not first save what the restore replaces
  --force             (backup) replace an existing file; (set) send a setting a module seen
                      through the classic view may not take
  --assign N=TARGET   (ports) keep TARGET as port number N; may be repeated
  --reset N           (ports) give port number N its default device again; may be repeated
  -h, --help          this text
  -v, --version       the version

MODULE is kx0..kx15 (kx3.1 or kx19 for the second unit of the KX60 at 3) or gx0..gx7.
Exit status: 0 success, 1 differences found (compare), 2 usage error,
3 no port, no answer, a line fault or a reading with gaps, 4 a bad file,
130 a second Ctrl+C.
</source>
        <translation>  --classic           (status) die klassische Ansicht: Systemzustand, DIP-Schalter, Modultypen
  --meaning           (monitor) zu jedem Frame sagen, was er ist
  --seconds N         (monitor, watch) nach N Sekunden aufhören statt bei Strg+C
  --interval S        (watch) alle S Sekunden eine Statusabfrage, 2 bis 86400; ohne Angabe 10
  --log FILE          (watch) jedes Ereignis und die Zusammenfassung auch an FILE anhängen
  --serve [ADDR:]PORT (watch) die Überwachung als schreibgeschützte Seite im Browser zeigen; ADDR ist
                      127.0.0.1, wenn nicht angegeben, jede andere verlangt den Schlüssel, den es ausgibt
  --output PICTURE    (timeline) das zu zeichnende Bild: PNG, oder SVG, wenn der Name auf .svg endet
  --from TIME, --to TIME  (timeline) nur diesen Zeitraum zeichnen, als 2025-03-14 20:00[:00]
  --only-changed      (timeline) Zeilen nur für die Module, die sich im Zeitraum geändert haben
  --output SHEET      (sheet) die zu schreibende Übersicht: PDF, HTML oder CSV nach der Endung
  --compare FILE2     (sheet) eine Übersicht der Unterschiede zur Sicherung FILE2
  --permanent         (get, set) die gespeicherten Einstellungen des Moduls statt der aktiven
  --map FROM=TO       (restore) Modul FROM aus der Datei auf das vorhandene Modul TO schreiben
  --sets SETS         (restore) permanent, active oder beide, durch ein Komma getrennt
  --all               (restore) jeden Wert schreiben, nicht nur die abweichenden
  --yes               (restore) schreiben, ohne vorher zu fragen
  --dry-run           (restore) den Plan zeigen, nichts senden; Exit-Status 1, wenn es etwas zu schreiben gibt
  --no-undo-file      (restore) nicht vorher speichern, was die Wiederherstellung ersetzt
  --force             (backup) eine vorhandene Datei ersetzen; (set) eine Einstellung senden, die ein
                      Modul in der klassischen Ansicht vielleicht nicht annimmt
  --assign N=TARGET   (ports) TARGET als Portnummer N behalten; darf mehrfach angegeben werden
  --reset N           (ports) Portnummer N wieder ihr Standardgerät geben; darf mehrfach angegeben werden
  -h, --help          dieser Text
  -v, --version       die Version

MODULE ist kx0..kx15 (kx3.1 oder kx19 für die zweite Einheit des KX60 an 3) oder gx0..gx7.
Exit-Status: 0 Erfolg, 1 Unterschiede gefunden (compare), 2 Fehler im Aufruf,
3 kein Port, keine Antwort, eine Störung auf der Leitung oder ein Lesen mit Lücken, 4 eine unbrauchbare Datei,
130 ein zweites Strg+C.
</translation>
    </message>
    <message>
        <source>sheet needs --output with a name ending in .pdf, .html or .csv.</source>
        <translation>sheet braucht --output mit einem Namen, der auf .pdf, .html oder .csv endet.</translation>
    </message>
    <message>
        <source>sheet makes its sheet from the backup %1 or from the system a port reads, not both.</source>
        <translation>sheet erstellt die Übersicht aus der Sicherung %1 oder aus dem System, das ein Port liest, nicht aus beiden.</translation>
    </message>
    <message>
        <source>--compare needs a backup file.</source>
        <translation>--compare braucht eine Sicherungsdatei.</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Nicht bekannt</translation>
    </message>
</context>
<context>
    <name>ComparisonOutput</name>
    <message>
        <source>
%1 difference.
</source>
        <translation>
%1 Unterschied.
</translation>
    </message>
    <message>
        <source>
%1 differences.
</source>
        <translation>
%1 Unterschiede.
</translation>
    </message>
    <message>
        <source>No difference where both sides are known.
</source>
        <translation>Kein Unterschied, wo beide Seiten bekannt sind.
</translation>
    </message>
</context>
<context>
    <name>ComparisonSheet</name>
    <message>
        <source>type %1</source>
        <translation>Typ %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>nicht vorhanden</translation>
    </message>
    <message>
        <source>Comparison sheet</source>
        <translation>Vergleichsübersicht</translation>
    </message>
    <message>
        <source>%1: %2 and %3</source>
        <translation>%1: %2 und %3</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Unterschiede</translation>
    </message>
    <message>
        <source>Each row is a difference between the two sides, with both values and their meaning. &quot;%1&quot; marks a value that one side could not read; &quot;%2&quot; a module that one side does not have.</source>
        <translation>Jede Zeile ist ein Unterschied zwischen den beiden Seiten, mit beiden Werten und ihrer Bedeutung. &quot;%1&quot; steht bei einem Wert, den eine Seite nicht lesen konnte; &quot;%2&quot; bei einem Modul, das eine Seite nicht hat.</translation>
    </message>
    <message>
        <source>Made %1 by %2</source>
        <translation>Erstellt %1 von %2</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelesen</translation>
    </message>
    <message>
        <source>Read by</source>
        <translation>Gelesen von</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systemversion</translation>
    </message>
    <message>
        <source>Modules found</source>
        <translation>Gefundene Module</translation>
    </message>
    <message>
        <source>The two sides</source>
        <translation>Die beiden Seiten</translation>
    </message>
    <message>
        <source>None: the two sides match.</source>
        <translation>Keine: die beiden Seiten stimmen überein.</translation>
    </message>
</context>
<context>
    <name>ControllerTab</name>
    <message>
        <source>Set channel 1 to 38k4 (standard = 19k2)</source>
        <translatorcomment>NOTES: Die kurzen Beschriftungen der Kästchen (S1 38k4, HV20 NA, ...) sind Bitnamen und bleiben unübersetzt; nur die Tooltips werden übersetzt.</translatorcomment>
        <translation>Kanal 1 auf 38k4 stellen (Standard = 19k2)</translation>
    </message>
    <message>
        <source>Set channel 0 to 38k4 (standard = 19k2)</source>
        <translation>Kanal 0 auf 38k4 stellen (Standard = 19k2)</translation>
    </message>
    <message>
        <source>Use Channel 0 Downstream</source>
        <translation>Kanal 0 in Gegenrichtung (downstream) nutzen</translation>
    </message>
    <message>
        <source>Set HV20 Native Addressing</source>
        <translation>HV20 native Adressierung einstellen</translation>
    </message>
    <message>
        <source>Use HV20 Reliable Transmission</source>
        <translation>HV20 gesicherte Übertragung nutzen</translation>
    </message>
    <message>
        <source>Enable 64 devices per GX20</source>
        <translation>64 Geräte je GX20 zulassen</translation>
    </message>
    <message>
        <source>Fix all DCC locomotive addresses to 3</source>
        <translation>Alle DCC-Lokadressen fest auf 3 setzen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Controller type</source>
        <translation>Zentralentyp</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>ZBE-Config</source>
        <translation>ZBE-Konfig</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>ZBE-Options</source>
        <translation>ZBE-Opt.</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>Decoder</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Block</translation>
    </message>
</context>
<context>
    <name>CtlSession</name>
    <message>
        <source>Every port number is taken by --port; none is left for the virtual controller.</source>
        <translation>Jede Portnummer ist durch --port belegt; für die virtuelle Zentrale ist keine übrig.</translation>
    </message>
    <message>
        <source>Cannot start the virtual controller: </source>
        <translation>Die virtuelle Zentrale kann nicht gestartet werden: </translation>
    </message>
    <message>
        <source>Name the port with --port N (1-16) or --port PATH.</source>
        <translation>Nennen Sie den Port mit --port N (1-16) oder --port PATH.</translation>
    </message>
</context>
<context>
    <name>EventListModel</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Was</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
</context>
<context>
    <name>ExtendedStatusDialog</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status - primary - Version</source>
        <translation>Status - erste - Version</translation>
    </message>
    <message>
        <source>Status - second - Version</source>
        <translation>Status - zweite - Version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>every name is taken</source>
        <translation>jeder Name ist schon vergeben</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
</context>
<context>
    <name>FrameMeaning</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>bit </source>
        <translation>Bit </translation>
    </message>
    <message>
        <source>reset fault</source>
        <translation>Störung zurücksetzen</translation>
    </message>
    <message>
        <source>set options: </source>
        <translation>Optionen setzen: </translation>
    </message>
    <message>
        <source>set configuration</source>
        <translation>Konfiguration setzen</translation>
    </message>
    <message>
        <source> bytes)</source>
        <translation> Bytes)</translation>
    </message>
    <message>
        <source> (permanent)</source>
        <translation> (dauerhaft)</translation>
    </message>
    <message>
        <source> (active)</source>
        <translation> (aktiv)</translation>
    </message>
    <message>
        <source>unknown, no header: </source>
        <translation>unbekannt, kein Kopf: </translation>
    </message>
    <message>
        <source>unknown, header announces </source>
        <translation>unbekannt, Kopf kündigt </translation>
    </message>
    <message>
        <source> data bytes: </source>
        <translation> Datenbytes an: </translation>
    </message>
    <message>
        <source>unknown, header byte inside: </source>
        <translation>unbekannt, Kopfbyte im Frame: </translation>
    </message>
    <message>
        <source>bad checksum: </source>
        <translation>falsche Prüfsumme: </translation>
    </message>
    <message>
        <source>unknown: </source>
        <translation>unbekannt: </translation>
    </message>
    <message>
        <source>no request</source>
        <translation>keine Anfrage</translation>
    </message>
    <message>
        <source>unknown, not a request header: </source>
        <translation>unbekannt, kein Anfragekopf: </translation>
    </message>
    <message>
        <source>heartbeat / poll</source>
        <translation>Herzschlag / Abfrage</translation>
    </message>
    <message>
        <source> [toggle </source>
        <translation> [Toggle </translation>
    </message>
    <message>
        <source>, Stop</source>
        <translation>, Stop</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source> [system Fault+Hold]</source>
        <translation> [System Störung+Halt]</translation>
    </message>
    <message>
        <source> [system Hold]</source>
        <translation> [System Halt]</translation>
    </message>
    <message>
        <source> [system Fault]</source>
        <translation> [System Störung]</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source> (invalid)</source>
        <translation> (ungültig)</translation>
    </message>
    <message>
        <source>GX20 </source>
        <translation>GX20 </translation>
    </message>
    <message>
        <source> device </source>
        <translation> Gerät </translation>
    </message>
    <message>
        <source>: erase all settings</source>
        <translation>: alle Einstellungen löschen</translation>
    </message>
    <message>
        <source>: set default timing = </source>
        <translation>: Standardzeit setzen = </translation>
    </message>
    <message>
        <source>: set timing = </source>
        <translation>: Zeit setzen = </translation>
    </message>
    <message>
        <source>: set power = </source>
        <translation>: Leistung setzen = </translation>
    </message>
    <message>
        <source>: get default timing</source>
        <translation>: Standardzeit abfragen</translation>
    </message>
    <message>
        <source>: get timing</source>
        <translation>: Zeit abfragen</translation>
    </message>
    <message>
        <source>: get power</source>
        <translation>: Leistung abfragen</translation>
    </message>
    <message>
        <source>report </source>
        <translation>Meldung </translation>
    </message>
    <message>
        <source>: default timing = </source>
        <translation>: Standardzeit = </translation>
    </message>
    <message>
        <source>: timing = </source>
        <translation>: Zeit = </translation>
    </message>
    <message>
        <source>: power = </source>
        <translation>: Leistung = </translation>
    </message>
    <message>
        <source>track </source>
        <translatorcomment>NOTES: Die KX-Module heißen &quot;Gleismodule&quot;. Bedeutungen werden aus Stücken zusammengesetzt: Leerzeichen vorn und hinten stehen lassen.</translatorcomment>
        <translation>Gleismodul </translation>
    </message>
    <message>
        <source>YQ </source>
        <translation>YQ </translation>
    </message>
    <message>
        <source>classic status: </source>
        <translation>klassischer Status: </translation>
    </message>
    <message>
        <source>get DIP switches</source>
        <translation>DIP-Schalter abfragen</translation>
    </message>
    <message>
        <source>get track presence</source>
        <translation>vorhandene Gleismodule abfragen</translation>
    </message>
    <message>
        <source>get track faults</source>
        <translation>Störungen der Gleismodule abfragen</translation>
    </message>
    <message>
        <source>get track types</source>
        <translation>Typen der Gleismodule abfragen</translation>
    </message>
    <message>
        <source>get GX20 presence</source>
        <translation>vorhandene GX20 abfragen</translation>
    </message>
    <message>
        <source>request </source>
        <translation>Anfrage </translation>
    </message>
    <message>
        <source>classic status: DIP</source>
        <translation>klassischer Status: DIP</translation>
    </message>
    <message>
        <source> On</source>
        <translation> Ein</translation>
    </message>
    <message>
        <source>classic status: track modules present: </source>
        <translation>klassischer Status: vorhandene Gleismodule: </translation>
    </message>
    <message>
        <source>classic status: track modules in fault: </source>
        <translation>klassischer Status: Gleismodule mit Störung: </translation>
    </message>
    <message>
        <source>classic status: track modules of type KXQP: </source>
        <translation>klassischer Status: Gleismodule vom Typ KXQP: </translation>
    </message>
    <message>
        <source>classic status: GX20 units present: </source>
        <translation>klassischer Status: vorhandene GX20-Einheiten: </translation>
    </message>
    <message>
        <source>status </source>
        <translation>Status </translation>
    </message>
    <message>
        <source>: not found</source>
        <translation>: nicht gefunden</translation>
    </message>
    <message>
        <source>type </source>
        <translation>Typ </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ruhe</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>, version </source>
        <translation>, Version </translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>get protocol version</source>
        <translation>Protokollversion abfragen</translation>
    </message>
    <message>
        <source>get controller type and system version</source>
        <translation>Zentralentyp und Systemversion abfragen</translation>
    </message>
    <message>
        <source>get status of </source>
        <translation>Status abfragen von </translation>
    </message>
    <message>
        <source>protocol version </source>
        <translation>Protokollversion </translation>
    </message>
    <message>
        <source>controller </source>
        <translation>Zentrale </translation>
    </message>
    <message>
        <source>, system version </source>
        <translation>, Systemversion </translation>
    </message>
    <message>
        <source>decoder </source>
        <translation>Decoder </translation>
    </message>
    <message>
        <source>, block </source>
        <translation>, Block </translation>
    </message>
    <message>
        <source> all off</source>
        <translation> alle aus</translation>
    </message>
    <message>
        <source> on:</source>
        <translation> ein:</translation>
    </message>
    <message>
        <source>light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source> (out of range)</source>
        <translation> (außerhalb des Bereichs)</translation>
    </message>
    <message>
        <source>: get </source>
        <translation>: abfragen </translation>
    </message>
    <message>
        <source>: set </source>
        <translation>: setzen </translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-Pegel</translation>
    </message>
    <message>
        <source>alarm off-delay</source>
        <translation>Alarm-Ausschaltverzögerung</translation>
    </message>
    <message>
        <source>alarm on-delay</source>
        <translation>Alarm-Einschaltverzögerung</translation>
    </message>
    <message>
        <source>switch off-delay bank 0</source>
        <translation>Ausschaltverzögerung Bank 0</translation>
    </message>
    <message>
        <source>switch off-delay bank 1</source>
        <translation>Ausschaltverzögerung Bank 1</translation>
    </message>
    <message>
        <source>switch on-delay bank 0</source>
        <translation>Einschaltverzögerung Bank 0</translation>
    </message>
    <message>
        <source>switch on-delay bank 1</source>
        <translation>Einschaltverzögerung Bank 1</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-Verschiebung</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-Multiplikator</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-Modus</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-Modus</translation>
    </message>
    <message>
        <source>power control</source>
        <translation>Leistungsregelung</translation>
    </message>
    <message>
        <source>loop current A</source>
        <translation>Schleifenstrom A</translation>
    </message>
    <message>
        <source>loop current B</source>
        <translation>Schleifenstrom B</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source> Off</source>
        <translation> Aus</translation>
    </message>
</context>
<context>
    <name>GxProtocol</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Maximal</translation>
    </message>
</context>
<context>
    <name>GxReport</name>
    <message>
        <source> Permanent settings:</source>
        <translation> dauerhafte Einstellungen:</translation>
    </message>
    <message>
        <source> Active settings:</source>
        <translation> aktive Einstellungen:</translation>
    </message>
    <message>
        <source>Default Timing =</source>
        <translation>Standardzeit   =</translation>
    </message>
    <message>
        <source>Device  Timing  Power</source>
        <translation>Gerät   Zeit    Leistung</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Waiting for answers to earlier reads</source>
        <translation>Warten auf Antworten auf frühere Leseanfragen</translation>
    </message>
    <message>
        <source>Writing values</source>
        <translation>Werte schreiben</translation>
    </message>
    <message>
        <source>Reading back</source>
        <translation>Zurücklesen</translation>
    </message>
    <message>
        <source>Scanning the system</source>
        <translation>System abfragen</translation>
    </message>
    <message>
        <source>Reading values</source>
        <translation>Werte lesen</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Noch etwa %1 s</translation>
    </message>
    <message>
        <source>About %1 min %2 s left</source>
        <translation>Noch etwa %1 min %2 s</translation>
    </message>
    <message>
        <source>
%1 of %2</source>
        <translation>
%1 von %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Back Up System...</source>
        <translation>System &amp;sichern...</translation>
    </message>
    <message>
        <source>&amp;Compare With Backup...</source>
        <translation>Mit Sicherung &amp;vergleichen...</translation>
    </message>
    <message>
        <source>Compare &amp;Two Backups...</source>
        <translation>&amp;Zwei Sicherungen vergleichen...</translation>
    </message>
    <message>
        <source>&amp;Restore From Backup...</source>
        <translation>Aus Sicherung &amp;wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Ports...</source>
        <translation>&amp;Ports...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extras</translation>
    </message>
    <message>
        <source>System &amp;Watch...</source>
        <translation>System&amp;überwachung...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About KorvelConfig</source>
        <translation>&amp;Über KorvelConfig</translation>
    </message>
    <message>
        <source>Configures and diagnoses a Korvel digital model-railway system through one serial line to its central controller, and backs up, compares and restores the settings of all its modules.

Licensed under the GNU General Public License, version 3 or later.</source>
        <translation>Konfiguriert und prüft ein digitales Korvel-Modellbahnsystem über eine serielle Leitung zur Zentrale, und sichert, vergleicht und stellt die Einstellungen aller Module wieder her.

Lizenziert unter der GNU General Public License, Version 3 oder später.</translation>
    </message>
    <message>
        <source>CommPort</source>
        <translatorcomment>NOTES: &quot;COM-Port&quot; wie die serielle Schnittstelle unter Modellbahnern meist heißt.</translatorcomment>
        <translation>COM-Port</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Neu suchen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Reset Fault</source>
        <translatorcomment>NOTES: &quot;Quittieren&quot; ist das übliche Wort für das Zurücksetzen einer Störung und passt in den 81 Pixel breiten Knopf.</translatorcomment>
        <translation>Quittieren</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Shift+Click for Classic View</source>
        <translation>Umschalt+Klick für die klassische Ansicht</translation>
    </message>
    <message>
        <source>none open</source>
        <translation>keiner geöffnet</translation>
    </message>
    <message>
        <source>&amp;Undo an Earlier Restore...</source>
        <translation>Frühere Wiederherstellung &amp;rückgängig machen...</translation>
    </message>
    <message>
        <source>Print System &amp;Sheet...</source>
        <translation>System&amp;übersicht drucken...</translation>
    </message>
    <message>
        <source>&amp;Export System Sheet...</source>
        <translation>Systemübersicht &amp;exportieren...</translation>
    </message>
</context>
<context>
    <name>MasterSlaveCheck</name>
    <message>
        <source> is master</source>
        <translation> ist Master</translation>
    </message>
    <message>
        <source> is slave</source>
        <translation> ist Slave</translation>
    </message>
    <message>
        <source> returns error: </source>
        <translation> meldet Fehler: </translation>
    </message>
    <message>
        <source>Your system has no master!</source>
        <translation>Ihr System hat keinen Master!</translation>
    </message>
    <message>
        <source>Your master/slave settings are OK</source>
        <translation>Ihre Master/Slave-Einstellungen sind in Ordnung</translation>
    </message>
    <message>
        <source>Your system has multiple masters!</source>
        <translation>Ihr System hat mehrere Master!</translation>
    </message>
    <message>
        <source>No answer from module </source>
        <translation>Keine Antwort von Modul </translation>
    </message>
</context>
<context>
    <name>MessageLogDialog</name>
    <message>
        <source>Write the log to a file and keep adding every exchange to it</source>
        <translation>Das Protokoll in eine Datei schreiben und jeden Austausch weiter anhängen</translation>
    </message>
    <message>
        <source>Message Log</source>
        <translation>Nachrichtenprotokoll</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>Bedeutung zeigen</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Skipped: 0</source>
        <translation>Übersprungen: 0</translation>
    </message>
    <message>
        <source>Record to file</source>
        <translation>In Datei aufzeichnen</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Skipped: 0000000</source>
        <translation>Übersprungen: 0000000</translation>
    </message>
    <message>
        <source>Show what each exchange means after its bytes</source>
        <translation>Nach den Bytes zeigen, was jeder Austausch bedeutet</translation>
    </message>
    <message>
        <source>Start each line with the time of its exchange</source>
        <translation>Jede Zeile mit der Zeit ihres Austauschs beginnen</translation>
    </message>
    <message>
        <source>Stop adding lines; a recording goes on</source>
        <translation>Keine Zeilen mehr anfügen; eine Aufzeichnung läuft weiter</translation>
    </message>
    <message>
        <source>Write the log as shown to a file</source>
        <translation>Das Protokoll wie angezeigt in eine Datei schreiben</translation>
    </message>
    <message>
        <source>Copy the selection, or the whole log, to the clipboard</source>
        <translation>Die Auswahl oder das ganze Protokoll in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Übersprungen: </translation>
    </message>
    <message>
        <source>Save Message Log</source>
        <translation>Nachrichtenprotokoll speichern</translation>
    </message>
    <message>
        <source>The message log could not be saved.</source>
        <translation>Das Nachrichtenprotokoll konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Record Message Log</source>
        <translation>Nachrichtenprotokoll aufzeichnen</translation>
    </message>
    <message>
        <source>The message log could not be recorded.</source>
        <translation>Das Nachrichtenprotokoll konnte nicht aufgezeichnet werden.</translation>
    </message>
    <message>
        <source>Recording of the message log has stopped.</source>
        <translation>Die Aufzeichnung des Nachrichtenprotokolls wurde beendet.</translation>
    </message>
    <message>
        <source>Recording to </source>
        <translation>Aufzeichnung nach </translation>
    </message>
</context>
<context>
    <name>MonitorLine</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Anfrage</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Selecteer communicatie poort</source>
        <translatorcomment>NOTES: Diese Meldungen sind im Original niederländisch; auf Deutsch bekommen sie einen deutschen Text.</translatorcomment>
        <translation>Bitte Schnittstelle wählen</translation>
    </message>
    <message>
        <source>Geen antwoord van Korvel</source>
        <translation>Keine Antwort von Korvel</translation>
    </message>
    <message>
        <source>Fout bij openen COM poort</source>
        <translation>Fehler beim Öffnen des COM-Ports</translation>
    </message>
    <message>
        <source>Please request Status first to register modules</source>
        <translation>Bitte zuerst den Status abfragen, um die Module zu erfassen</translation>
    </message>
    <message>
        <source>Operation Cancelled</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>Please select com-port</source>
        <translation>Bitte COM-Port wählen</translation>
    </message>
    <message>
        <source>Block must lie between 0 and 127</source>
        <translation>Block muss zwischen 0 und 127 liegen</translation>
    </message>
    <message>
        <source>Decoder must lie between 0 and 16383</source>
        <translation>Decoder muss zwischen 0 und 16383 liegen</translation>
    </message>
    <message>
        <source>Warning! This will permanently erase all settings of all selected GX20-units</source>
        <translation>Achtung! Damit werden alle Einstellungen aller gewählten GX20-Einheiten dauerhaft gelöscht</translation>
    </message>
    <message>
        <source>Warning! This will permanently erase all settings of all selected KX-units</source>
        <translation>Achtung! Damit werden alle Einstellungen aller gewählten KX-Einheiten dauerhaft gelöscht</translation>
    </message>
</context>
<context>
    <name>PageServer</name>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>kann nicht auf %1 lauschen: %2</translation>
    </message>
</context>
<context>
    <name>PeripheralTab</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Get Configuration</source>
        <translation>Konfiguration lesen</translation>
    </message>
    <message>
        <source>Hide Result</source>
        <translation>Ergebnis ausblenden</translation>
    </message>
    <message>
        <source>Configuration report</source>
        <translation>Konfigurationsbericht</translation>
    </message>
    <message>
        <source>Time (1/60s)</source>
        <translation>Zeit (1/60 s)</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Set Default Time</source>
        <translation>Standard setzen</translation>
    </message>
    <message>
        <source>Set Device Time</source>
        <translation>Zeit setzen</translation>
    </message>
    <message>
        <source>Set Device Pwr</source>
        <translation>Leistung setzen</translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation>Alle löschen</translation>
    </message>
</context>
<context>
    <name>PortsCommand</name>
    <message>
        <source>virtual controller</source>
        <translation>virtuelle Zentrale</translation>
    </message>
    <message>
        <source>network, connected when used</source>
        <translation>Netzwerk, bei Gebrauch verbunden</translation>
    </message>
    <message>
        <source>assigned</source>
        <translation>zugeordnet</translation>
    </message>
    <message>
        <source>The port assignments were not changed.</source>
        <translation>Die Portzuordnungen wurden nicht geändert.</translation>
    </message>
    <message>
        <source>
Correct or delete the file.</source>
        <translation>
Korrigieren oder löschen Sie die Datei.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Nutzbar</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
</context>
<context>
    <name>PortsDialog</name>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>The port assignments are ignored: %1.
Correct or delete the file; until then nothing can be saved.</source>
        <translation>Die Portzuordnungen werden ignoriert: %1.
Korrigieren oder löschen Sie die Datei; bis dahin kann nichts gespeichert werden.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Points at</source>
        <translation>Zeigt auf</translation>
    </message>
    <message>
        <source>Points at:</source>
        <translation>Zeigt auf:</translation>
    </message>
    <message>
        <source>A device, a stable name from /dev/serial/by-id, tcp://HOST:PORT or rfc2217://HOST:PORT</source>
        <translation>Ein Gerät, ein fester Name aus /dev/serial/by-id, tcp://HOST:PORT oder rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>&amp;Assign</source>
        <translation>&amp;Zuordnen</translation>
    </message>
    <message>
        <source>Reset to &amp;Default</source>
        <translation>Auf &amp;Standard zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (Standard)</translation>
    </message>
    <message>
        <source>; this run: </source>
        <translation>; dieser Lauf: </translation>
    </message>
    <message>
        <source>now %1</source>
        <translation>jetzt %1</translation>
    </message>
    <message>
        <source>Port %1: %2</source>
        <translation>Port %1: %2</translation>
    </message>
    <message>
        <source>Port %1: %2.</source>
        <translation>Port %1: %2.</translation>
    </message>
    <message>
        <source>Assign %1 to port %2 anyway?</source>
        <translation>%1 trotzdem Port %2 zuordnen?</translation>
    </message>
    <message>
        <source>Port %1 points at its default device again.</source>
        <translation>Port %1 zeigt wieder auf sein Standardgerät.</translation>
    </message>
    <message>
        <source>The port assignments were not saved.</source>
        <translation>Die Portzuordnungen wurden nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>QtFileDialogs</name>
    <message>
        <source>Korvel backups (*.json);;All files (*)</source>
        <translation>Korvel-Sicherungen (*.json);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>QtProgressFeedback</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RestoreCommand</name>
    <message>
        <source>Nothing written: without a terminal to ask, restore writes only with --yes.</source>
        <translation>Nichts geschrieben: ohne Terminal zum Nachfragen schreibt restore nur mit --yes.</translation>
    </message>
</context>
<context>
    <name>RestoreOutput</name>
    <message>
        <source>Nothing to write.
</source>
        <translation>Nichts zu schreiben.
</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In der Datei</translation>
    </message>
    <message>
        <source>Not written because</source>
        <translation>Nicht geschrieben, weil</translation>
    </message>
    <message>
        <source>Not restored: %1</source>
        <translation>Nicht wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>Missing in the file, so not written: %1 value(s) of %2</source>
        <translation>Fehlt in der Datei, daher nicht geschrieben: %1 Wert(e) von %2</translation>
    </message>
    <message>
        <source>Already as in the file: %1 value(s)</source>
        <translation>Schon wie in der Datei: %1 Wert(e)</translation>
    </message>
</context>
<context>
    <name>RestorePlanDialog</name>
    <message>
        <source>Restore From Backup</source>
        <translation>Aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>In the backup</source>
        <translation>In der Sicherung</translation>
    </message>
    <message>
        <source>Restore onto</source>
        <translation>Wiederherstellen auf</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>&amp;Permanent settings</source>
        <translation>&amp;Dauerhafte Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Active settings</source>
        <translation>&amp;Aktive Einstellungen</translation>
    </message>
    <message>
        <source>Write all &amp;values, also those that already match</source>
        <translation>Alle &amp;Werte schreiben, auch die schon übereinstimmen</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Values to write</source>
        <translation>Zu schreibende Werte</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In der Datei</translation>
    </message>
    <message>
        <source>Not written because</source>
        <translation>Nicht geschrieben, weil</translation>
    </message>
    <message>
        <source>Values not written</source>
        <translation>Nicht geschriebene Werte</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Restore %1 onto</source>
        <translation>%1 wiederherstellen auf</translation>
    </message>
    <message>
        <source>Not restored</source>
        <translation>Nicht wiederherstellen</translation>
    </message>
    <message>
        <source>nothing to write</source>
        <translation>nichts zu schreiben</translation>
    </message>
    <message>
        <source>value to write</source>
        <translatorcomment>NOTES: Die Zahl steht davor (&quot;3 Werte zu schreiben&quot;): Einzahl und Mehrzahl sind getrennte Texte.</translatorcomment>
        <translation>Wert zu schreiben</translation>
    </message>
    <message>
        <source>values to write</source>
        <translation>Werte zu schreiben</translation>
    </message>
    <message>
        <source>value it does not take</source>
        <translation>Wert, den das Modul nicht annimmt</translation>
    </message>
    <message>
        <source>values it does not take</source>
        <translation>Werte, die das Modul nicht annimmt</translation>
    </message>
    <message>
        <source>Nothing to write.</source>
        <translation>Nichts zu schreiben.</translation>
    </message>
    <message>
        <source>value to write.</source>
        <translation>Wert zu schreiben.</translation>
    </message>
    <message>
        <source>values to write.</source>
        <translation>Werte zu schreiben.</translation>
    </message>
    <message>
        <source>value already matches and is left alone.</source>
        <translation>Wert stimmt schon überein und bleibt unverändert.</translation>
    </message>
    <message>
        <source>values already match and are left alone.</source>
        <translation>Werte stimmen schon überein und bleiben unverändert.</translation>
    </message>
    <message>
        <source>value the backup lacks is left alone.</source>
        <translation>Wert, der in der Sicherung fehlt, bleibt unverändert.</translation>
    </message>
    <message>
        <source>values the backup lacks are left alone.</source>
        <translation>Werte, die in der Sicherung fehlen, bleiben unverändert.</translation>
    </message>
    <message>
        <source>value is not written: its module does not take it.</source>
        <translation>Wert wird nicht geschrieben: sein Modul nimmt ihn nicht an.</translation>
    </message>
    <message>
        <source>values are not written: their modules do not take them.</source>
        <translation>Werte werden nicht geschrieben: ihre Module nehmen sie nicht an.</translation>
    </message>
    <message>
        <source>&amp;Write 1 Value</source>
        <translation>1 Wert &amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;Write %1 Values</source>
        <translation>%1 Werte &amp;schreiben</translation>
    </message>
    <message>
        <source>Before the first write, the values replaced are saved in %1</source>
        <translation>Vor dem ersten Schreiben werden die ersetzten Werte in %1 gespeichert</translation>
    </message>
</context>
<context>
    <name>RestoreReport</name>
    <message>
        <source>Written and confirmed:</source>
        <translation>Geschrieben und bestätigt:</translation>
    </message>
    <message>
        <source>Written, but reads back different:</source>
        <translation>Geschrieben, aber anders zurückgelesen:</translation>
    </message>
    <message>
        <source>: wrote %1, reads %2</source>
        <translation>: %1 geschrieben, liest %2</translation>
    </message>
    <message>
        <source>Written, not confirmed:</source>
        <translation>Geschrieben, nicht bestätigt:</translation>
    </message>
    <message>
        <source>Perhaps written (no reply from the controller):</source>
        <translation>Vielleicht geschrieben (keine Antwort der Zentrale):</translation>
    </message>
    <message>
        <source>Not written:</source>
        <translation>Nicht geschrieben:</translation>
    </message>
    <message>
        <source>
Not written, the module does not take it:
</source>
        <translation>
Nicht geschrieben, das Modul nimmt es nicht an:
</translation>
    </message>
    <message>
        <source>
Modules not restored:
</source>
        <translation>
Nicht wiederhergestellte Module:
</translation>
    </message>
</context>
<context>
    <name>ResultLayout</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ServeAddress</name>
    <message>
        <source>an IPv6 address goes in brackets before the port: [::1]:8080</source>
        <translation>eine IPv6-Adresse steht in eckigen Klammern vor dem Port: [::1]:8080</translation>
    </message>
    <message>
        <source>the port must be a number from 0 to 65535, not &quot;%1&quot;</source>
        <translation>der Port muss eine Zahl von 0 bis 65535 sein, nicht &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no IPv4 or IPv6 address of this machine</source>
        <translation>&quot;%1&quot; ist keine IPv4- oder IPv6-Adresse dieses Rechners</translation>
    </message>
</context>
<context>
    <name>SettingsSet</name>
    <message>
        <source>Permanent</source>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>SettingsTables</name>
    <message>
        <source>reported %1, out of range</source>
        <translation>%1 gemeldet, außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Unit %1.%2</source>
        <translation>Einheit %1.%2</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, Version %2</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>SheetCommand</name>
    <message>
        <source>The sheet %1 would replace the backup it is made from.</source>
        <translation>Die Übersicht %1 würde die Sicherung ersetzen, aus der sie erstellt wird.</translation>
    </message>
    <message>
        <source>the virtual controller</source>
        <translation>die virtuelle Zentrale</translation>
    </message>
    <message>
        <source>the system on port %1</source>
        <translation>das System an Port %1</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In der Datei</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Zweite</translation>
    </message>
    <message>
        <source>Cannot write the sheet: %1</source>
        <translation>Die Übersicht kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1: the comparison sheet, 1 difference
</source>
        <translation>%1: die Vergleichsübersicht, 1 Unterschied
</translation>
    </message>
    <message>
        <source>%1: the comparison sheet, %2 differences
</source>
        <translation>%1: die Vergleichsübersicht, %2 Unterschiede
</translation>
    </message>
    <message>
        <source>%1: the system sheet, 1 record
</source>
        <translation>%1: die Systemübersicht, 1 Zeile
</translation>
    </message>
    <message>
        <source>%1: the system sheet, %2 records
</source>
        <translation>%1: die Systemübersicht, %2 Zeilen
</translation>
    </message>
</context>
<context>
    <name>SheetCommands</name>
    <message>
        <source>the system</source>
        <translation>das System</translation>
    </message>
    <message>
        <source>the system on port %1</source>
        <translation>das System an Port %1</translation>
    </message>
    <message>
        <source>The last backup: %1, made %2</source>
        <translation>Die letzte Sicherung: %1, erstellt %2</translation>
    </message>
    <message>
        <source>The last comparison: %1 and %2</source>
        <translation>Der letzte Vergleich: %1 und %2</translation>
    </message>
    <message>
        <source>A backup file...</source>
        <translation>Eine Sicherungsdatei...</translation>
    </message>
    <message>
        <source>A fresh reading of the system</source>
        <translation>Das System neu lesen</translation>
    </message>
    <message>
        <source>Print System Sheet</source>
        <translation>Systemübersicht drucken</translation>
    </message>
    <message>
        <source>The sheet could not be printed: the printer did not take the pages.</source>
        <translation>Die Übersicht konnte nicht gedruckt werden: der Drucker hat die Seiten nicht angenommen.</translation>
    </message>
    <message>
        <source>Export System Sheet</source>
        <translation>Systemübersicht exportieren</translation>
    </message>
    <message>
        <source>PDF for print (*.pdf);;Web page (*.html *.htm);;Spreadsheet (*.csv)</source>
        <translation>PDF zum Drucken (*.pdf);;Webseite (*.html *.htm);;Tabellenkalkulation (*.csv)</translation>
    </message>
    <message>
        <source>The sheet was not saved: %1 ends in neither .pdf, .html nor .csv.</source>
        <translation>Die Übersicht wurde nicht gespeichert: %1 endet weder auf .pdf noch auf .html oder .csv.</translation>
    </message>
    <message>
        <source>The sheet could not be saved:
%1</source>
        <translation>Die Übersicht konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>The sheet is saved in %1.</source>
        <translation>Die Übersicht ist in %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>%1: a sheet is written as .pdf, .html or .csv</source>
        <translation>%1: eine Übersicht wird als .pdf, .html oder .csv geschrieben</translation>
    </message>
    <message>
        <source>%1: the pages could not be laid out</source>
        <translation>%1: die Seiten konnten nicht gesetzt werden</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>not a regular file; a sheet replaces only a file</source>
        <translation>keine gewöhnliche Datei; eine Übersicht ersetzt nur eine Datei</translation>
    </message>
</context>
<context>
    <name>SheetPdf</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>SheetSourceDialog</name>
    <message>
        <source>Which settings should the sheet show?</source>
        <translation>Welche Einstellungen soll die Übersicht zeigen?</translation>
    </message>
</context>
<context>
    <name>SheetTexts</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>nicht bekannt</translation>
    </message>
    <message>
        <source>Default timing</source>
        <translation>Standardzeit</translation>
    </message>
    <message>
        <source>Device %1 timing</source>
        <translation>Gerät %1 Zeit</translation>
    </message>
    <message>
        <source>Device %1 power</source>
        <translation>Gerät %1 Leistung</translation>
    </message>
</context>
<context>
    <name>ShowInBrowserDialog</name>
    <message>
        <source>KorvelConfig - Show in Browser</source>
        <translation>KorvelConfig - Im Browser anzeigen</translation>
    </message>
    <message>
        <source>Who may open the page</source>
        <translation>Wer die Seite öffnen darf</translation>
    </message>
    <message>
        <source>This computer only</source>
        <translation>Nur dieser Rechner</translation>
    </message>
    <message>
        <source>The local network (with a key)</source>
        <translation>Das lokale Netzwerk (mit Schlüssel)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>The network port the page listens on</source>
        <translation>Der Netzwerkport, auf dem die Seite lauscht</translation>
    </message>
    <message>
        <source>Start Serving</source>
        <translation>Anzeige starten</translation>
    </message>
    <message>
        <source>Stop Serving</source>
        <translation>Anzeige beenden</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>The watch cannot be shown in a browser.</source>
        <translation>Die Überwachung kann nicht im Browser angezeigt werden.</translation>
    </message>
    <message>
        <source>Not serving.</source>
        <translation>Wird nicht angezeigt.</translation>
    </message>
    <message>
        <source>Serving, but this computer has no network address to open it at.</source>
        <translation>Wird angezeigt, aber dieser Rechner hat keine Netzwerkadresse, unter der die Seite zu öffnen ist.</translation>
    </message>
    <message>
        <source>Open the page at:</source>
        <translation>Die Seite öffnen unter:</translation>
    </message>
    <message>
        <source>Phones and tablets on the same network as this computer open the page with the address above or the code. The key in the address keeps out everyone who was not given it. The page only shows the watch: nothing on it can change the system.</source>
        <translation>Telefone und Tablets im selben Netzwerk wie dieser Rechner öffnen die Seite mit der Adresse oben oder dem Code. Der Schlüssel in der Adresse hält alle fern, denen er nicht gegeben wurde. Die Seite zeigt nur die Überwachung: nichts darauf kann das System ändern.</translation>
    </message>
    <message>
        <source>Only a browser on this computer can open the page. It only shows the watch: nothing on it can change the system.</source>
        <translation>Nur ein Browser auf diesem Rechner kann die Seite öffnen. Sie zeigt nur die Überwachung: nichts darauf kann das System ändern.</translation>
    </message>
</context>
<context>
    <name>SnapshotComparison</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>The system matches the backup of %1</source>
        <translation>Das System stimmt mit der Sicherung vom %1 überein</translation>
    </message>
    <message>
        <source>The backup of %1 matches the backup of %2</source>
        <translation>Die Sicherung vom %1 stimmt mit der Sicherung vom %2 überein</translation>
    </message>
    <message>
        <source>Not known: the status scan got no answer from these places, even when asked again.</source>
        <translation>Nicht bekannt: Die Statusabfrage bekam von diesen Plätzen keine Antwort, auch nicht auf erneute Frage.</translation>
    </message>
</context>
<context>
    <name>StatusCommand</name>
    <message>
        <source>The status was read with gaps: %1</source>
        <translation>Der Status wurde mit Lücken gelesen: %1</translation>
    </message>
</context>
<context>
    <name>StatusDialog</name>
    <message>
        <source>KorvelConfig - Korvel Status</source>
        <translation>KorvelConfig - Korvel-Status</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Systemversion</translation>
    </message>
</context>
<context>
    <name>StatusReport</name>
    <message>
        <source>System Status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Systemversion</translation>
    </message>
    <message>
        <source>Controller</source>
        <translatorcomment>NOTES: &quot;Zentrale&quot; für den Controller (ZB-E, ZB-K, ZB-N, WZLA).</translatorcomment>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>DIP Switches</source>
        <translation>DIP-Schalter</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Second unit</source>
        <translation>Zweite Einheit</translation>
    </message>
    <message>
        <source>No modules found.
</source>
        <translation>Keine Module gefunden.
</translation>
    </message>
</context>
<context>
    <name>StatusScan</name>
    <message>
        <source>The controller did not tell its protocol version, so the status was not read. Press Status again.</source>
        <translation>Die Zentrale hat ihre Protokollversion nicht gemeldet, daher wurde der Status nicht gelesen. Bitte noch einmal Status drücken.</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ruhe</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Hold</source>
        <translatorcomment>NOTES: &quot;Halt&quot; für den Hold-Zustand der Zentrale (System angehalten, kein Nothalt).</translatorcomment>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Not Found</source>
        <translatorcomment>NOTES: &quot;Fehlt&quot;: die Statusfelder sind schmal (so breit wie &quot;Not Found&quot;).</translatorcomment>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation>n. v.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Fault+Hold</source>
        <translation>Störung+Halt</translation>
    </message>
</context>
<context>
    <name>StderrMessageBoxes</name>
    <message>
        <source>y</source>
        <translation>j</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source> [y/N] </source>
        <translation> [j/N] </translation>
    </message>
</context>
<context>
    <name>SystemRecords</name>
    <message>
        <source>Controller</source>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systemversion</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Vorhanden</translation>
    </message>
    <message>
        <source>not known whether a module is there</source>
        <translation>nicht bekannt, ob ein Modul vorhanden ist</translation>
    </message>
</context>
<context>
    <name>SystemSheet</name>
    <message>
        <source>type %1</source>
        <translation>Typ %1</translation>
    </message>
    <message>
        <source>Track module %1.%2</source>
        <translation>Gleismodul %1.%2</translation>
    </message>
    <message>
        <source>Track module %1</source>
        <translation>Gleismodul %1</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>not known whether a module is there</source>
        <translation>nicht bekannt, ob ein Modul vorhanden ist</translation>
    </message>
    <message>
        <source>none to read</source>
        <translation>nichts zu lesen</translation>
    </message>
    <message>
        <source>all %1 read</source>
        <translation>alle %1 gelesen</translation>
    </message>
    <message>
        <source>%1 of %2 read</source>
        <translation>%1 von %2 gelesen</translation>
    </message>
    <message>
        <source>found</source>
        <translation>gefunden</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>What is not known</source>
        <translation>Was nicht bekannt ist</translation>
    </message>
    <message>
        <source>whether a module is there: the status scan got no answer</source>
        <translation>ob ein Modul vorhanden ist: die Statusabfrage bekam keine Antwort</translation>
    </message>
    <message>
        <source>reported %1, outside %2</source>
        <translation>%1 gemeldet, außerhalb %2</translation>
    </message>
    <message>
        <source>the value did not arrive</source>
        <translation>der Wert ist nicht angekommen</translation>
    </message>
    <message>
        <source>System sheet</source>
        <translation>Systemübersicht</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelesen</translation>
    </message>
    <message>
        <source>Read by</source>
        <translation>Gelesen von</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systemversion</translation>
    </message>
    <message>
        <source>Status view</source>
        <translation>Statusansicht</translation>
    </message>
    <message>
        <source>classic: it tells a KX60 from a KX-R by nothing and shows no second units</source>
        <translation>klassisch: sie unterscheidet einen KX60 nicht von einem KX-R und zeigt keine zweiten Einheiten</translation>
    </message>
    <message>
        <source>extended</source>
        <translation>erweitert</translation>
    </message>
    <message>
        <source>Modules found</source>
        <translation>Gefundene Module</translation>
    </message>
    <message>
        <source>Places not known</source>
        <translation>Unbekannte Plätze</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>Values not known</source>
        <translation>Unbekannte Werte</translation>
    </message>
    <message>
        <source>%1 marks a setting whose active and permanent values differ. GX20 timings are in sixtieths of a second, shown in milliseconds; a device timing of 0 follows the unit&apos;s default timing. &quot;%2&quot; marks what the reading could not get: it is never a value.</source>
        <translation>%1 steht bei einer Einstellung, deren aktiver und dauerhafter Wert sich unterscheiden. GX20-Zeiten sind in Sechzigstelsekunden, in Millisekunden gezeigt; eine Gerätezeit von 0 folgt der Standardzeit der Einheit. &quot;%2&quot; steht bei dem, was das Lesen nicht bekam: es ist nie ein Wert.</translation>
    </message>
    <message>
        <source>Made %1 by %2</source>
        <translation>Erstellt %1 von %2</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Track modules</source>
        <translation>Gleismodule</translation>
    </message>
    <message>
        <source>Read through the classic status view: a KX60 may show as a KX-R, and such a module is read for what both types report.</source>
        <translation>Über die klassische Statusansicht gelesen: ein KX60 kann als KX-R erscheinen, und ein solches Modul wird auf das gelesen, was beide Typen melden.</translation>
    </message>
    <message>
        <source>No track module with settings to read.</source>
        <translation>Kein Gleismodul mit Einstellungen zum Lesen.</translation>
    </message>
    <message>
        <source>GX20 %1, version %2</source>
        <translation>GX20 %1, Version %2</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Nicht bekannt</translation>
    </message>
    <message>
        <source>Nothing: every module answered and every value asked for was read.</source>
        <translation>Nichts: jedes Modul hat geantwortet und jeder erfragte Wert wurde gelesen.</translation>
    </message>
</context>
<context>
    <name>SystemWatchDialog</name>
    <message>
        <source>KorvelConfig - System Watch</source>
        <translation>KorvelConfig - Systemüberwachung</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Interval</source>
        <translatorcomment>NOTES: &quot;Abfrage&quot; für einen Statusscan; &quot;Überwachung&quot; für watch.</translatorcomment>
        <translation>Intervall</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Seconds from one status scan to the next</source>
        <translation>Sekunden von einer Statusabfrage zur nächsten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save the events shown as CSV, or as JSON lines (.jsonl)</source>
        <translation>Die angezeigten Ereignisse als CSV oder als JSON-Zeilen (.jsonl) speichern</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the selected events, or all shown, to the clipboard</source>
        <translation>Die gewählten Ereignisse oder alle angezeigten in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Seit</translation>
    </message>
    <message>
        <source>All modules</source>
        <translation>Alle Module</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Exchanges</source>
        <translation>Austausche</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Bad checksum</source>
        <translation>Falsche Prüfsumme</translation>
    </message>
    <message>
        <source>Noise before reply</source>
        <translation>Störsignal vor Antwort</translation>
    </message>
    <message>
        <source>Noise bytes</source>
        <translation>Störbytes</translation>
    </message>
    <message>
        <source>Reply median ms</source>
        <translation>Antwort Median ms</translation>
    </message>
    <message>
        <source>Reply worst ms</source>
        <translation>Antwort schlechteste ms</translation>
    </message>
    <message>
        <source>Events of</source>
        <translation>Ereignisse von</translation>
    </message>
    <message>
        <source>Stopped after %1 scans</source>
        <translation>Beendet nach %1 Abfragen</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Waiting for the line</source>
        <translation>Warten auf die Leitung</translation>
    </message>
    <message>
        <source>Watching: %1 scans, one every %2 s</source>
        <translation>Überwachung: %1 Abfragen, eine alle %2 s</translation>
    </message>
    <message>
        <source>; the controller does not answer</source>
        <translation>; die Zentrale antwortet nicht</translation>
    </message>
    <message>
        <source>Since the start</source>
        <translation>Seit dem Start</translation>
    </message>
    <message>
        <source>Save Watch Events</source>
        <translation>Überwachungsereignisse speichern</translation>
    </message>
    <message>
        <source>The watch events could not be saved.</source>
        <translation>Die Überwachungsereignisse konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Time	Module	Event	Was	Now</source>
        <translation>Zeit	Modul	Ereignis	Vorher	Jetzt</translation>
    </message>
    <message>
        <source>Last 10 min</source>
        <translation>Letzte 10 Min.</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Letzte Stunde</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Only modules with events</source>
        <translation>Nur Module mit Ereignissen</translation>
    </message>
    <message>
        <source>Show only the lanes of modules that changed in the time shown</source>
        <translatorcomment>NOTES: &quot;Zeitleiste&quot; für timeline und &quot;Zeilen&quot; für die lanes (eine Zeile je Modul); &quot;Protokoll&quot; für das Log der Überwachung.</translatorcomment>
        <translation>Nur die Zeilen der Module zeigen, die sich in der gezeigten Zeit geändert haben</translation>
    </message>
    <message>
        <source>Save Picture...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>Save the timeline as shown: PNG, or SVG when the name ends in .svg</source>
        <translation>Die Zeitleiste wie gezeigt speichern: PNG, oder SVG, wenn der Name auf .svg endet</translation>
    </message>
    <message>
        <source>Save Timeline Picture</source>
        <translation>Zeitleiste als Bild speichern</translation>
    </message>
    <message>
        <source>No port</source>
        <translation>Kein Port</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>The timeline picture could not be saved.</source>
        <translation>Das Bild der Zeitleiste konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Show in Browser...</source>
        <translation>Im Browser anzeigen...</translation>
    </message>
    <message>
        <source>Serve the watch as a read-only page to a browser or a phone</source>
        <translation>Die Überwachung als schreibgeschützte Seite in einem Browser oder auf einem Telefon anzeigen</translation>
    </message>
</context>
<context>
    <name>TerminalBackupOutput</name>
    <message>
        <source>
Before the first write, the values replaced are saved in %1
</source>
        <translation>
Vor dem ersten Schreiben werden die ersetzten Werte in %1 gespeichert
</translation>
    </message>
</context>
<context>
    <name>TimelineCommand</name>
    <message>
        <source>Cannot draw %1: %2</source>
        <translation>%1 kann nicht gezeichnet werden: %2</translation>
    </message>
    <message>
        <source>%1 runs from %2 to %3; the span asked for leaves nothing to draw.</source>
        <translation>%1 reicht von %2 bis %3; im verlangten Zeitraum gibt es nichts zu zeichnen.</translation>
    </message>
    <message>
        <source>Cannot draw the timeline: %1</source>
        <translation>Die Zeitleiste kann nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>%1: %2 lanes, %3 events from %4 to %5
</source>
        <translation>%1: %2 Zeilen, %3 Ereignisse von %4 bis %5
</translation>
    </message>
    <message>
        <source>%1: line %2 was cut short by a write that did not finish; it is left out.</source>
        <translation>%1: Zeile %2 wurde von einem nicht beendeten Schreibvorgang abgeschnitten; sie wird ausgelassen.</translation>
    </message>
</context>
<context>
    <name>TimelinePainter</name>
    <message>
        <source>not scanned yet</source>
        <translation>noch nicht abgefragt</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>von %1 bis %2</translation>
    </message>
    <message>
        <source>%1 scans</source>
        <translation>%1 Abfragen</translation>
    </message>
    <message>
        <source>scans not recorded</source>
        <translation>Abfragen nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4 events</source>
        <translation>%1, %2, %3, %4 Ereignisse</translation>
    </message>
    <message>
        <source>Not watched</source>
        <translation>Nicht überwacht</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 T %2 h</translation>
    </message>
    <message>
        <source>from %1 to %2 (not watched for %3)</source>
        <translation>von %1 bis %2 (%3 nicht überwacht)</translation>
    </message>
    <message>
        <source>at least %1 scans</source>
        <translation>mindestens %1 Abfragen</translation>
    </message>
</context>
<context>
    <name>TimelineView</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: %2
from %3 to %4</source>
        <translation>%1: %2
von %3 bis %4</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>TrackPanels</name>
    <message>
        <source>Check MS mode</source>
        <translation>MS prüfen</translation>
    </message>
    <message>
        <source>Get MS mode</source>
        <translation>MS lesen</translation>
    </message>
</context>
<context>
    <name>TrackProtocol</name>
    <message>
        <source>Fast</source>
        <translatorcomment>NOTES: Flink/Mittel/Träge wie bei Sicherungen: der OCD-Modus sagt, wie schnell ein Überstrom abschaltet.</translatorcomment>
        <translation>Flink</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Träge</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-Pegel</translation>
    </message>
    <message>
        <source>Alarm off-delay</source>
        <translation>Alarm-Ausschaltverzögerung</translation>
    </message>
    <message>
        <source>Alarm on-delay</source>
        <translation>Alarm-Einschaltverzögerung</translation>
    </message>
    <message>
        <source>Switch off-delay bank 0</source>
        <translation>Ausschaltverzögerung Bank 0</translation>
    </message>
    <message>
        <source>Switch off-delay bank 1</source>
        <translation>Ausschaltverzögerung Bank 1</translation>
    </message>
    <message>
        <source>Switch on-delay bank 0</source>
        <translation>Einschaltverzögerung Bank 0</translation>
    </message>
    <message>
        <source>Switch on-delay bank 1</source>
        <translation>Einschaltverzögerung Bank 1</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-Verschiebung</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-Multiplikator</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-Modus</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-Modus</translation>
    </message>
    <message>
        <source>Power control</source>
        <translation>Leistungsregelung</translation>
    </message>
    <message>
        <source>Loop current A</source>
        <translation>Schleifenstrom A</translation>
    </message>
    <message>
        <source>Loop current B</source>
        <translation>Schleifenstrom B</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
</context>
<context>
    <name>TrackTab</name>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translatorcomment>NOTES: &quot;Dauerhaft&quot; für die gespeicherten Einstellungen eines Moduls (im Gegensatz zu den aktiven, die gerade gelten); &quot;Permanent&quot; wäre auch verständlich, klingt aber nach Englisch.</translatorcomment>
        <translation>Dauerhaft</translation>
    </message>
    <message>
        <source>Read and write the stored settings instead of the active ones</source>
        <translation>Die gespeicherten statt der aktiven Einstellungen lesen und schreiben</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Module type</source>
        <translation>Modultyp</translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translatorcomment>NOTES: setzen/lesen für Set/Get, wie in den Konfigurationsprogrammen der Zentralen üblich; %1 ist der Name des Parameters.</translatorcomment>
        <translation>%1 setzen</translation>
    </message>
    <message>
        <source>Get %1</source>
        <translation>%1 lesen</translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-Pegel</translation>
    </message>
    <message>
        <source>HFI-level</source>
        <translatorcomment>NOTES: Die Knöpfe haben eine feste Breite; der Rahmentitel nennt den Parameter schon, auf dem Knopf genügt ein Kurzname (HFI, DC, PWM).</translatorcomment>
        <translation>HFI</translation>
    </message>
    <message>
        <source>Alarm delay</source>
        <translation>Alarmverzögerung</translation>
    </message>
    <message>
        <source>Alarm-delay</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Off-delay</source>
        <translation>Aus-Verz.</translation>
    </message>
    <message>
        <source>On-delay</source>
        <translation>Ein-Verz.</translation>
    </message>
    <message>
        <source>Switch delay</source>
        <translation>Schaltverzögerung</translation>
    </message>
    <message>
        <source>Set Switch-delay</source>
        <translation>Verz. setzen</translation>
    </message>
    <message>
        <source>Get Switch-delay</source>
        <translation>Verz. lesen</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-Verschiebung</translation>
    </message>
    <message>
        <source>DC-Shift</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-Multiplikator</translation>
    </message>
    <message>
        <source>PWM-Mult.</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-Modus</translation>
    </message>
    <message>
        <source>OCD-mode</source>
        <translation>OCD</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-Modus</translation>
    </message>
    <message>
        <source>Set MS-mode</source>
        <translation>MS setzen</translation>
    </message>
    <message>
        <source>Get MS-mode</source>
        <translation>MS lesen</translation>
    </message>
    <message>
        <source>Power control</source>
        <translation>Leistungsregelung</translation>
    </message>
    <message>
        <source>Power CTL</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>Loop current</source>
        <translation>Schleifenstrom</translation>
    </message>
    <message>
        <source>Loop Current</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Loop A</source>
        <translation>Schleife A</translation>
    </message>
    <message>
        <source>Loop B</source>
        <translation>Schleife B</translation>
    </message>
    <message>
        <source>Switch delay kind</source>
        <translation>Art der Schaltverzögerung</translation>
    </message>
    <message>
        <source>Switch delay bank</source>
        <translation>Bank der Schaltverzögerung</translation>
    </message>
    <message>
        <source>Bank %1</source>
        <translation>Bank %1</translation>
    </message>
    <message>
        <source>The classic status view cannot tell a KX-R from a KX60, so only what both take is offered.</source>
        <translation>Die klassische Statusansicht kann einen KX-R nicht von einem KX60 unterscheiden, daher wird nur angeboten, was beide annehmen.</translation>
    </message>
</context>
<context>
    <name>UndoFile</name>
    <message>
        <source>The values replaced are saved in %1
To undo this restore: %2
</source>
        <translation>Die ersetzten Werte sind in %1 gespeichert
Diese Wiederherstellung rückgängig machen: %2
</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>UndoHistoryDialog</name>
    <message>
        <source>Undo an Earlier Restore</source>
        <translation>Frühere Wiederherstellung rückgängig machen</translation>
    </message>
    <message>
        <source>Before it writes, every restore keeps the values it replaces. Choose the restore to undo: its values are restored as from any backup, with the plan shown first.</source>
        <translation>Bevor sie schreibt, bewahrt jede Wiederherstellung die Werte auf, die sie ersetzt. Wählen Sie die Wiederherstellung, die rückgängig gemacht werden soll: Ihre Werte werden wie aus jeder Sicherung wiederhergestellt, zuerst mit dem Plan.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Werte</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Restores that can be undone</source>
        <translation>Wiederherstellungen, die rückgängig gemacht werden können</translation>
    </message>
    <message>
        <source>&amp;Undo...</source>
        <translation>&amp;Rückgängig machen...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>nicht lesbar: %1</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
</context>
<context>
    <name>ValueAccess</name>
    <message>
        <source>of an unknown type</source>
        <translation>unbekannten Typs</translation>
    </message>
    <message>
        <source>The status scan found no GX20 unit %1.</source>
        <translation>Die Statusabfrage fand keine GX20-Einheit %1.</translation>
    </message>
    <message>
        <source>The status scan found no track module %1</source>
        <translation>Die Statusabfrage fand kein Gleismodul %1</translation>
    </message>
    <message>
        <source>: the classic view cannot see second units.</source>
        <translation>: die klassische Ansicht sieht keine zweiten Einheiten.</translation>
    </message>
    <message>
        <source>The settings of %1 cannot be read; only a KX-R or KX60 answers.</source>
        <translation>Die Einstellungen von %1 können nicht gelesen werden; nur ein KX-R oder KX60 antwortet.</translation>
    </message>
    <message>
        <source>%1 cannot report %2.</source>
        <translation>%1 kann %2 nicht melden.</translation>
    </message>
    <message>
        <source>%1 cannot take %2.</source>
        <translation>%1 kann %2 nicht annehmen.</translation>
    </message>
    <message>
        <source>%1 is not sent %2: %3. --force sends it all the same.</source>
        <translation>%2 wird nicht an %1 gesendet: %3. --force sendet es trotzdem.</translation>
    </message>
</context>
<context>
    <name>ValueCommand</name>
    <message>
        <source>No answer from module </source>
        <translation>Keine Antwort von Modul </translation>
    </message>
    <message>
        <source>No such module: %1. Track modules are kx0..kx15 (kx3.1 or kx19 for the second unit of a KX60), GX20 units gx0..gx7.</source>
        <translation>Kein Modul %1. Gleismodule sind kx0..kx15 (kx3.1 oder kx19 für die zweite Einheit eines KX60), GX20-Einheiten gx0..gx7.</translation>
    </message>
    <message>
        <source>%1 has no setting %2. Settings: %3.</source>
        <translation>%1 hat keine Einstellung %2. Einstellungen: %3.</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;.</source>
        <translation>%1 erwartet %2, nicht &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>%1 reads back %2 for %3, not %4: the value was not confirmed.</source>
        <translation>%1 liest %2 für %3 zurück, nicht %4: der Wert wurde nicht bestätigt.</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
    <message>
        <source>sent, cannot be read back</source>
        <translation>gesendet, kann nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>reads back %1</source>
        <translation>liest %1 zurück</translation>
    </message>
    <message>
        <source>sent, no answer to the read-back</source>
        <translation>gesendet, keine Antwort beim Zurücklesen</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>WatchColours</name>
    <message>
        <source>Active / OK</source>
        <translation>Aktiv / OK</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ruhe</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Störung</translation>
    </message>
    <message>
        <source>Not Found</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Keine Antwort</translation>
    </message>
</context>
<context>
    <name>WatchCommand</name>
    <message>
        <source>Cannot write the log %1: %2</source>
        <translation>Das Protokoll %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>for %1 s</source>
        <translation>für %1 s</translation>
    </message>
    <message>
        <source>until Ctrl+C</source>
        <translation>bis Strg+C</translation>
    </message>
    <message>
        <source>port </source>
        <translation>Port </translation>
    </message>
    <message>
        <source>Watching %1 with a status scan every %2 s, %3.
</source>
        <translation>Überwache %1 mit einer Statusabfrage alle %2 s, %3.
</translation>
    </message>
    <message>
        <source>Cannot show the watch in a browser: %1</source>
        <translation>Kann die Überwachung nicht im Browser anzeigen: %1</translation>
    </message>
    <message>
        <source>Showing the watch read-only at %1
</source>
        <translation>Die Überwachung ist schreibgeschützt zu sehen unter %1
</translation>
    </message>
</context>
<context>
    <name>WatchEvent</name>
    <message>
        <source>found</source>
        <translation>gefunden</translation>
    </message>
    <message>
        <source>appeared</source>
        <translation>aufgetaucht</translation>
    </message>
    <message>
        <source>disappeared</source>
        <translation>verschwunden</translation>
    </message>
    <message>
        <source>status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>system status</source>
        <translation>Systemstatus</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>stumm</translation>
    </message>
    <message>
        <source>answering</source>
        <translation>antwortet wieder</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>nicht bekannt</translation>
    </message>
</context>
<context>
    <name>WatchLog</name>
    <message>
        <source>&quot;time&quot; is no date and time</source>
        <translation>&quot;time&quot; ist kein Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>&quot;module&quot; names no module the watch follows</source>
        <translation>&quot;module&quot; nennt kein Modul, das die Überwachung verfolgt</translation>
    </message>
    <message>
        <source>&quot;event&quot; is no kind of watch event</source>
        <translation>&quot;event&quot; ist keine Art von Überwachungsereignis</translation>
    </message>
    <message>
        <source>&quot;was&quot; and &quot;now&quot; must be texts</source>
        <translation>&quot;was&quot; und &quot;now&quot; müssen Texte sein</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>larger than a watch log can be (%1 MiB at most)</source>
        <translation>größer, als ein Überwachungsprotokoll sein darf (höchstens %1 MiB)</translation>
    </message>
    <message>
        <source>the log goes on beyond %1 MiB</source>
        <translation>das Protokoll geht über %1 MiB hinaus</translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation>länger als %1 Bytes</translation>
    </message>
    <message>
        <source>not a watch event in JSON (korvelctl watch --json --log and the window&apos;s .jsonl save write those)</source>
        <translation>kein Überwachungsereignis in JSON (korvelctl watch --json --log und das Speichern als .jsonl im Fenster schreiben solche)</translation>
    </message>
    <message>
        <source>a summary without its start, end and scans</source>
        <translation>eine Zusammenfassung ohne Beginn, Ende und Abfragen</translation>
    </message>
    <message>
        <source>earlier than the line before it</source>
        <translation>früher als die Zeile davor</translation>
    </message>
    <message>
        <source>more than %1 events</source>
        <translation>mehr als %1 Ereignisse</translation>
    </message>
    <message>
        <source>no watch events in it</source>
        <translation>es enthält keine Überwachungsereignisse</translation>
    </message>
</context>
<context>
    <name>WatchPage</name>
    <message>
        <source>Watching %1: a status scan every %2 s, the last at %3.</source>
        <translation>Überwacht %1: alle %2 s ein Statusscan, der letzte um %3.</translation>
    </message>
    <message>
        <source>Watching %1: waiting for the first scan.</source>
        <translation>Überwacht %1: wartet auf den ersten Scan.</translation>
    </message>
    <message>
        <source>The watch is stopped. What it saw last is shown.</source>
        <translation>Die Überwachung ist beendet. Was sie zuletzt sah, steht unten.</translation>
    </message>
    <message>
        <source>The controller does not answer (since %1).</source>
        <translation>Die Zentrale antwortet nicht (seit %1).</translation>
    </message>
    <message>
        <source>No contact with the watch since %1: the page shows what it saw until then.</source>
        <translation>Keine Verbindung zur Überwachung seit %1: die Seite zeigt, was sie bis dahin sah.</translation>
    </message>
    <message>
        <source>not scanned yet</source>
        <translation>noch nicht gescannt</translation>
    </message>
    <message>
        <source>No events yet.</source>
        <translation>Noch keine Ereignisse.</translation>
    </message>
    <message>
        <source>Since the start</source>
        <translation>Seit dem Start</translation>
    </message>
    <message>
        <source>This hour</source>
        <translation>Diese Stunde</translation>
    </message>
    <message>
        <source>The modules&apos; states over the last hour</source>
        <translation>Der Zustand der Module in der letzten Stunde</translation>
    </message>
    <message>
        <source>This page needs its access key: open the whole address KorvelConfig shows, key included.</source>
        <translation>Diese Seite braucht ihren Zugangsschlüssel: die ganze Adresse öffnen, die KorvelConfig zeigt, mit dem Schlüssel.</translation>
    </message>
    <message>
        <source>This page answers only to this computer&apos;s own names (localhost, 127.0.0.1).</source>
        <translation>Diese Seite antwortet nur auf die eigenen Namen dieses Rechners (localhost, 127.0.0.1).</translation>
    </message>
    <message>
        <source>There is no such page.</source>
        <translation>Diese Seite gibt es nicht.</translation>
    </message>
    <message>
        <source>This page is read-only: it answers GET and HEAD only.</source>
        <translation>Diese Seite ist schreibgeschützt: sie beantwortet nur GET und HEAD.</translation>
    </message>
    <message>
        <source>This page does not understand what the address asks for.</source>
        <translation>Diese Seite versteht nicht, was die Adresse verlangt.</translation>
    </message>
    <message>
        <source>The request&apos;s headers are too long.</source>
        <translation>Die Kopfzeilen der Anfrage sind zu lang.</translation>
    </message>
    <message>
        <source>The picture is being drawn; ask again in a moment.</source>
        <translation>Das Bild wird gezeichnet; gleich noch einmal fragen.</translation>
    </message>
    <message>
        <source>System Watch - KorvelConfig</source>
        <translation>Systemüberwachung - KorvelConfig</translation>
    </message>
    <message>
        <source>System Watch</source>
        <translation>Systemüberwachung</translation>
    </message>
    <message>
        <source>Asking the watch...</source>
        <translation>Die Überwachung wird gefragt...</translation>
    </message>
    <message>
        <source>Read only: nothing on this page can change the system.</source>
        <translation>Schreibgeschützt: nichts auf dieser Seite kann das System ändern.</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Seit</translation>
    </message>
    <message>
        <source>Latest events</source>
        <translation>Letzte Ereignisse</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Ereignis</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Line health</source>
        <translation>Zustand der Leitung</translation>
    </message>
    <message>
        <source>Exchanges</source>
        <translation>Austausche</translation>
    </message>
    <message>
        <source>Lost replies</source>
        <translation>Verlorene Antworten</translation>
    </message>
    <message>
        <source>Bad checksums</source>
        <translation>Falsche Prüfsummen</translation>
    </message>
    <message>
        <source>Reply median ms</source>
        <translation>Antwort Median ms</translation>
    </message>
    <message>
        <source>Reply worst ms</source>
        <translation>Antwort schlechteste ms</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>Die letzte Stunde</translation>
    </message>
    <message>
        <source>Timeline of the last hour</source>
        <translation>Zeitleiste der letzten Stunde</translation>
    </message>
</context>
</TS>
