<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>BackupCommands</name>
    <message>
        <source>Back Up System</source>
        <translatorcomment>NOTES: &quot;back-up&quot; (met streepje) en &quot;terugzetten&quot; voor restore, zoals in Nederlandse software gebruikelijk.</translatorcomment>
        <translation>Systeem back-uppen</translation>
    </message>
    <message>
        <source>Compare With Backup</source>
        <translation>Vergelijken met back-up</translation>
    </message>
    <message>
        <source>Compare Two Backups</source>
        <translation>Twee back-ups vergelijken</translation>
    </message>
    <message>
        <source>Restore From Backup</source>
        <translation>Terugzetten uit back-up</translation>
    </message>
    <message>
        <source>: First Backup</source>
        <translation>: eerste back-up</translation>
    </message>
    <message>
        <source>: Second Backup</source>
        <translation>: tweede back-up</translation>
    </message>
    <message>
        <source>Backup: %1, made %2 by %3</source>
        <translation>Back-up: %1, gemaakt %2 door %3</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... en nog %1</translation>
    </message>
    <message>
        <source>The backup is saved in %1.</source>
        <translation>De back-up is opgeslagen in %1.</translation>
    </message>
    <message>
        <source>%1 between %2.</source>
        <translation>%1 tussen %2.</translation>
    </message>
    <message>
        <source>Restore Report</source>
        <translation>Verslag van het terugzetten</translation>
    </message>
    <message>
        <source>1 difference</source>
        <translation>1 verschil</translation>
    </message>
    <message>
        <source>%1 differences</source>
        <translation>%1 verschillen</translation>
    </message>
    <message>
        <source>1 place not known</source>
        <translation>1 plaats niet bekend</translation>
    </message>
    <message>
        <source>%1 places not known</source>
        <translation>%1 plaatsen niet bekend</translation>
    </message>
    <message>
        <source>No difference where both are known, and %1, between %2.</source>
        <translation>Geen verschil waar beide bekend zijn, en %1, tussen %2.</translation>
    </message>
    <message>
        <source>%1 and %2 between %3.</source>
        <translation>%1 en %2 tussen %3.</translation>
    </message>
    <message>
        <source>No restore has been kept to undo.</source>
        <translation>Er is geen terugzetten bewaard om ongedaan te maken.</translation>
    </message>
    <message>
        <source>Every restore keeps the values it replaces in %1.</source>
        <translation>Elk terugzetten bewaart de waarden die het vervangt in %1.</translation>
    </message>
</context>
<context>
    <name>BackupService</name>
    <message>
        <source>Back Up System</source>
        <translation>Systeem back-uppen</translation>
    </message>
    <message>
        <source>Compare With Backup</source>
        <translation>Vergelijken met back-up</translation>
    </message>
    <message>
        <source>Compare Two Backups</source>
        <translation>Twee back-ups vergelijken</translation>
    </message>
    <message>
        <source>Restore From Backup</source>
        <translation>Terugzetten uit back-up</translation>
    </message>
    <message>
        <source>%1, made %2 by %3</source>
        <translation>%1, gemaakt %2 door %3</translation>
    </message>
    <message>
        <source>Write 1 value to the system?</source>
        <translation>1 waarde naar het systeem schrijven?</translation>
    </message>
    <message>
        <source>Write %1 values to the system?</source>
        <translation>%1 waarden naar het systeem schrijven?</translation>
    </message>
    <message>
        <source>%1 is not a regular file; a backup replaces only a file.</source>
        <translation>%1 is geen gewoon bestand; een back-up vervangt alleen een bestand.</translation>
    </message>
    <message>
        <source>%1 exists already and is left as it is.</source>
        <translation>%1 bestaat al en blijft zoals het is.</translation>
    </message>
    <message>
        <source>%1: cannot write a file in %2.</source>
        <translation>%1: kan geen bestand schrijven in %2.</translation>
    </message>
    <message>
        <source> Read them again?</source>
        <translation> Opnieuw lezen?</translation>
    </message>
    <message>
        <source>OK reads just those values again; Cancel goes on without them.</source>
        <translation>OK leest alleen die waarden opnieuw; Annuleren gaat zonder ze verder.</translation>
    </message>
    <message>
        <source>Reading the missing values again stopped: %1.</source>
        <translation>Het opnieuw lezen van de ontbrekende waarden is gestopt: %1.</translation>
    </message>
    <message>
        <source>The values read before are kept.</source>
        <translation>De eerder gelezen waarden blijven bewaard.</translation>
    </message>
    <message>
        <source>The backup could not be written to standard output.</source>
        <translation>De back-up kon niet naar de standaarduitvoer worden geschreven.</translation>
    </message>
    <message>
        <source>The backup could not be saved:
%1</source>
        <translation>De back-up kon niet worden opgeslagen:
%1</translation>
    </message>
    <message>
        <source>The file it replaced held %1 %2 that this backup lacks.</source>
        <translation>Het vervangen bestand bevatte %1 %2 die deze back-up mist.</translation>
    </message>
    <message>
        <source>value</source>
        <translation>waarde</translation>
    </message>
    <message>
        <source>values</source>
        <translation>waarden</translation>
    </message>
    <message>
        <source>The backup was cancelled. No file was written.</source>
        <translation>De back-up is geannuleerd. Er is geen bestand geschreven.</translation>
    </message>
    <message>
        <source>The backup stopped: %1. No file was written.</source>
        <translation>De back-up is gestopt: %1. Er is geen bestand geschreven.</translation>
    </message>
    <message>
        <source>Save the backup in another file?</source>
        <translation>De back-up in een ander bestand opslaan?</translation>
    </message>
    <message>
        <source>Cancel drops the values read.</source>
        <translation>Annuleren laat de gelezen waarden vallen.</translation>
    </message>
    <message>
        <source>This file cannot be used as a backup:
%1</source>
        <translation>Dit bestand kan niet als back-up worden gebruikt:
%1</translation>
    </message>
    <message>
        <source>The comparison was cancelled.</source>
        <translation>De vergelijking is geannuleerd.</translation>
    </message>
    <message>
        <source>The comparison stopped: %1.</source>
        <translation>De vergelijking is gestopt: %1.</translation>
    </message>
    <message>
        <source>The system was read with gaps</source>
        <translation>Het systeem is met hiaten gelezen</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In bestand</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>the backup in %1 and the system now</source>
        <translation>de back-up in %1 en het systeem nu</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Eerste</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Tweede</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>The restore was cancelled. Nothing was written.</source>
        <translation>Het terugzetten is geannuleerd. Er is niets geschreven.</translation>
    </message>
    <message>
        <source>The restore stopped before writing anything: %1.</source>
        <translation>Het terugzetten is gestopt voordat er iets is geschreven: %1.</translation>
    </message>
    <message>
        <source>The values listed replace the modules&apos; settings.</source>
        <translation>De getoonde waarden vervangen de instellingen van de modules.</translation>
    </message>
    <message>
        <source>The restore was cancelled. </source>
        <translation>Het terugzetten is geannuleerd. </translation>
    </message>
    <message>
        <source>The restore stopped: %1. </source>
        <translation>Het terugzetten is gestopt: %1. </translation>
    </message>
    <message>
        <source>The restore wrote nothing: the values it would replace could not be saved first.
%1</source>
        <translation>Het terugzetten heeft niets geschreven: de waarden die het zou vervangen konden niet eerst worden opgeslagen.
%1</translation>
    </message>
    <message>
        <source>They are kept in %1 so that the restore can be undone; make room there, or restore with korvelctl restore --no-undo-file.</source>
        <translation>Ze worden bewaard in %1, zodat het terugzetten ongedaan kan worden gemaakt; maak daar ruimte, of zet terug met korvelctl restore --no-undo-file.</translation>
    </message>
    <message>
        <source>System Sheet</source>
        <translation>Systeemoverzicht</translation>
    </message>
    <message>
        <source>The reading was cancelled. No sheet was made.</source>
        <translation>Het lezen is geannuleerd. Er is geen overzicht gemaakt.</translation>
    </message>
    <message>
        <source>The reading stopped: %1. No sheet was made.</source>
        <translation>Het lezen is gestopt: %1. Er is geen overzicht gemaakt.</translation>
    </message>
</context>
<context>
    <name>BackupSummary</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Waarden</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Ontbrekend</translation>
    </message>
</context>
<context>
    <name>ClassicStatusDialog</name>
    <message>
        <source>DIP status  </source>
        <translation>DIP-status  </translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Map port number N (1-16) to a device path or a network address (tcp://HOST:PORT, rfc2217://HOST:PORT) for this run; may be repeated.</source>
        <translation>Koppel poortnummer N (1-16) voor deze sessie aan een apparaatpad of een netwerkadres (tcp://HOST:PORT, rfc2217://HOST:PORT); mag vaker worden gegeven.</translation>
    </message>
    <message>
        <source>Start a virtual controller with modules and offer it as port 16 (or the highest number not given with --port).</source>
        <translation>Start een virtuele centrale met modules en biedt die aan als poort 16 (of het hoogste nummer dat niet met --port is gegeven).</translation>
    </message>
    <message>
        <source>What the virtual controller holds: a scenario file (JSON), or &quot;default&quot;, &quot;classic&quot; or &quot;largest&quot;. Implies --simulate.</source>
        <translation>Wat de virtuele centrale bevat: een scenariobestand (JSON), of &quot;default&quot;, &quot;classic&quot; of &quot;largest&quot;. Houdt --simulate in.</translation>
    </message>
    <message>
        <source>The language of the window: nl, de or en. The desktop&apos;s language when not given.</source>
        <translation>De taal van het venster: nl, de of en. Zonder deze optie de taal van het bureaublad.</translation>
    </message>
    <message>
        <source>Configures and diagnoses a Korvel digital model-railway system.</source>
        <translation>Configureert en onderzoekt een digitaal Korvel-modelspoorsysteem.</translation>
    </message>
    <message>
        <source>--language takes nl, de or en, not &quot;%1&quot;.</source>
        <translation>--language verwacht nl, de of en, niet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>niets</translation>
    </message>
    <message>
        <source>--port needs a number 1-16 or a device path.</source>
        <translation>--port verwacht een nummer 1-16 of een apparaatpad.</translation>
    </message>
    <message>
        <source>--port %1 is neither a number 1-16 nor a device path such as /dev/ttyUSB0.</source>
        <translation>--port %1 is geen nummer 1-16 en geen apparaatpad zoals /dev/ttyUSB0.</translation>
    </message>
    <message>
        <source>Port number %1 is outside 1-16.</source>
        <translation>Poortnummer %1 ligt buiten 1-16.</translation>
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
        <translation>korvelctl: een Korvel-systeem vanuit een terminal scannen, uitlezen, instellen, back-uppen, vergelijken en terugzetten.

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
Opties:
  --port N|PATH       de poort om mee te praten: een nummer 1-16 of een apparaatpad
  --port N=PATH       gebruik het apparaat PATH als poortnummer N; mag vaker worden gegeven
                      (PATH mag ook tcp://HOST:PORT of rfc2217://HOST:PORT zijn)
</translation>
    </message>
    <message>
        <source>  --simulate          talk to a built-in virtual controller instead of a serial port
  --scenario FILE     what the virtual controller holds: a file, default, classic or largest
</source>
        <translation>  --simulate          praat met een ingebouwde virtuele centrale in plaats van een seriële poort
  --scenario FILE     wat de virtuele centrale bevat: een bestand, default, classic of largest
</translation>
    </message>
    <message>
        <source>  --json              print the result as JSON
  --language LANG     nl, de or en: the language of the output; the desktop&apos;s when not given
</source>
        <translation>  --json              het resultaat als JSON afdrukken
  --language LANG     nl, de of en: de taal van de uitvoer; zonder deze optie die van het bureaublad
</translation>
    </message>
    <message>
        <source>No command given.</source>
        <translation>Geen opdracht gegeven.</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translatorcomment>NOTES: Namen van opdrachten en opties (status, --port, FILE, MODULE) blijven Engels: scripts gebruiken ze.</translatorcomment>
        <translation>Onbekende opdracht: %1</translation>
    </message>
    <message>
        <source>%1 takes %2, not %3 word(s).</source>
        <translation>%1 verwacht %2, niet %3 woord(en).</translation>
    </message>
    <message>
        <source>--%1 is no option of %2.</source>
        <translation>--%1 is geen optie van %2.</translation>
    </message>
    <message>
        <source>--port names the port to talk to twice: %1 and %2.</source>
        <translation>--port noemt de poort twee keer: %1 en %2.</translation>
    </message>
    <message>
        <source>--port: %1.</source>
        <translation>--port: %1.</translation>
    </message>
    <message>
        <source>--simulate talks to the virtual controller; --port %1 names another port.</source>
        <translation>--simulate praat met de virtuele centrale; --port %1 noemt een andere poort.</translation>
    </message>
    <message>
        <source>--assign expects N=TARGET: %1.</source>
        <translation>--assign verwacht N=TARGET: %1.</translation>
    </message>
    <message>
        <source>--reset takes a port number 1-16, not &quot;%1&quot;.</source>
        <translation>--reset verwacht een poortnummer 1-16, niet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ports lists every port; it talks to none (--port %1).</source>
        <translation>ports toont elke poort; het praat met geen enkele (--port %1).</translation>
    </message>
    <message>
        <source>--seconds %1 is longer than a wait can be: at most %2 seconds.</source>
        <translation>--seconds %1 is langer dan een wachttijd mag zijn: hoogstens %2 seconden.</translation>
    </message>
    <message>
        <source>--seconds needs a whole number of seconds above 0, not &quot;%1&quot;.</source>
        <translation>--seconds verwacht een geheel aantal seconden boven 0, niet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--interval needs a whole number of seconds, 2 or more, not &quot;%1&quot;.</source>
        <translation>--interval verwacht een geheel aantal seconden, 2 of meer, niet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--log needs a file.</source>
        <translation>--log verwacht een bestand.</translation>
    </message>
    <message>
        <source>--sets takes permanent, active or both, not &quot;%1&quot;.</source>
        <translation>--sets verwacht permanent, active of beide, niet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--interval %1 is longer than a day: at most %2 seconds.</source>
        <translation>--interval %1 is langer dan een dag: hoogstens %2 seconden.</translation>
    </message>
    <message>
        <source>timeline draws from a log file; it talks to no port.</source>
        <translation>timeline tekent uit een logboekbestand en spreekt geen poort aan.</translation>
    </message>
    <message>
        <source>timeline needs --output with a name ending in .png or .svg.</source>
        <translation>timeline heeft --output nodig met een naam die op .png of .svg eindigt.</translation>
    </message>
    <message>
        <source>--%1 needs a date and time such as 2025-03-14 20:00, not &quot;%2&quot;.</source>
        <translation>--%1 heeft een datum en tijd nodig zoals 2025-03-14 20:00, niet &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--from must come before --to.</source>
        <translation>--from moet vóór --to liggen.</translation>
    </message>
    <message>
        <source>--serve takes [ADDR:]PORT, such as 8080 or 0.0.0.0:8080: %1.</source>
        <translation>--serve verwacht [ADDR:]PORT, zoals 8080 of 0.0.0.0:8080: %1.</translation>
    </message>
    <message>
        <source>Cannot write the result to %1</source>
        <translation>Kan het resultaat niet schrijven naar %1</translation>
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
        <translation>Gebruik: korvelctl ports    [--assign N=TARGET]... [--reset N]...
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
Elke opdracht kent ook: [--port N|PATH] [--port N=PATH]...</translation>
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
        <translation>  --classic           (status) de klassieke weergave: systeemstatus, DIP-schakelaars, moduletypes
  --meaning           (monitor) bij elk frame zeggen wat het is
  --seconds N         (monitor, watch) na N seconden stoppen in plaats van bij Ctrl+C
  --interval S        (watch) elke S seconden een statusscan, 2 tot 86400; zonder deze optie 10
  --log FILE          (watch) elke gebeurtenis en de samenvatting ook aan FILE toevoegen
  --serve [ADDR:]PORT (watch) de bewaking als alleen-lezen pagina in een browser tonen; ADDR is
                      127.0.0.1 tenzij gegeven, elk ander adres vraagt om de sleutel die het toont
  --output PICTURE    (timeline) de te tekenen afbeelding: PNG, of SVG als de naam op .svg eindigt
  --from TIME, --to TIME  (timeline) alleen deze periode tekenen, als 2025-03-14 20:00[:00]
  --only-changed      (timeline) alleen rijen voor de modules die in de periode veranderden
  --output SHEET      (sheet) het overzicht om te schrijven: PDF, HTML of CSV naar de uitgang
  --compare FILE2     (sheet) een overzicht van de verschillen met de back-up FILE2
  --permanent         (get, set) de opgeslagen instellingen van de module in plaats van de actieve
  --map FROM=TO       (restore) module FROM uit het bestand naar de aanwezige module TO schrijven
  --sets SETS         (restore) permanent, active of beide, gescheiden door een komma
  --all               (restore) elke waarde schrijven, niet alleen de afwijkende
  --yes               (restore) schrijven zonder eerst te vragen
  --dry-run           (restore) het plan tonen, niets versturen; afsluitcode 1 als er iets te schrijven is
  --no-undo-file      (restore) niet eerst opslaan wat het terugzetten vervangt
  --force             (backup) een bestaand bestand vervangen; (set) een instelling versturen die een
                      module in de klassieke weergave misschien niet aanneemt
  --assign N=TARGET   (ports) TARGET als poortnummer N bewaren; mag vaker worden gegeven
  --reset N           (ports) poortnummer N weer zijn standaardapparaat geven; mag vaker worden gegeven
  -h, --help          deze tekst
  -v, --version       de versie

MODULE is kx0..kx15 (kx3.1 of kx19 voor de tweede eenheid van de KX60 op 3) of gx0..gx7.
Afsluitcode: 0 gelukt, 1 verschillen gevonden (compare), 2 fout in de aanroep,
3 geen poort, geen antwoord, een storing op de lijn of een lezing met hiaten, 4 een onbruikbaar bestand,
130 een tweede Ctrl+C.
</translation>
    </message>
    <message>
        <source>sheet needs --output with a name ending in .pdf, .html or .csv.</source>
        <translation>sheet heeft --output nodig met een naam die eindigt op .pdf, .html of .csv.</translation>
    </message>
    <message>
        <source>sheet makes its sheet from the backup %1 or from the system a port reads, not both.</source>
        <translation>sheet maakt het overzicht van de back-up %1 of van het systeem dat een poort leest, niet van beide.</translation>
    </message>
    <message>
        <source>--compare needs a backup file.</source>
        <translation>--compare heeft een back-upbestand nodig.</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Differences</source>
        <translation>Verschillen</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Niet bekend</translation>
    </message>
</context>
<context>
    <name>ComparisonOutput</name>
    <message>
        <source>
%1 difference.
</source>
        <translation>
%1 verschil.
</translation>
    </message>
    <message>
        <source>
%1 differences.
</source>
        <translation>
%1 verschillen.
</translation>
    </message>
    <message>
        <source>No difference where both sides are known.
</source>
        <translation>Geen verschil waar beide kanten bekend zijn.
</translation>
    </message>
</context>
<context>
    <name>ComparisonSheet</name>
    <message>
        <source>type %1</source>
        <translation>type %1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>ontbreekt</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>afwezig</translation>
    </message>
    <message>
        <source>Comparison sheet</source>
        <translation>Vergelijkingsoverzicht</translation>
    </message>
    <message>
        <source>%1: %2 and %3</source>
        <translation>%1: %2 en %3</translation>
    </message>
    <message>
        <source>Differences</source>
        <translation>Verschillen</translation>
    </message>
    <message>
        <source>Each row is a difference between the two sides, with both values and their meaning. &quot;%1&quot; marks a value that one side could not read; &quot;%2&quot; a module that one side does not have.</source>
        <translation>Elke regel is een verschil tussen de twee kanten, met beide waarden en hun betekenis. &quot;%1&quot; staat bij een waarde die een kant niet kon lezen; &quot;%2&quot; bij een module die een kant niet heeft.</translation>
    </message>
    <message>
        <source>Made %1 by %2</source>
        <translation>Gemaakt %1 door %2</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelezen</translation>
    </message>
    <message>
        <source>Read by</source>
        <translation>Gelezen door</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protocolversie</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systeemversie</translation>
    </message>
    <message>
        <source>Modules found</source>
        <translation>Modules gevonden</translation>
    </message>
    <message>
        <source>The two sides</source>
        <translation>De twee kanten</translation>
    </message>
    <message>
        <source>None: the two sides match.</source>
        <translation>Geen: de twee kanten komen overeen.</translation>
    </message>
</context>
<context>
    <name>ControllerTab</name>
    <message>
        <source>Set channel 1 to 38k4 (standard = 19k2)</source>
        <translatorcomment>NOTES: De korte opschriften van de vakjes (S1 38k4, HV20 NA, ...) zijn namen van bits en blijven onvertaald; alleen de tooltips worden vertaald.</translatorcomment>
        <translation>Kanaal 1 op 38k4 zetten (standaard = 19k2)</translation>
    </message>
    <message>
        <source>Set channel 0 to 38k4 (standard = 19k2)</source>
        <translation>Kanaal 0 op 38k4 zetten (standaard = 19k2)</translation>
    </message>
    <message>
        <source>Use Channel 0 Downstream</source>
        <translation>Kanaal 0 stroomafwaarts gebruiken</translation>
    </message>
    <message>
        <source>Set HV20 Native Addressing</source>
        <translation>HV20 eigen adressering instellen</translation>
    </message>
    <message>
        <source>Use HV20 Reliable Transmission</source>
        <translation>HV20 betrouwbare overdracht gebruiken</translation>
    </message>
    <message>
        <source>Enable 64 devices per GX20</source>
        <translation>64 apparaten per GX20 toestaan</translation>
    </message>
    <message>
        <source>Fix all DCC locomotive addresses to 3</source>
        <translation>Alle DCC-locadressen vast op 3 zetten</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Controller type</source>
        <translation>Type centrale</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Permanent</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuratie</translation>
    </message>
    <message>
        <source>ZBE-Config</source>
        <translation>ZBE-config</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opties</translation>
    </message>
    <message>
        <source>ZBE-Options</source>
        <translation>ZBE-opties</translation>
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
        <translation>Blok</translation>
    </message>
</context>
<context>
    <name>CtlSession</name>
    <message>
        <source>Every port number is taken by --port; none is left for the virtual controller.</source>
        <translation>Elk poortnummer is door --port bezet; er is er geen over voor de virtuele centrale.</translation>
    </message>
    <message>
        <source>Cannot start the virtual controller: </source>
        <translation>Kan de virtuele centrale niet starten: </translation>
    </message>
    <message>
        <source>Name the port with --port N (1-16) or --port PATH.</source>
        <translation>Noem de poort met --port N (1-16) of --port PATH.</translation>
    </message>
</context>
<context>
    <name>EventListModel</name>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Gebeurtenis</translation>
    </message>
    <message>
        <source>Was</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
</context>
<context>
    <name>ExtendedStatusDialog</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status - primary - Version</source>
        <translation>Status - eerste - versie</translation>
    </message>
    <message>
        <source>Status - second - Version</source>
        <translation>Status - tweede - versie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
</context>
<context>
    <name>FileWriter</name>
    <message>
        <source>every name is taken</source>
        <translation>elke naam is al in gebruik</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>standaarduitvoer</translation>
    </message>
</context>
<context>
    <name>FrameMeaning</name>
    <message>
        <source>none</source>
        <translation>geen</translation>
    </message>
    <message>
        <source>bit </source>
        <translation>bit </translation>
    </message>
    <message>
        <source>reset fault</source>
        <translation>storing resetten</translation>
    </message>
    <message>
        <source>set options: </source>
        <translation>opties instellen: </translation>
    </message>
    <message>
        <source>set configuration</source>
        <translation>configuratie instellen</translation>
    </message>
    <message>
        <source> bytes)</source>
        <translation> bytes)</translation>
    </message>
    <message>
        <source> (permanent)</source>
        <translation> (permanent)</translation>
    </message>
    <message>
        <source> (active)</source>
        <translation> (actief)</translation>
    </message>
    <message>
        <source>unknown, no header: </source>
        <translation>onbekend, geen kop: </translation>
    </message>
    <message>
        <source>unknown, header announces </source>
        <translation>onbekend, kop kondigt </translation>
    </message>
    <message>
        <source> data bytes: </source>
        <translation> databytes aan: </translation>
    </message>
    <message>
        <source>unknown, header byte inside: </source>
        <translation>onbekend, kopbyte in het frame: </translation>
    </message>
    <message>
        <source>bad checksum: </source>
        <translation>foute controlesom: </translation>
    </message>
    <message>
        <source>unknown: </source>
        <translation>onbekend: </translation>
    </message>
    <message>
        <source>no request</source>
        <translation>geen verzoek</translation>
    </message>
    <message>
        <source>unknown, not a request header: </source>
        <translation>onbekend, geen verzoekkop: </translation>
    </message>
    <message>
        <source>heartbeat / poll</source>
        <translation>hartslag / peiling</translation>
    </message>
    <message>
        <source> [toggle </source>
        <translation> [toggle </translation>
    </message>
    <message>
        <source>, Stop</source>
        <translation>, Stop</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>geen antwoord</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leeg</translation>
    </message>
    <message>
        <source> [system Fault+Hold]</source>
        <translation> [systeem storing+hold]</translation>
    </message>
    <message>
        <source> [system Hold]</source>
        <translation> [systeem hold]</translation>
    </message>
    <message>
        <source> [system Fault]</source>
        <translation> [systeem storing]</translation>
    </message>
    <message>
        <source>default</source>
        <translation>standaard</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source> (invalid)</source>
        <translation> (ongeldig)</translation>
    </message>
    <message>
        <source>GX20 </source>
        <translation>GX20 </translation>
    </message>
    <message>
        <source> device </source>
        <translation> apparaat </translation>
    </message>
    <message>
        <source>: erase all settings</source>
        <translation>: alle instellingen wissen</translation>
    </message>
    <message>
        <source>: set default timing = </source>
        <translation>: standaardtijd instellen = </translation>
    </message>
    <message>
        <source>: set timing = </source>
        <translation>: tijd instellen = </translation>
    </message>
    <message>
        <source>: set power = </source>
        <translation>: vermogen instellen = </translation>
    </message>
    <message>
        <source>: get default timing</source>
        <translation>: standaardtijd opvragen</translation>
    </message>
    <message>
        <source>: get timing</source>
        <translation>: tijd opvragen</translation>
    </message>
    <message>
        <source>: get power</source>
        <translation>: vermogen opvragen</translation>
    </message>
    <message>
        <source>report </source>
        <translation>melding </translation>
    </message>
    <message>
        <source>: default timing = </source>
        <translation>: standaardtijd = </translation>
    </message>
    <message>
        <source>: timing = </source>
        <translation>: tijd = </translation>
    </message>
    <message>
        <source>: power = </source>
        <translation>: vermogen = </translation>
    </message>
    <message>
        <source>track </source>
        <translatorcomment>NOTES: De KX-modules heten &quot;spoormodules&quot; (module op de baan), niet &quot;sporen&quot;. Betekenissen worden uit stukjes samengesteld: spatie voor en na laten staan.</translatorcomment>
        <translation>spoormodule </translation>
    </message>
    <message>
        <source>YQ </source>
        <translation>YQ </translation>
    </message>
    <message>
        <source>classic status: </source>
        <translation>klassieke status: </translation>
    </message>
    <message>
        <source>get DIP switches</source>
        <translation>DIP-schakelaars opvragen</translation>
    </message>
    <message>
        <source>get track presence</source>
        <translation>aanwezige spoormodules opvragen</translation>
    </message>
    <message>
        <source>get track faults</source>
        <translation>storingen spoormodules opvragen</translation>
    </message>
    <message>
        <source>get track types</source>
        <translation>types spoormodules opvragen</translation>
    </message>
    <message>
        <source>get GX20 presence</source>
        <translation>aanwezige GX20 opvragen</translation>
    </message>
    <message>
        <source>request </source>
        <translation>verzoek </translation>
    </message>
    <message>
        <source>classic status: DIP</source>
        <translation>klassieke status: DIP</translation>
    </message>
    <message>
        <source> On</source>
        <translation> aan</translation>
    </message>
    <message>
        <source>classic status: track modules present: </source>
        <translation>klassieke status: aanwezige spoormodules: </translation>
    </message>
    <message>
        <source>classic status: track modules in fault: </source>
        <translation>klassieke status: spoormodules met storing: </translation>
    </message>
    <message>
        <source>classic status: track modules of type KXQP: </source>
        <translation>klassieke status: spoormodules van type KXQP: </translation>
    </message>
    <message>
        <source>classic status: GX20 units present: </source>
        <translation>klassieke status: aanwezige GX20-eenheden: </translation>
    </message>
    <message>
        <source>status </source>
        <translation>status </translation>
    </message>
    <message>
        <source>: not found</source>
        <translation>: niet gevonden</translation>
    </message>
    <message>
        <source>type </source>
        <translation>type </translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Rust</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Storing</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>, version </source>
        <translation>, versie </translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>onbekend</translation>
    </message>
    <message>
        <source>get protocol version</source>
        <translation>protocolversie opvragen</translation>
    </message>
    <message>
        <source>get controller type and system version</source>
        <translation>type centrale en systeemversie opvragen</translation>
    </message>
    <message>
        <source>get status of </source>
        <translation>status opvragen van </translation>
    </message>
    <message>
        <source>protocol version </source>
        <translation>protocolversie </translation>
    </message>
    <message>
        <source>controller </source>
        <translation>centrale </translation>
    </message>
    <message>
        <source>, system version </source>
        <translation>, systeemversie </translation>
    </message>
    <message>
        <source>decoder </source>
        <translation>decoder </translation>
    </message>
    <message>
        <source>, block </source>
        <translation>, blok </translation>
    </message>
    <message>
        <source> all off</source>
        <translation> alles uit</translation>
    </message>
    <message>
        <source> on:</source>
        <translation> aan:</translation>
    </message>
    <message>
        <source>light</source>
        <translation>licht</translation>
    </message>
    <message>
        <source> (out of range)</source>
        <translation> (buiten bereik)</translation>
    </message>
    <message>
        <source>: get </source>
        <translation>: opvragen </translation>
    </message>
    <message>
        <source>: set </source>
        <translation>: instellen </translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-niveau</translation>
    </message>
    <message>
        <source>alarm off-delay</source>
        <translation>alarm-uitvertraging</translation>
    </message>
    <message>
        <source>alarm on-delay</source>
        <translation>alarm-aanvertraging</translation>
    </message>
    <message>
        <source>switch off-delay bank 0</source>
        <translation>uitschakelvertraging bank 0</translation>
    </message>
    <message>
        <source>switch off-delay bank 1</source>
        <translation>uitschakelvertraging bank 1</translation>
    </message>
    <message>
        <source>switch on-delay bank 0</source>
        <translation>inschakelvertraging bank 0</translation>
    </message>
    <message>
        <source>switch on-delay bank 1</source>
        <translation>inschakelvertraging bank 1</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-verschuiving</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-vermenigvuldiger</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-modus</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-modus</translation>
    </message>
    <message>
        <source>power control</source>
        <translation>vermogensregeling</translation>
    </message>
    <message>
        <source>loop current A</source>
        <translation>lusstroom A</translation>
    </message>
    <message>
        <source>loop current B</source>
        <translation>lusstroom B</translation>
    </message>
    <message>
        <source>address</source>
        <translation>adres</translation>
    </message>
    <message>
        <source> Off</source>
        <translation> uit</translation>
    </message>
</context>
<context>
    <name>GxProtocol</name>
    <message>
        <source>Normal</source>
        <translation>Normaal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Laag</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoog</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>Maximaal</translation>
    </message>
</context>
<context>
    <name>GxReport</name>
    <message>
        <source> Permanent settings:</source>
        <translation> permanente instellingen:</translation>
    </message>
    <message>
        <source> Active settings:</source>
        <translation> actieve instellingen:</translation>
    </message>
    <message>
        <source>Default Timing =</source>
        <translation>Standaardtijd  =</translation>
    </message>
    <message>
        <source>Device  Timing  Power</source>
        <translation>Appar.  Tijd    Vermogen</translation>
    </message>
</context>
<context>
    <name>JobProgress</name>
    <message>
        <source>Waiting for answers to earlier reads</source>
        <translation>Wachten op antwoorden op eerdere leesopdrachten</translation>
    </message>
    <message>
        <source>Writing values</source>
        <translation>Waarden schrijven</translation>
    </message>
    <message>
        <source>Reading back</source>
        <translation>Teruglezen</translation>
    </message>
    <message>
        <source>Scanning the system</source>
        <translation>Systeem scannen</translation>
    </message>
    <message>
        <source>Reading values</source>
        <translation>Waarden lezen</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Nog ongeveer %1 s</translation>
    </message>
    <message>
        <source>About %1 min %2 s left</source>
        <translation>Nog ongeveer %1 min %2 s</translation>
    </message>
    <message>
        <source>
%1 of %2</source>
        <translation>
%1 van %2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;Back Up System...</source>
        <translation>Systeem &amp;back-uppen...</translation>
    </message>
    <message>
        <source>&amp;Compare With Backup...</source>
        <translation>&amp;Vergelijken met back-up...</translation>
    </message>
    <message>
        <source>Compare &amp;Two Backups...</source>
        <translation>&amp;Twee back-ups vergelijken...</translation>
    </message>
    <message>
        <source>&amp;Restore From Backup...</source>
        <translation>&amp;Terugzetten uit back-up...</translation>
    </message>
    <message>
        <source>&amp;Ports...</source>
        <translation>&amp;Poorten...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Extra</translation>
    </message>
    <message>
        <source>System &amp;Watch...</source>
        <translation>Systeem&amp;bewaking...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About KorvelConfig</source>
        <translation>&amp;Over KorvelConfig</translation>
    </message>
    <message>
        <source>Configures and diagnoses a Korvel digital model-railway system through one serial line to its central controller, and backs up, compares and restores the settings of all its modules.

Licensed under the GNU General Public License, version 3 or later.</source>
        <translation>Configureert en onderzoekt een digitaal Korvel-modelspoorsysteem via één seriële lijn naar de centrale, en maakt back-ups van de instellingen van alle modules, vergelijkt ze en zet ze terug.

Uitgegeven onder de GNU General Public License, versie 3 of later.</translation>
    </message>
    <message>
        <source>CommPort</source>
        <translatorcomment>NOTES: &quot;COM-poort&quot; zoals Nederlandse hobbyisten de seriële aansluiting noemen.</translatorcomment>
        <translation>COM-poort</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Reset Fault</source>
        <translatorcomment>NOTES: Knop van 81 pixels: &quot;Reset&quot; past, &quot;Storing resetten&quot; niet.</translatorcomment>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Shift+Click for Classic View</source>
        <translation>Shift+klik voor de klassieke weergave</translation>
    </message>
    <message>
        <source>none open</source>
        <translation>geen geopend</translation>
    </message>
    <message>
        <source>&amp;Undo an Earlier Restore...</source>
        <translation>Eerder terugzetten &amp;ongedaan maken...</translation>
    </message>
    <message>
        <source>Print System &amp;Sheet...</source>
        <translation>Systeem&amp;overzicht afdrukken...</translation>
    </message>
    <message>
        <source>&amp;Export System Sheet...</source>
        <translation>Systeemoverzicht &amp;exporteren...</translation>
    </message>
</context>
<context>
    <name>MasterSlaveCheck</name>
    <message>
        <source> is master</source>
        <translation> is master</translation>
    </message>
    <message>
        <source> is slave</source>
        <translation> is slave</translation>
    </message>
    <message>
        <source> returns error: </source>
        <translation> geeft fout: </translation>
    </message>
    <message>
        <source>Your system has no master!</source>
        <translation>Uw systeem heeft geen master!</translation>
    </message>
    <message>
        <source>Your master/slave settings are OK</source>
        <translation>Uw master/slave-instellingen zijn in orde</translation>
    </message>
    <message>
        <source>Your system has multiple masters!</source>
        <translation>Uw systeem heeft meerdere masters!</translation>
    </message>
    <message>
        <source>No answer from module </source>
        <translation>Geen antwoord van module </translation>
    </message>
</context>
<context>
    <name>MessageLogDialog</name>
    <message>
        <source>Write the log to a file and keep adding every exchange to it</source>
        <translation>Het logboek naar een bestand schrijven en elke uitwisseling eraan blijven toevoegen</translation>
    </message>
    <message>
        <source>Message Log</source>
        <translation>Berichtenlog</translation>
    </message>
    <message>
        <source>Clear Log</source>
        <translation>Log wissen</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>Betekenis tonen</translation>
    </message>
    <message>
        <source>Timestamps</source>
        <translation>Tijdstempels</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauze</translation>
    </message>
    <message>
        <source>Skipped: 0</source>
        <translation>Overgeslagen: 0</translation>
    </message>
    <message>
        <source>Record to file</source>
        <translation>Opnemen in bestand</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Opslaan...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Skipped: 0000000</source>
        <translation>Overgeslagen: 0000000</translation>
    </message>
    <message>
        <source>Show what each exchange means after its bytes</source>
        <translation>Na de bytes tonen wat elke uitwisseling betekent</translation>
    </message>
    <message>
        <source>Start each line with the time of its exchange</source>
        <translation>Elke regel beginnen met de tijd van de uitwisseling</translation>
    </message>
    <message>
        <source>Stop adding lines; a recording goes on</source>
        <translation>Geen regels meer toevoegen; een opname loopt door</translation>
    </message>
    <message>
        <source>Write the log as shown to a file</source>
        <translation>Het logboek zoals getoond naar een bestand schrijven</translation>
    </message>
    <message>
        <source>Copy the selection, or the whole log, to the clipboard</source>
        <translation>De selectie, of het hele logboek, naar het klembord kopiëren</translation>
    </message>
    <message>
        <source>Skipped: </source>
        <translation>Overgeslagen: </translation>
    </message>
    <message>
        <source>Save Message Log</source>
        <translation>Berichtenlog opslaan</translation>
    </message>
    <message>
        <source>The message log could not be saved.</source>
        <translation>Het berichtenlog kon niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Record Message Log</source>
        <translation>Berichtenlog opnemen</translation>
    </message>
    <message>
        <source>The message log could not be recorded.</source>
        <translation>Het berichtenlog kon niet worden opgenomen.</translation>
    </message>
    <message>
        <source>Recording of the message log has stopped.</source>
        <translation>De opname van het berichtenlog is gestopt.</translation>
    </message>
    <message>
        <source>Recording to </source>
        <translation>Opname naar </translation>
    </message>
</context>
<context>
    <name>MonitorLine</name>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Vraag</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antwoord</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Verstuurd</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Ontvangen</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Betekenis</translation>
    </message>
</context>
<context>
    <name>Msg</name>
    <message>
        <source>Selecteer communicatie poort</source>
        <translatorcomment>NOTES: De vaste Nederlandse meldingen blijven in het Nederlands precies zoals ze altijd waren.</translatorcomment>
        <translation>Selecteer communicatie poort</translation>
    </message>
    <message>
        <source>Geen antwoord van Korvel</source>
        <translation>Geen antwoord van Korvel</translation>
    </message>
    <message>
        <source>Fout bij openen COM poort</source>
        <translation>Fout bij openen COM poort</translation>
    </message>
    <message>
        <source>Please request Status first to register modules</source>
        <translation>Vraag eerst de status op om de modules te registreren</translation>
    </message>
    <message>
        <source>Operation Cancelled</source>
        <translation>Handeling geannuleerd</translation>
    </message>
    <message>
        <source>Please select com-port</source>
        <translation>Selecteer een COM-poort</translation>
    </message>
    <message>
        <source>Block must lie between 0 and 127</source>
        <translation>Blok moet tussen 0 en 127 liggen</translation>
    </message>
    <message>
        <source>Decoder must lie between 0 and 16383</source>
        <translation>Decoder moet tussen 0 en 16383 liggen</translation>
    </message>
    <message>
        <source>Warning! This will permanently erase all settings of all selected GX20-units</source>
        <translation>Let op! Hiermee worden alle instellingen van alle gekozen GX20-eenheden blijvend gewist</translation>
    </message>
    <message>
        <source>Warning! This will permanently erase all settings of all selected KX-units</source>
        <translation>Let op! Hiermee worden alle instellingen van alle gekozen KX-eenheden blijvend gewist</translation>
    </message>
</context>
<context>
    <name>PageServer</name>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>kan niet luisteren op %1: %2</translation>
    </message>
</context>
<context>
    <name>PeripheralTab</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translation>Permanent</translation>
    </message>
    <message>
        <source>Get Configuration</source>
        <translation>Configuratie lezen</translation>
    </message>
    <message>
        <source>Hide Result</source>
        <translation>Resultaat verbergen</translation>
    </message>
    <message>
        <source>Configuration report</source>
        <translation>Configuratieverslag</translation>
    </message>
    <message>
        <source>Time (1/60s)</source>
        <translation>Tijd (1/60 s)</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Set Default Time</source>
        <translation>Zet basistijd</translation>
    </message>
    <message>
        <source>Set Device Time</source>
        <translation>Zet tijd</translation>
    </message>
    <message>
        <source>Set Device Pwr</source>
        <translation>Zet vermogen</translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation>Alles wissen</translation>
    </message>
</context>
<context>
    <name>PortsCommand</name>
    <message>
        <source>virtual controller</source>
        <translation>virtuele centrale</translation>
    </message>
    <message>
        <source>network, connected when used</source>
        <translation>netwerk, verbonden bij gebruik</translation>
    </message>
    <message>
        <source>assigned</source>
        <translation>toegewezen</translation>
    </message>
    <message>
        <source>The port assignments were not changed.</source>
        <translation>De poorttoewijzingen zijn niet gewijzigd.</translation>
    </message>
    <message>
        <source>
Correct or delete the file.</source>
        <translation>
Verbeter of verwijder het bestand.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Usable</source>
        <translation>Bruikbaar</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Opmerking</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nee</translation>
    </message>
</context>
<context>
    <name>PortsDialog</name>
    <message>
        <source>Ports</source>
        <translation>Poorten</translation>
    </message>
    <message>
        <source>The port assignments are ignored: %1.
Correct or delete the file; until then nothing can be saved.</source>
        <translation>De poorttoewijzingen worden genegeerd: %1.
Verbeter of verwijder het bestand; tot dan kan niets worden opgeslagen.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>Points at</source>
        <translation>Wijst naar</translation>
    </message>
    <message>
        <source>Points at:</source>
        <translation>Wijst naar:</translation>
    </message>
    <message>
        <source>A device, a stable name from /dev/serial/by-id, tcp://HOST:PORT or rfc2217://HOST:PORT</source>
        <translation>Een apparaat, een vaste naam uit /dev/serial/by-id, tcp://HOST:PORT of rfc2217://HOST:PORT</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>&amp;Assign</source>
        <translation>&amp;Toewijzen</translation>
    </message>
    <message>
        <source>Reset to &amp;Default</source>
        <translation>&amp;Standaard terugzetten</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Opslaan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source> (default)</source>
        <translation> (standaard)</translation>
    </message>
    <message>
        <source>; this run: </source>
        <translation>; deze sessie: </translation>
    </message>
    <message>
        <source>now %1</source>
        <translation>nu %1</translation>
    </message>
    <message>
        <source>Port %1: %2</source>
        <translation>Poort %1: %2</translation>
    </message>
    <message>
        <source>Port %1: %2.</source>
        <translation>Poort %1: %2.</translation>
    </message>
    <message>
        <source>Assign %1 to port %2 anyway?</source>
        <translation>%1 toch aan poort %2 toewijzen?</translation>
    </message>
    <message>
        <source>Port %1 points at its default device again.</source>
        <translation>Poort %1 wijst weer naar zijn standaardapparaat.</translation>
    </message>
    <message>
        <source>The port assignments were not saved.</source>
        <translation>De poorttoewijzingen zijn niet opgeslagen.</translation>
    </message>
</context>
<context>
    <name>QtFileDialogs</name>
    <message>
        <source>Korvel backups (*.json);;All files (*)</source>
        <translation>Korvel-back-ups (*.json);;Alle bestanden (*)</translation>
    </message>
</context>
<context>
    <name>QtProgressFeedback</name>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>RestoreCommand</name>
    <message>
        <source>Nothing written: without a terminal to ask, restore writes only with --yes.</source>
        <translation>Niets geschreven: zonder terminal om het te vragen schrijft restore alleen met --yes.</translation>
    </message>
</context>
<context>
    <name>RestoreOutput</name>
    <message>
        <source>Nothing to write.
</source>
        <translation>Niets te schrijven.
</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schrijven</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In bestand</translation>
    </message>
    <message>
        <source>Not written because</source>
        <translation>Niet geschreven omdat</translation>
    </message>
    <message>
        <source>Not restored: %1</source>
        <translation>Niet teruggezet: %1</translation>
    </message>
    <message>
        <source>Missing in the file, so not written: %1 value(s) of %2</source>
        <translation>Ontbreekt in het bestand, dus niet geschreven: %1 waarde(n) van %2</translation>
    </message>
    <message>
        <source>Already as in the file: %1 value(s)</source>
        <translation>Al zoals in het bestand: %1 waarde(n)</translation>
    </message>
</context>
<context>
    <name>RestorePlanDialog</name>
    <message>
        <source>Restore From Backup</source>
        <translation>Terugzetten uit back-up</translation>
    </message>
    <message>
        <source>In the backup</source>
        <translation>In de back-up</translation>
    </message>
    <message>
        <source>Restore onto</source>
        <translation>Terugzetten naar</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>&amp;Permanent settings</source>
        <translation>&amp;Permanente instellingen</translation>
    </message>
    <message>
        <source>&amp;Active settings</source>
        <translation>&amp;Actieve instellingen</translation>
    </message>
    <message>
        <source>Write all &amp;values, also those that already match</source>
        <translation>Alle &amp;waarden schrijven, ook die al overeenkomen</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schrijven</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>Values to write</source>
        <translation>Te schrijven waarden</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In bestand</translation>
    </message>
    <message>
        <source>Not written because</source>
        <translation>Niet geschreven omdat</translation>
    </message>
    <message>
        <source>Values not written</source>
        <translation>Niet geschreven waarden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Restore %1 onto</source>
        <translation>%1 terugzetten naar</translation>
    </message>
    <message>
        <source>Not restored</source>
        <translation>Niet terugzetten</translation>
    </message>
    <message>
        <source>nothing to write</source>
        <translation>niets te schrijven</translation>
    </message>
    <message>
        <source>value to write</source>
        <translatorcomment>NOTES: Het getal staat ervoor (&quot;3 waarden te schrijven&quot;): enkelvoud en meervoud zijn aparte teksten.</translatorcomment>
        <translation>waarde te schrijven</translation>
    </message>
    <message>
        <source>values to write</source>
        <translation>waarden te schrijven</translation>
    </message>
    <message>
        <source>value it does not take</source>
        <translation>waarde die de module niet aanneemt</translation>
    </message>
    <message>
        <source>values it does not take</source>
        <translation>waarden die de module niet aanneemt</translation>
    </message>
    <message>
        <source>Nothing to write.</source>
        <translation>Niets te schrijven.</translation>
    </message>
    <message>
        <source>value to write.</source>
        <translation>waarde te schrijven.</translation>
    </message>
    <message>
        <source>values to write.</source>
        <translation>waarden te schrijven.</translation>
    </message>
    <message>
        <source>value already matches and is left alone.</source>
        <translation>waarde komt al overeen en blijft ongemoeid.</translation>
    </message>
    <message>
        <source>values already match and are left alone.</source>
        <translation>waarden komen al overeen en blijven ongemoeid.</translation>
    </message>
    <message>
        <source>value the backup lacks is left alone.</source>
        <translation>waarde die in de back-up ontbreekt blijft ongemoeid.</translation>
    </message>
    <message>
        <source>values the backup lacks are left alone.</source>
        <translation>waarden die in de back-up ontbreken blijven ongemoeid.</translation>
    </message>
    <message>
        <source>value is not written: its module does not take it.</source>
        <translation>waarde wordt niet geschreven: de module neemt haar niet aan.</translation>
    </message>
    <message>
        <source>values are not written: their modules do not take them.</source>
        <translation>waarden worden niet geschreven: hun modules nemen ze niet aan.</translation>
    </message>
    <message>
        <source>&amp;Write 1 Value</source>
        <translation>1 waarde &amp;schrijven</translation>
    </message>
    <message>
        <source>&amp;Write %1 Values</source>
        <translation>%1 waarden &amp;schrijven</translation>
    </message>
    <message>
        <source>Before the first write, the values replaced are saved in %1</source>
        <translation>Voor het eerste schrijven worden de vervangen waarden opgeslagen in %1</translation>
    </message>
</context>
<context>
    <name>RestoreReport</name>
    <message>
        <source>Written and confirmed:</source>
        <translation>Geschreven en bevestigd:</translation>
    </message>
    <message>
        <source>Written, but reads back different:</source>
        <translation>Geschreven, maar teruggelezen anders:</translation>
    </message>
    <message>
        <source>: wrote %1, reads %2</source>
        <translation>: %1 geschreven, leest %2</translation>
    </message>
    <message>
        <source>Written, not confirmed:</source>
        <translation>Geschreven, niet bevestigd:</translation>
    </message>
    <message>
        <source>Perhaps written (no reply from the controller):</source>
        <translation>Misschien geschreven (geen antwoord van de centrale):</translation>
    </message>
    <message>
        <source>Not written:</source>
        <translation>Niet geschreven:</translation>
    </message>
    <message>
        <source>
Not written, the module does not take it:
</source>
        <translation>
Niet geschreven, de module neemt het niet aan:
</translation>
    </message>
    <message>
        <source>
Modules not restored:
</source>
        <translation>
Niet teruggezette modules:
</translation>
    </message>
</context>
<context>
    <name>ResultLayout</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiëren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
</context>
<context>
    <name>ServeAddress</name>
    <message>
        <source>an IPv6 address goes in brackets before the port: [::1]:8080</source>
        <translation>een IPv6-adres staat tussen haken voor de poort: [::1]:8080</translation>
    </message>
    <message>
        <source>the port must be a number from 0 to 65535, not &quot;%1&quot;</source>
        <translation>de poort moet een getal van 0 tot 65535 zijn, niet &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no IPv4 or IPv6 address of this machine</source>
        <translation>&quot;%1&quot; is geen IPv4- of IPv6-adres van deze computer</translation>
    </message>
</context>
<context>
    <name>SettingsSet</name>
    <message>
        <source>Permanent</source>
        <translation>Permanent</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actief</translation>
    </message>
</context>
<context>
    <name>SettingsTables</name>
    <message>
        <source>reported %1, out of range</source>
        <translation>%1 gemeld, buiten bereik</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>Unit %1.%2</source>
        <translation>Eenheid %1.%2</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>%1, version %2</source>
        <translation>%1, versie %2</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Apparaat</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Vermogen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
</context>
<context>
    <name>SheetCommand</name>
    <message>
        <source>The sheet %1 would replace the backup it is made from.</source>
        <translation>Het overzicht %1 zou de back-up vervangen waarvan het gemaakt wordt.</translation>
    </message>
    <message>
        <source>the virtual controller</source>
        <translation>de virtuele centrale</translation>
    </message>
    <message>
        <source>the system on port %1</source>
        <translation>het systeem aan poort %1</translation>
    </message>
    <message>
        <source>In file</source>
        <translation>In bestand</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Nu</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Eerste</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Tweede</translation>
    </message>
    <message>
        <source>Cannot write the sheet: %1</source>
        <translation>Kan het overzicht niet schrijven: %1</translation>
    </message>
    <message>
        <source>%1: the comparison sheet, 1 difference
</source>
        <translation>%1: het vergelijkingsoverzicht, 1 verschil
</translation>
    </message>
    <message>
        <source>%1: the comparison sheet, %2 differences
</source>
        <translation>%1: het vergelijkingsoverzicht, %2 verschillen
</translation>
    </message>
    <message>
        <source>%1: the system sheet, 1 record
</source>
        <translation>%1: het systeemoverzicht, 1 regel
</translation>
    </message>
    <message>
        <source>%1: the system sheet, %2 records
</source>
        <translation>%1: het systeemoverzicht, %2 regels
</translation>
    </message>
</context>
<context>
    <name>SheetCommands</name>
    <message>
        <source>the system</source>
        <translation>het systeem</translation>
    </message>
    <message>
        <source>the system on port %1</source>
        <translation>het systeem aan poort %1</translation>
    </message>
    <message>
        <source>The last backup: %1, made %2</source>
        <translation>De laatste back-up: %1, gemaakt %2</translation>
    </message>
    <message>
        <source>The last comparison: %1 and %2</source>
        <translation>De laatste vergelijking: %1 en %2</translation>
    </message>
    <message>
        <source>A backup file...</source>
        <translation>Een back-upbestand...</translation>
    </message>
    <message>
        <source>A fresh reading of the system</source>
        <translation>Het systeem opnieuw lezen</translation>
    </message>
    <message>
        <source>Print System Sheet</source>
        <translation>Systeemoverzicht afdrukken</translation>
    </message>
    <message>
        <source>The sheet could not be printed: the printer did not take the pages.</source>
        <translation>Het overzicht kon niet worden afgedrukt: de printer nam de pagina&apos;s niet aan.</translation>
    </message>
    <message>
        <source>Export System Sheet</source>
        <translation>Systeemoverzicht exporteren</translation>
    </message>
    <message>
        <source>PDF for print (*.pdf);;Web page (*.html *.htm);;Spreadsheet (*.csv)</source>
        <translation>PDF om af te drukken (*.pdf);;Webpagina (*.html *.htm);;Rekenblad (*.csv)</translation>
    </message>
    <message>
        <source>The sheet was not saved: %1 ends in neither .pdf, .html nor .csv.</source>
        <translation>Het overzicht is niet opgeslagen: %1 eindigt niet op .pdf, .html of .csv.</translation>
    </message>
    <message>
        <source>The sheet could not be saved:
%1</source>
        <translation>Het overzicht kon niet worden opgeslagen:
%1</translation>
    </message>
    <message>
        <source>The sheet is saved in %1.</source>
        <translation>Het overzicht is opgeslagen in %1.</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>%1: a sheet is written as .pdf, .html or .csv</source>
        <translation>%1: een overzicht wordt geschreven als .pdf, .html of .csv</translation>
    </message>
    <message>
        <source>%1: the pages could not be laid out</source>
        <translation>%1: de pagina&apos;s konden niet worden opgemaakt</translation>
    </message>
</context>
<context>
    <name>SheetFile</name>
    <message>
        <source>not a regular file; a sheet replaces only a file</source>
        <translation>geen gewoon bestand; een overzicht vervangt alleen een bestand</translation>
    </message>
</context>
<context>
    <name>SheetPdf</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Pagina %1 van %2</translation>
    </message>
</context>
<context>
    <name>SheetSourceDialog</name>
    <message>
        <source>Which settings should the sheet show?</source>
        <translation>Welke instellingen moet het overzicht tonen?</translation>
    </message>
</context>
<context>
    <name>SheetTexts</name>
    <message>
        <source>Default</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>niet bekend</translation>
    </message>
    <message>
        <source>Default timing</source>
        <translation>Standaardtijd</translation>
    </message>
    <message>
        <source>Device %1 timing</source>
        <translation>Apparaat %1 tijd</translation>
    </message>
    <message>
        <source>Device %1 power</source>
        <translation>Apparaat %1 vermogen</translation>
    </message>
</context>
<context>
    <name>ShowInBrowserDialog</name>
    <message>
        <source>KorvelConfig - Show in Browser</source>
        <translation>KorvelConfig - In browser tonen</translation>
    </message>
    <message>
        <source>Who may open the page</source>
        <translation>Wie de pagina mag openen</translation>
    </message>
    <message>
        <source>This computer only</source>
        <translation>Alleen deze computer</translation>
    </message>
    <message>
        <source>The local network (with a key)</source>
        <translation>Het lokale netwerk (met een sleutel)</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Poort</translation>
    </message>
    <message>
        <source>The network port the page listens on</source>
        <translation>De netwerkpoort waarop de pagina luistert</translation>
    </message>
    <message>
        <source>Start Serving</source>
        <translation>Tonen starten</translation>
    </message>
    <message>
        <source>Stop Serving</source>
        <translation>Tonen stoppen</translation>
    </message>
    <message>
        <source>Copy Address</source>
        <translation>Adres kopiëren</translation>
    </message>
    <message>
        <source>The watch cannot be shown in a browser.</source>
        <translation>De bewaking kan niet in een browser worden getoond.</translation>
    </message>
    <message>
        <source>Not serving.</source>
        <translation>Wordt niet getoond.</translation>
    </message>
    <message>
        <source>Serving, but this computer has no network address to open it at.</source>
        <translation>Wordt getoond, maar deze computer heeft geen netwerkadres om de pagina te openen.</translation>
    </message>
    <message>
        <source>Open the page at:</source>
        <translation>Open de pagina op:</translation>
    </message>
    <message>
        <source>Phones and tablets on the same network as this computer open the page with the address above or the code. The key in the address keeps out everyone who was not given it. The page only shows the watch: nothing on it can change the system.</source>
        <translation>Telefoons en tablets in hetzelfde netwerk als deze computer openen de pagina met het adres hierboven of de code. De sleutel in het adres houdt iedereen buiten die hem niet kreeg. De pagina toont alleen de bewaking: niets erop kan het systeem veranderen.</translation>
    </message>
    <message>
        <source>Only a browser on this computer can open the page. It only shows the watch: nothing on it can change the system.</source>
        <translation>Alleen een browser op deze computer kan de pagina openen. Ze toont alleen de bewaking: niets erop kan het systeem veranderen.</translation>
    </message>
</context>
<context>
    <name>SnapshotComparison</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>The system matches the backup of %1</source>
        <translation>Het systeem komt overeen met de back-up van %1</translation>
    </message>
    <message>
        <source>The backup of %1 matches the backup of %2</source>
        <translation>De back-up van %1 komt overeen met de back-up van %2</translation>
    </message>
    <message>
        <source>Not known: the status scan got no answer from these places, even when asked again.</source>
        <translation>Niet bekend: de statusscan kreeg van deze plaatsen geen antwoord, ook niet na opnieuw vragen.</translation>
    </message>
</context>
<context>
    <name>StatusCommand</name>
    <message>
        <source>The status was read with gaps: %1</source>
        <translation>De status is met hiaten gelezen: %1</translation>
    </message>
</context>
<context>
    <name>StatusDialog</name>
    <message>
        <source>KorvelConfig - Korvel Status</source>
        <translation>KorvelConfig - Korvel-status</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>System Status</source>
        <translation>Systeemstatus</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Protocolversie</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Systeemversie</translation>
    </message>
</context>
<context>
    <name>StatusReport</name>
    <message>
        <source>System Status</source>
        <translation>Systeemstatus</translation>
    </message>
    <message>
        <source>Protocol Version</source>
        <translation>Protocolversie</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>Systeemversie</translation>
    </message>
    <message>
        <source>Controller</source>
        <translatorcomment>NOTES: &quot;Centrale&quot; voor de controller (ZB-E, ZB-K, ZB-N, WZLA).</translatorcomment>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>DIP Switches</source>
        <translation>DIP-schakelaars</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Second unit</source>
        <translation>Tweede eenheid</translation>
    </message>
    <message>
        <source>No modules found.
</source>
        <translation>Geen modules gevonden.
</translation>
    </message>
</context>
<context>
    <name>StatusScan</name>
    <message>
        <source>The controller did not tell its protocol version, so the status was not read. Press Status again.</source>
        <translation>De centrale heeft haar protocolversie niet doorgegeven, dus de status is niet gelezen. Druk nogmaals op Status.</translation>
    </message>
</context>
<context>
    <name>StatusTexts</name>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Rust</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Storing</translation>
    </message>
    <message>
        <source>Hold</source>
        <translatorcomment>NOTES: &quot;Hold&quot; blijft staan: de centrale houdt het systeem vast (geen noodstop); zo staat het ook op de centrale.</translatorcomment>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Not Found</source>
        <translatorcomment>NOTES: &quot;Afwezig&quot;: de statusvelden zijn smal (zo breed als &quot;Not Found&quot;).</translatorcomment>
        <translation>Afwezig</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Afwezig</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation>n.v.t.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Aan</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Uit</translation>
    </message>
    <message>
        <source>Fault+Hold</source>
        <translation>Storing+hold</translation>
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
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protocolversie</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systeemversie</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Present</source>
        <translation>Aanwezig</translation>
    </message>
    <message>
        <source>not known whether a module is there</source>
        <translation>niet bekend of er een module is</translation>
    </message>
</context>
<context>
    <name>SystemSheet</name>
    <message>
        <source>type %1</source>
        <translation>type %1</translation>
    </message>
    <message>
        <source>Track module %1.%2</source>
        <translation>Spoormodule %1.%2</translation>
    </message>
    <message>
        <source>Track module %1</source>
        <translation>Spoormodule %1</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>not known whether a module is there</source>
        <translation>niet bekend of er een module is</translation>
    </message>
    <message>
        <source>none to read</source>
        <translation>niets te lezen</translation>
    </message>
    <message>
        <source>all %1 read</source>
        <translation>alle %1 gelezen</translation>
    </message>
    <message>
        <source>%1 of %2 read</source>
        <translation>%1 van %2 gelezen</translation>
    </message>
    <message>
        <source>found</source>
        <translation>gevonden</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Instelling</translation>
    </message>
    <message>
        <source>What is not known</source>
        <translation>Wat niet bekend is</translation>
    </message>
    <message>
        <source>whether a module is there: the status scan got no answer</source>
        <translation>of er een module is: de statusscan kreeg geen antwoord</translation>
    </message>
    <message>
        <source>reported %1, outside %2</source>
        <translation>%1 gemeld, buiten %2</translation>
    </message>
    <message>
        <source>the value did not arrive</source>
        <translation>de waarde is niet aangekomen</translation>
    </message>
    <message>
        <source>System sheet</source>
        <translation>Systeemoverzicht</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Bron</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Gelezen</translation>
    </message>
    <message>
        <source>Read by</source>
        <translation>Gelezen door</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Centrale</translation>
    </message>
    <message>
        <source>Protocol version</source>
        <translation>Protocolversie</translation>
    </message>
    <message>
        <source>System version</source>
        <translation>Systeemversie</translation>
    </message>
    <message>
        <source>Status view</source>
        <translation>Statusweergave</translation>
    </message>
    <message>
        <source>classic: it tells a KX60 from a KX-R by nothing and shows no second units</source>
        <translation>klassiek: die onderscheidt een KX60 niet van een KX-R en toont geen tweede eenheden</translation>
    </message>
    <message>
        <source>extended</source>
        <translation>uitgebreid</translation>
    </message>
    <message>
        <source>Modules found</source>
        <translation>Modules gevonden</translation>
    </message>
    <message>
        <source>Places not known</source>
        <translation>Plaatsen niet bekend</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Waarden</translation>
    </message>
    <message>
        <source>Values not known</source>
        <translation>Waarden niet bekend</translation>
    </message>
    <message>
        <source>%1 marks a setting whose active and permanent values differ. GX20 timings are in sixtieths of a second, shown in milliseconds; a device timing of 0 follows the unit&apos;s default timing. &quot;%2&quot; marks what the reading could not get: it is never a value.</source>
        <translation>%1 staat bij een instelling waarvan de actieve en de permanente waarde verschillen. GX20-tijden zijn in zestigsten van een seconde, getoond in milliseconden; een apparaattijd van 0 volgt de standaardtijd van de eenheid. &quot;%2&quot; staat bij wat het lezen niet kreeg: het is nooit een waarde.</translation>
    </message>
    <message>
        <source>Made %1 by %2</source>
        <translation>Gemaakt %1 door %2</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Track modules</source>
        <translation>Spoormodules</translation>
    </message>
    <message>
        <source>Read through the classic status view: a KX60 may show as a KX-R, and such a module is read for what both types report.</source>
        <translation>Gelezen via de klassieke statusweergave: een KX60 kan als KX-R verschijnen, en zo&apos;n module wordt gelezen op wat beide typen melden.</translation>
    </message>
    <message>
        <source>No track module with settings to read.</source>
        <translation>Geen spoormodule met instellingen om te lezen.</translation>
    </message>
    <message>
        <source>GX20 %1, version %2</source>
        <translation>GX20 %1, versie %2</translation>
    </message>
    <message>
        <source>Not known</source>
        <translation>Niet bekend</translation>
    </message>
    <message>
        <source>Nothing: every module answered and every value asked for was read.</source>
        <translation>Niets: elke module antwoordde en elke gevraagde waarde is gelezen.</translation>
    </message>
</context>
<context>
    <name>SystemWatchDialog</name>
    <message>
        <source>KorvelConfig - System Watch</source>
        <translation>KorvelConfig - Systeembewaking</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Interval</source>
        <translatorcomment>NOTES: &quot;scan&quot; blijft voor een statusscan; &quot;bewaking&quot; voor watch.</translatorcomment>
        <translation>Interval</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Seconds from one status scan to the next</source>
        <translation>Seconden van de ene statusscan tot de volgende</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wissen</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Opslaan...</translation>
    </message>
    <message>
        <source>Save the events shown as CSV, or as JSON lines (.jsonl)</source>
        <translation>De getoonde gebeurtenissen opslaan als CSV, of als JSON-regels (.jsonl)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiëren</translation>
    </message>
    <message>
        <source>Copy the selected events, or all shown, to the clipboard</source>
        <translation>De gekozen gebeurtenissen, of alle getoonde, naar het klembord kopiëren</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Sinds</translation>
    </message>
    <message>
        <source>All modules</source>
        <translation>Alle modules</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Uur</translation>
    </message>
    <message>
        <source>Exchanges</source>
        <translation>Uitwisselingen</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Bad checksum</source>
        <translation>Foute controlesom</translation>
    </message>
    <message>
        <source>Noise before reply</source>
        <translation>Ruis voor antwoord</translation>
    </message>
    <message>
        <source>Noise bytes</source>
        <translation>Ruisbytes</translation>
    </message>
    <message>
        <source>Reply median ms</source>
        <translation>Antwoord mediaan ms</translation>
    </message>
    <message>
        <source>Reply worst ms</source>
        <translation>Antwoord slechtst ms</translation>
    </message>
    <message>
        <source>Events of</source>
        <translation>Gebeurtenissen van</translation>
    </message>
    <message>
        <source>Stopped after %1 scans</source>
        <translation>Gestopt na %1 scans</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestopt</translation>
    </message>
    <message>
        <source>Waiting for the line</source>
        <translation>Wachten op de lijn</translation>
    </message>
    <message>
        <source>Watching: %1 scans, one every %2 s</source>
        <translation>Bewaking: %1 scans, één per %2 s</translation>
    </message>
    <message>
        <source>; the controller does not answer</source>
        <translation>; de centrale antwoordt niet</translation>
    </message>
    <message>
        <source>Since the start</source>
        <translation>Sinds de start</translation>
    </message>
    <message>
        <source>Save Watch Events</source>
        <translation>Bewakingsgebeurtenissen opslaan</translation>
    </message>
    <message>
        <source>The watch events could not be saved.</source>
        <translation>De bewakingsgebeurtenissen konden niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Time	Module	Event	Was	Now</source>
        <translation>Tijd	Module	Gebeurtenis	Was	Nu</translation>
    </message>
    <message>
        <source>Last 10 min</source>
        <translation>Laatste 10 min</translation>
    </message>
    <message>
        <source>Last hour</source>
        <translation>Laatste uur</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Laatste dag</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alles</translation>
    </message>
    <message>
        <source>Only modules with events</source>
        <translation>Alleen modules met gebeurtenissen</translation>
    </message>
    <message>
        <source>Show only the lanes of modules that changed in the time shown</source>
        <translatorcomment>NOTES: &quot;tijdlijn&quot; voor timeline en &quot;rijen&quot; voor de lanes (één rij per module); &quot;logboek&quot; voor het log van de bewaking.</translatorcomment>
        <translation>Alleen de rijen tonen van modules die in de getoonde tijd veranderden</translation>
    </message>
    <message>
        <source>Save Picture...</source>
        <translation>Afbeelding opslaan...</translation>
    </message>
    <message>
        <source>Save the timeline as shown: PNG, or SVG when the name ends in .svg</source>
        <translation>De tijdlijn opslaan zoals getoond: PNG, of SVG als de naam op .svg eindigt</translation>
    </message>
    <message>
        <source>Save Timeline Picture</source>
        <translation>Tijdlijn als afbeelding opslaan</translation>
    </message>
    <message>
        <source>No port</source>
        <translation>Geen poort</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Poort %1</translation>
    </message>
    <message>
        <source>The timeline picture could not be saved.</source>
        <translation>De afbeelding van de tijdlijn kon niet worden opgeslagen.</translation>
    </message>
    <message>
        <source>Show in Browser...</source>
        <translation>In browser tonen...</translation>
    </message>
    <message>
        <source>Serve the watch as a read-only page to a browser or a phone</source>
        <translation>De bewaking als alleen-lezen pagina tonen in een browser of op een telefoon</translation>
    </message>
</context>
<context>
    <name>TerminalBackupOutput</name>
    <message>
        <source>
Before the first write, the values replaced are saved in %1
</source>
        <translation>
Voor het eerste schrijven worden de vervangen waarden opgeslagen in %1
</translation>
    </message>
</context>
<context>
    <name>TimelineCommand</name>
    <message>
        <source>Cannot draw %1: %2</source>
        <translation>Kan %1 niet tekenen: %2</translation>
    </message>
    <message>
        <source>%1 runs from %2 to %3; the span asked for leaves nothing to draw.</source>
        <translation>%1 loopt van %2 tot %3; in de gevraagde periode valt niets te tekenen.</translation>
    </message>
    <message>
        <source>Cannot draw the timeline: %1</source>
        <translation>Kan de tijdlijn niet tekenen: %1</translation>
    </message>
    <message>
        <source>%1: %2 lanes, %3 events from %4 to %5
</source>
        <translation>%1: %2 rijen, %3 gebeurtenissen van %4 tot %5
</translation>
    </message>
    <message>
        <source>%1: line %2 was cut short by a write that did not finish; it is left out.</source>
        <translation>%1: regel %2 is afgebroken door een schrijfactie die niet afkwam; hij wordt weggelaten.</translation>
    </message>
</context>
<context>
    <name>TimelinePainter</name>
    <message>
        <source>not scanned yet</source>
        <translation>nog niet gescand</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>kan %1 niet schrijven</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>van %1 tot %2</translation>
    </message>
    <message>
        <source>%1 scans</source>
        <translation>%1 scans</translation>
    </message>
    <message>
        <source>scans not recorded</source>
        <translation>scans niet vastgelegd</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4 events</source>
        <translation>%1, %2, %3, %4 gebeurtenissen</translation>
    </message>
    <message>
        <source>Not watched</source>
        <translation>Niet bewaakt</translation>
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
        <translation>%1 u %2 min</translation>
    </message>
    <message>
        <source>%1 d %2 h</source>
        <translation>%1 d %2 u</translation>
    </message>
    <message>
        <source>from %1 to %2 (not watched for %3)</source>
        <translation>van %1 tot %2 (%3 niet bewaakt)</translation>
    </message>
    <message>
        <source>at least %1 scans</source>
        <translation>minstens %1 scans</translation>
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
van %3 tot %4</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>en nog %1</translation>
    </message>
</context>
<context>
    <name>TrackPanels</name>
    <message>
        <source>Check MS mode</source>
        <translation>Controleer MS</translation>
    </message>
    <message>
        <source>Get MS mode</source>
        <translation>Lees MS</translation>
    </message>
</context>
<context>
    <name>TrackProtocol</name>
    <message>
        <source>Fast</source>
        <translatorcomment>NOTES: Snel/Middel/Traag zoals bij zekeringen: de OCD-modus zegt hoe snel een overstroom afschakelt.</translatorcomment>
        <translation>Snel</translation>
    </message>
    <message>
        <source>Moderate</source>
        <translation>Middel</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Traag</translation>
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
        <translation>Enkel</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Dubbel</translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-niveau</translation>
    </message>
    <message>
        <source>Alarm off-delay</source>
        <translation>Alarm-uitvertraging</translation>
    </message>
    <message>
        <source>Alarm on-delay</source>
        <translation>Alarm-aanvertraging</translation>
    </message>
    <message>
        <source>Switch off-delay bank 0</source>
        <translation>Uitschakelvertraging bank 0</translation>
    </message>
    <message>
        <source>Switch off-delay bank 1</source>
        <translation>Uitschakelvertraging bank 1</translation>
    </message>
    <message>
        <source>Switch on-delay bank 0</source>
        <translation>Inschakelvertraging bank 0</translation>
    </message>
    <message>
        <source>Switch on-delay bank 1</source>
        <translation>Inschakelvertraging bank 1</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-verschuiving</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-vermenigvuldiger</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-modus</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-modus</translation>
    </message>
    <message>
        <source>Power control</source>
        <translation>Vermogensregeling</translation>
    </message>
    <message>
        <source>Loop current A</source>
        <translation>Lusstroom A</translation>
    </message>
    <message>
        <source>Loop current B</source>
        <translation>Lusstroom B</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
</context>
<context>
    <name>TrackTab</name>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Permanent</source>
        <translatorcomment>NOTES: &quot;Permanent&quot; blijft staan: zo heten de opgeslagen instellingen van een module in de handleidingen; &quot;actief&quot; zijn de instellingen die nu gelden.</translatorcomment>
        <translation>Permanent</translation>
    </message>
    <message>
        <source>Read and write the stored settings instead of the active ones</source>
        <translation>De opgeslagen instellingen lezen en schrijven in plaats van de actieve</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Onbekend</translation>
    </message>
    <message>
        <source>Module type</source>
        <translation>Moduletype</translation>
    </message>
    <message>
        <source>Erase All</source>
        <translation>Alles wissen</translation>
    </message>
    <message>
        <source>Set %1</source>
        <translatorcomment>NOTES: Zet/Lees voor Set/Get: kort genoeg voor de knoppen; %1 is de naam van de parameter.</translatorcomment>
        <translation>Zet %1</translation>
    </message>
    <message>
        <source>Get %1</source>
        <translation>Lees %1</translation>
    </message>
    <message>
        <source>HFI level</source>
        <translation>HFI-niveau</translation>
    </message>
    <message>
        <source>HFI-level</source>
        <translatorcomment>NOTES: De knoppen hebben een vaste breedte; de titel van het kader noemt de parameter al, dus op de knop volstaat een korte naam (HFI, DC, PWM).</translatorcomment>
        <translation>HFI</translation>
    </message>
    <message>
        <source>Alarm delay</source>
        <translation>Alarmvertraging</translation>
    </message>
    <message>
        <source>Alarm-delay</source>
        <translation>alarm</translation>
    </message>
    <message>
        <source>Off-delay</source>
        <translation>Uit-vertr.</translation>
    </message>
    <message>
        <source>On-delay</source>
        <translation>Aan-vertr.</translation>
    </message>
    <message>
        <source>Switch delay</source>
        <translation>Schakelvertraging</translation>
    </message>
    <message>
        <source>Set Switch-delay</source>
        <translation>Zet vertr.</translation>
    </message>
    <message>
        <source>Get Switch-delay</source>
        <translation>Lees vertr.</translation>
    </message>
    <message>
        <source>DC shift</source>
        <translation>DC-verschuiving</translation>
    </message>
    <message>
        <source>DC-Shift</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>PWM multiplier</source>
        <translation>PWM-vermenigvuldiger</translation>
    </message>
    <message>
        <source>PWM-Mult.</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>OCD mode</source>
        <translation>OCD-modus</translation>
    </message>
    <message>
        <source>OCD-mode</source>
        <translation>OCD</translation>
    </message>
    <message>
        <source>MS mode</source>
        <translation>MS-modus</translation>
    </message>
    <message>
        <source>Set MS-mode</source>
        <translation>Zet MS</translation>
    </message>
    <message>
        <source>Get MS-mode</source>
        <translation>Lees MS</translation>
    </message>
    <message>
        <source>Power control</source>
        <translation>Vermogensregeling</translation>
    </message>
    <message>
        <source>Power CTL</source>
        <translation>vermogen</translation>
    </message>
    <message>
        <source>Loop current</source>
        <translation>Lusstroom</translation>
    </message>
    <message>
        <source>Loop Current</source>
        <translation>lus</translation>
    </message>
    <message>
        <source>Loop A</source>
        <translation>Lus A</translation>
    </message>
    <message>
        <source>Loop B</source>
        <translation>Lus B</translation>
    </message>
    <message>
        <source>Switch delay kind</source>
        <translation>Soort schakelvertraging</translation>
    </message>
    <message>
        <source>Switch delay bank</source>
        <translation>Bank van de schakelvertraging</translation>
    </message>
    <message>
        <source>Bank %1</source>
        <translation>Bank %1</translation>
    </message>
    <message>
        <source>The classic status view cannot tell a KX-R from a KX60, so only what both take is offered.</source>
        <translation>De klassieke statusweergave kan een KX-R niet van een KX60 onderscheiden, dus alleen wat beide aannemen wordt aangeboden.</translation>
    </message>
</context>
<context>
    <name>UndoFile</name>
    <message>
        <source>The values replaced are saved in %1
To undo this restore: %2
</source>
        <translation>De vervangen waarden zijn opgeslagen in %1
Dit terugzetten ongedaan maken: %2
</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made</source>
        <translation>de map %1 kan niet worden aangemaakt</translation>
    </message>
</context>
<context>
    <name>UndoHistoryDialog</name>
    <message>
        <source>Undo an Earlier Restore</source>
        <translation>Eerder terugzetten ongedaan maken</translation>
    </message>
    <message>
        <source>Before it writes, every restore keeps the values it replaces. Choose the restore to undo: its values are restored as from any backup, with the plan shown first.</source>
        <translation>Voordat het schrijft, bewaart elk terugzetten de waarden die het vervangt. Kies het terugzetten dat ongedaan moet worden: de waarden worden teruggezet als uit elke back-up, met eerst het plan.</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Systeem</translation>
    </message>
    <message>
        <source>Values</source>
        <translation>Waarden</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Restores that can be undone</source>
        <translation>Terugzettingen die ongedaan kunnen worden</translation>
    </message>
    <message>
        <source>&amp;Undo...</source>
        <translation>&amp;Ongedaan maken...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>onbekend</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>onleesbaar: %1</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wanneer</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Up</source>
        <translation>Omhoog</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Omlaag</translation>
    </message>
</context>
<context>
    <name>ValueAccess</name>
    <message>
        <source>of an unknown type</source>
        <translation>van onbekend type</translation>
    </message>
    <message>
        <source>The status scan found no GX20 unit %1.</source>
        <translation>De statusscan vond geen GX20-eenheid %1.</translation>
    </message>
    <message>
        <source>The status scan found no track module %1</source>
        <translation>De statusscan vond geen spoormodule %1</translation>
    </message>
    <message>
        <source>: the classic view cannot see second units.</source>
        <translation>: de klassieke weergave ziet geen tweede eenheden.</translation>
    </message>
    <message>
        <source>The settings of %1 cannot be read; only a KX-R or KX60 answers.</source>
        <translation>De instellingen van %1 kunnen niet worden gelezen; alleen een KX-R of KX60 antwoordt.</translation>
    </message>
    <message>
        <source>%1 cannot report %2.</source>
        <translation>%1 kan %2 niet melden.</translation>
    </message>
    <message>
        <source>%1 cannot take %2.</source>
        <translation>%1 kan %2 niet aannemen.</translation>
    </message>
    <message>
        <source>%1 is not sent %2: %3. --force sends it all the same.</source>
        <translation>%2 wordt niet naar %1 gestuurd: %3. --force stuurt het toch.</translation>
    </message>
</context>
<context>
    <name>ValueCommand</name>
    <message>
        <source>No answer from module </source>
        <translation>Geen antwoord van module </translation>
    </message>
    <message>
        <source>No such module: %1. Track modules are kx0..kx15 (kx3.1 or kx19 for the second unit of a KX60), GX20 units gx0..gx7.</source>
        <translation>Geen module %1. Spoormodules zijn kx0..kx15 (kx3.1 of kx19 voor de tweede eenheid van een KX60), GX20-eenheden gx0..gx7.</translation>
    </message>
    <message>
        <source>%1 has no setting %2. Settings: %3.</source>
        <translation>%1 heeft geen instelling %2. Instellingen: %3.</translation>
    </message>
    <message>
        <source>%1 takes %2, not &quot;%3&quot;.</source>
        <translation>%1 verwacht %2, niet &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>%1 reads back %2 for %3, not %4: the value was not confirmed.</source>
        <translation>%1 leest %2 terug voor %3, niet %4: de waarde is niet bevestigd.</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bevestigd</translation>
    </message>
    <message>
        <source>sent, cannot be read back</source>
        <translation>verstuurd, kan niet worden teruggelezen</translation>
    </message>
    <message>
        <source>reads back %1</source>
        <translation>leest %1 terug</translation>
    </message>
    <message>
        <source>sent, no answer to the read-back</source>
        <translation>verstuurd, geen antwoord op het teruglezen</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Waarde</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Betekenis</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultaat</translation>
    </message>
</context>
<context>
    <name>WatchColours</name>
    <message>
        <source>Active / OK</source>
        <translation>Actief / OK</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Rust</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>Fault</source>
        <translation>Storing</translation>
    </message>
    <message>
        <source>Not Found</source>
        <translation>Afwezig</translation>
    </message>
    <message>
        <source>No answer</source>
        <translation>Geen antwoord</translation>
    </message>
</context>
<context>
    <name>WatchCommand</name>
    <message>
        <source>Cannot write the log %1: %2</source>
        <translation>Kan het logboek %1 niet schrijven: %2</translation>
    </message>
    <message>
        <source>for %1 s</source>
        <translation>gedurende %1 s</translation>
    </message>
    <message>
        <source>until Ctrl+C</source>
        <translation>tot Ctrl+C</translation>
    </message>
    <message>
        <source>port </source>
        <translation>poort </translation>
    </message>
    <message>
        <source>Watching %1 with a status scan every %2 s, %3.
</source>
        <translation>Bewaking van %1 met elke %2 s een statusscan, %3.
</translation>
    </message>
    <message>
        <source>Cannot show the watch in a browser: %1</source>
        <translation>Kan de bewaking niet in een browser tonen: %1</translation>
    </message>
    <message>
        <source>Showing the watch read-only at %1
</source>
        <translation>De bewaking is alleen-lezen te zien op %1
</translation>
    </message>
</context>
<context>
    <name>WatchEvent</name>
    <message>
        <source>found</source>
        <translation>gevonden</translation>
    </message>
    <message>
        <source>appeared</source>
        <translation>verschenen</translation>
    </message>
    <message>
        <source>disappeared</source>
        <translation>verdwenen</translation>
    </message>
    <message>
        <source>status</source>
        <translation>status</translation>
    </message>
    <message>
        <source>version</source>
        <translation>versie</translation>
    </message>
    <message>
        <source>type</source>
        <translation>type</translation>
    </message>
    <message>
        <source>system status</source>
        <translation>systeemstatus</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>stil</translation>
    </message>
    <message>
        <source>answering</source>
        <translation>antwoordt weer</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>niet bekend</translation>
    </message>
</context>
<context>
    <name>WatchLog</name>
    <message>
        <source>&quot;time&quot; is no date and time</source>
        <translation>&quot;time&quot; is geen datum en tijd</translation>
    </message>
    <message>
        <source>&quot;module&quot; names no module the watch follows</source>
        <translation>&quot;module&quot; noemt geen module die de bewaking volgt</translation>
    </message>
    <message>
        <source>&quot;event&quot; is no kind of watch event</source>
        <translation>&quot;event&quot; is geen soort bewakingsgebeurtenis</translation>
    </message>
    <message>
        <source>&quot;was&quot; and &quot;now&quot; must be texts</source>
        <translation>&quot;was&quot; en &quot;now&quot; moeten teksten zijn</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>regel %1: %2</translation>
    </message>
    <message>
        <source>larger than a watch log can be (%1 MiB at most)</source>
        <translation>groter dan een bewakingslogboek mag zijn (hoogstens %1 MiB)</translation>
    </message>
    <message>
        <source>the log goes on beyond %1 MiB</source>
        <translation>het logboek gaat verder dan %1 MiB</translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation>langer dan %1 bytes</translation>
    </message>
    <message>
        <source>not a watch event in JSON (korvelctl watch --json --log and the window&apos;s .jsonl save write those)</source>
        <translation>geen bewakingsgebeurtenis in JSON (korvelctl watch --json --log en het opslaan als .jsonl in het venster schrijven die)</translation>
    </message>
    <message>
        <source>a summary without its start, end and scans</source>
        <translation>een samenvatting zonder begin, einde en scans</translation>
    </message>
    <message>
        <source>earlier than the line before it</source>
        <translation>eerder dan de regel ervoor</translation>
    </message>
    <message>
        <source>more than %1 events</source>
        <translation>meer dan %1 gebeurtenissen</translation>
    </message>
    <message>
        <source>no watch events in it</source>
        <translation>er staan geen bewakingsgebeurtenissen in</translation>
    </message>
</context>
<context>
    <name>WatchPage</name>
    <message>
        <source>Watching %1: a status scan every %2 s, the last at %3.</source>
        <translation>Bewaakt %1: elke %2 s een statusscan, de laatste om %3.</translation>
    </message>
    <message>
        <source>Watching %1: waiting for the first scan.</source>
        <translation>Bewaakt %1: wacht op de eerste scan.</translation>
    </message>
    <message>
        <source>The watch is stopped. What it saw last is shown.</source>
        <translation>De bewaking is gestopt. Wat ze het laatst zag, staat hieronder.</translation>
    </message>
    <message>
        <source>The controller does not answer (since %1).</source>
        <translation>De centrale antwoordt niet (sinds %1).</translation>
    </message>
    <message>
        <source>No contact with the watch since %1: the page shows what it saw until then.</source>
        <translation>Geen contact met de bewaking sinds %1: de pagina toont wat ze tot dan zag.</translation>
    </message>
    <message>
        <source>not scanned yet</source>
        <translation>nog niet gescand</translation>
    </message>
    <message>
        <source>No events yet.</source>
        <translation>Nog geen gebeurtenissen.</translation>
    </message>
    <message>
        <source>Since the start</source>
        <translation>Sinds de start</translation>
    </message>
    <message>
        <source>This hour</source>
        <translation>Dit uur</translation>
    </message>
    <message>
        <source>The modules&apos; states over the last hour</source>
        <translation>De toestand van de modules in het laatste uur</translation>
    </message>
    <message>
        <source>This page needs its access key: open the whole address KorvelConfig shows, key included.</source>
        <translation>Deze pagina heeft haar toegangssleutel nodig: open het hele adres dat KorvelConfig toont, met de sleutel.</translation>
    </message>
    <message>
        <source>This page answers only to this computer&apos;s own names (localhost, 127.0.0.1).</source>
        <translation>Deze pagina antwoordt alleen op de eigen namen van deze computer (localhost, 127.0.0.1).</translation>
    </message>
    <message>
        <source>There is no such page.</source>
        <translation>Deze pagina bestaat niet.</translation>
    </message>
    <message>
        <source>This page is read-only: it answers GET and HEAD only.</source>
        <translation>Deze pagina is alleen-lezen: ze beantwoordt alleen GET en HEAD.</translation>
    </message>
    <message>
        <source>This page does not understand what the address asks for.</source>
        <translation>Deze pagina begrijpt niet wat het adres vraagt.</translation>
    </message>
    <message>
        <source>The request&apos;s headers are too long.</source>
        <translation>De headers van het verzoek zijn te lang.</translation>
    </message>
    <message>
        <source>The picture is being drawn; ask again in a moment.</source>
        <translation>De afbeelding wordt getekend; vraag het zo opnieuw.</translation>
    </message>
    <message>
        <source>System Watch - KorvelConfig</source>
        <translation>Systeembewaking - KorvelConfig</translation>
    </message>
    <message>
        <source>System Watch</source>
        <translation>Systeembewaking</translation>
    </message>
    <message>
        <source>Asking the watch...</source>
        <translation>De bewaking wordt gevraagd...</translation>
    </message>
    <message>
        <source>Read only: nothing on this page can change the system.</source>
        <translation>Alleen-lezen: niets op deze pagina kan het systeem veranderen.</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versie</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Sinds</translation>
    </message>
    <message>
        <source>Latest events</source>
        <translation>Laatste gebeurtenissen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Gebeurtenis</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Verandering</translation>
    </message>
    <message>
        <source>Line health</source>
        <translation>Toestand van de lijn</translation>
    </message>
    <message>
        <source>Exchanges</source>
        <translation>Uitwisselingen</translation>
    </message>
    <message>
        <source>Lost replies</source>
        <translation>Verloren antwoorden</translation>
    </message>
    <message>
        <source>Bad checksums</source>
        <translation>Foute controlesommen</translation>
    </message>
    <message>
        <source>Reply median ms</source>
        <translation>Antwoord mediaan ms</translation>
    </message>
    <message>
        <source>Reply worst ms</source>
        <translation>Antwoord slechtst ms</translation>
    </message>
    <message>
        <source>The last hour</source>
        <translation>Het laatste uur</translation>
    </message>
    <message>
        <source>Timeline of the last hour</source>
        <translation>Tijdlijn van het laatste uur</translation>
    </message>
</context>
</TS>
