<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="hu">
<context>
    <name>BoardNotes</name>
    <message>
        <source>○ születik, × elhal</source>
        <translation>○ born, × dies</translation>
    </message>
    <message>
        <source>A szomszédszámok %1 képpontos cellától látszanak</source>
        <translation>Neighbour counts show from %1-pixel cells up</translation>
    </message>
    <message>
        <source>gyors futás közben rejtve</source>
        <translation>hidden while running fast</translation>
    </message>
</context>
<context>
    <name>BoardPictures</name>
    <message>
        <source>Kép mentése</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>PNG kép (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>&amp;Cellaméret:</source>
        <translation>&amp;Cell size:</translation>
    </message>
    <message>
        <source>Animáció mentése</source>
        <translation>Save Animation</translation>
    </message>
    <message>
        <source>GIF animáció (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>&amp;Generációk:</source>
        <translation>&amp;Generations:</translation>
    </message>
    <message>
        <source>&amp;Késleltetés:</source>
        <translation>&amp;Delay:</translation>
    </message>
    <message>
        <source>A kép elkészítése nem sikerült: %1
%2</source>
        <translation>The picture could not be made: %1
%2</translation>
    </message>
    <message>
        <source>A kép mentése nem sikerült: %1
%2</source>
        <translation>The picture could not be saved: %1
%2</translation>
    </message>
    <message>
        <source>A kép elkészült: %1</source>
        <translation>Picture saved: %1</translation>
    </message>
    <message>
        <source>Az animáció készül: %1</source>
        <translation>Making the animation: %1</translation>
    </message>
    <message>
        <source>Mégse</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Az animáció mentése megszakítva.</source>
        <translation>Saving the animation was cancelled.</translation>
    </message>
    <message>
        <source>Az animáció elkészítése nem sikerült: %1
%2</source>
        <translation>The animation could not be made: %1
%2</translation>
    </message>
    <message>
        <source>Az animáció mentése nem sikerült: %1
%2</source>
        <translation>The animation could not be saved: %1
%2</translation>
    </message>
    <message>
        <source>Az animáció elkészült: %1 (%2 kép)</source>
        <translation>Animation saved: %1 (%2 frames)</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>&amp;Fájl</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Megnyitás</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Beolvasás</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Újrabetölt</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Újrabeolvas</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Mentés</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Exportálás…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Kép mentése…</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>Animáció mentése…</source>
        <translation>Save Animation…</translation>
    </message>
    <message>
        <source>Másolás</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Beillesztés</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Kiépés</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Nézet</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Start/Stop</source>
        <translation>Start/Stop</translation>
    </message>
    <message>
        <source>Léptetés</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Népesség</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Nagyítás</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Kicsinyítés</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Cellák törlése</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Teljes képernyő</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Egérkattintás cellába enged</source>
        <translation>Click Enabled</translation>
    </message>
    <message>
        <source>Kattintási engedély</source>
        <translation>Click editing</translation>
    </message>
    <message>
        <source>Visszavonás</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Vissza egy lépést</source>
        <translation>Back One Step</translation>
    </message>
    <message>
        <source>Előre egy lépést</source>
        <translation>Forward One Step</translation>
    </message>
    <message>
        <source>Megállás ismétlődéskor</source>
        <translation>Stop on Repeat</translation>
    </message>
    <message>
        <source>Körbeérő szélek</source>
        <translation>Wrap Around</translation>
    </message>
    <message>
        <source>&amp;Beállítások</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Beállít</source>
        <translation>Config</translation>
    </message>
    <message>
        <source>&amp;Alakzatok</source>
        <translation>Sh&amp;apes</translation>
    </message>
    <message>
        <source>Vízszintes fegyver</source>
        <translation>Gosper Glider Gun</translation>
    </message>
    <message>
        <source>Véletlen</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Összes cella</source>
        <translation>Full Shapes</translation>
    </message>
    <message>
        <source>Függőleges fegyver</source>
        <translation>Vertical Gun</translation>
    </message>
    <message>
        <source>Emoji</source>
        <translation>Emoji</translation>
    </message>
    <message>
        <source>Számok</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>Színes négyzetek</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>Színes cellák</source>
        <translation>Colored cells</translation>
    </message>
    <message>
        <source>Sakk</source>
        <translation>Chess</translation>
    </message>
    <message>
        <source>Sakk figurák</source>
        <translation>Chess pieces</translation>
    </message>
    <message>
        <source>Forgatás</source>
        <translation>Turn</translation>
    </message>
    <message>
        <source>Tükrözés</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>&amp;Segítség</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Névjegy</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Szomszédszámok</source>
        <translation>Neighbour Counts</translation>
    </message>
    <message>
        <source>Következő generáció</source>
        <translation>Next Generation</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>A tábla betöltése nem sikerült: %1
%2</source>
        <translation>The board could not be loaded: %1
%2</translation>
    </message>
    <message>
        <source>A tábla mentése nem sikerült: %1
%2</source>
        <translation>The board could not be saved: %1
%2</translation>
    </message>
    <message>
        <source>A súgóoldal hiányzik a program erőforrásai közül.</source>
        <translation>The help page is missing from the program&apos;s resources.</translation>
    </message>
    <message>
        <source>A mappa nem hozható létre: %1</source>
        <translation>The folder cannot be created: %1</translation>
    </message>
    <message>
        <source>A súgó nem nyitható meg.
%1</source>
        <translation>The help cannot be opened.
%1</translation>
    </message>
    <message>
        <source>A súgó nem nyitható meg: %1
Az asztali környezet nem tudta megnyitni ezt a címet.</source>
        <translation>The help cannot be opened: %1
The desktop could not open this address.</translation>
    </message>
</context>
<context>
    <name>FileWriting</name>
    <message>
        <source>Írás ide: %1
A fogadó fél még nem vett át mindent: %2 bájtból %3 ment át.</source>
        <translation>Writing to: %1
The receiver has not taken everything yet: %3 of %2 bytes sent.</translation>
    </message>
    <message>
        <source>Mégse</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Írás</source>
        <translation>Writing</translation>
    </message>
</context>
<context>
    <name>LocalFiles</name>
    <message>
        <source>%1 bájt</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Nem közönséges fájl.</source>
        <translation>Not a regular file.</translation>
    </message>
    <message>
        <source>Más felhasználó szimbolikus linkje egy közös mappában; a program nem követi.</source>
        <translation>Another user&apos;s symbolic link in a shared folder; the program does not follow it.</translation>
    </message>
    <message>
        <source>A fájl túl nagy (több mint %1).</source>
        <translation>The file is too large (more than %1).</translation>
    </message>
    <message>
        <source>A csővezetéket (FIFO) most senki sem olvassa.</source>
        <translation>Nobody is reading the pipe (FIFO) now.</translation>
    </message>
    <message>
        <source>A fogadó fél túl sokáig nem vett át adatot, ezért az írás félbemaradt: %1 bájtból %2 ment át, a többi nem.</source>
        <translation>The receiver took no data for too long, so writing stopped halfway: %2 of %1 bytes were sent, the rest were not.</translation>
    </message>
    <message>
        <source>Az írás megszakadt: %1 bájtból %2 ment át, a többi nem.</source>
        <translation>Writing was interrupted: %2 of %1 bytes were sent, the rest were not.</translation>
    </message>
</context>
<context>
    <name>PatternCommands</name>
    <message>
        <source>A vágólap üres.</source>
        <translation>The clipboard is empty.</translation>
    </message>
    <message>
        <source>A vágólapon nincs szöveg, csak más formátumú adat (%1).</source>
        <translation>The clipboard holds no text, only data in other formats (%1).</translation>
    </message>
    <message>
        <source>A vágólapot birtokló program nem válaszolt, nem adta át a vágólap tartalmát.</source>
        <translation>The program that owns the clipboard did not answer and did not hand over its contents.</translation>
    </message>
    <message>
        <source>A vágólap üres, vagy az azt birtokló program nem adta át a tartalmát.</source>
        <translation>The clipboard is empty, or the program that owns it did not hand over its contents.</translation>
    </message>
    <message>
        <source>A vágólapon lévő szöveg túl nagy: %1 bájt (legfeljebb %2 lehet).</source>
        <translation>The text on the clipboard is too large: %1 bytes (at most %2).</translation>
    </message>
    <message>
        <source>a szöveg %1. bájtjánál (0x%2 kódú bájt)</source>
        <translation>at byte %1 of the text (byte 0x%2)</translation>
    </message>
    <message>
        <source>A vágólap szövege nem érvényes UTF-8: hibás bájtsorozat %1.</source>
        <translation>The text on the clipboard is not valid UTF-8: bad byte sequence %1.</translation>
    </message>
    <message>
        <source>A vágólap szövege UTF-16 bájtsorrend-jelölővel kezdődik, de nem érvényes UTF-16: hibás kódegység %1.</source>
        <translation>The text on the clipboard starts with a UTF-16 byte order mark but is not valid UTF-16: bad code unit %1.</translation>
    </message>
    <message>
        <source>A minta %1 élő sejtje nem fért el a táblán.</source>
        <translation>%1 live cells of the pattern did not fit on the board.</translation>
    </message>
    <message>
        <source>A minta beillesztése nem sikerült: vágólap
%1</source>
        <translation>The pattern could not be pasted: clipboard
%1</translation>
    </message>
    <message>
        <source>A minta exportálása nem sikerült: %1
%2</source>
        <translation>The pattern could not be exported: %1
%2</translation>
    </message>
</context>
<context>
    <name>PopulationGraph</name>
    <message>
        <source>Még nincs adat</source>
        <translation>No data yet</translation>
    </message>
    <message>
        <source>Élő sejtek</source>
        <translation>Live cells</translation>
    </message>
    <message>
        <source>Generáció</source>
        <translation>Generation</translation>
    </message>
</context>
<context>
    <name>ProblemTexts</name>
    <message>
        <source>0x%1 kódú bájt</source>
        <translation>byte 0x%1</translation>
    </message>
    <message>
        <source> (RLE-ként olvasva, mert az első sora &quot;#&quot; jellel, az RLE megjegyzésjelével kezdődik; a .cells megjegyzések &quot;!&quot; jellel kezdődnek)</source>
        <translation> (read as RLE because its first line starts with &quot;#&quot;, the RLE comment mark; .cells comments start with &quot;!&quot;)</translation>
    </message>
    <message>
        <source>a szöveg üres, nincs benne minta</source>
        <translation>the text is empty, it holds no pattern</translation>
    </message>
    <message>
        <source>váratlan karakter: %1</source>
        <translation>unexpected character: %1</translation>
    </message>
    <message>
        <source>váratlan karakter: %1 (egy .cells sorban csak . és O állhat)</source>
        <translation>unexpected character: %1 (a .cells row holds only . and O)</translation>
    </message>
    <message>
        <source>váratlan karakter: %1 (nem RLE, .cells vagy Life 1.06 minta, és nem is nullákból és egyesekből álló sorok)</source>
        <translation>unexpected character: %1 (not an RLE, .cells or Life 1.06 pattern, nor rows of zeros and ones)</translation>
    </message>
    <message>
        <source>a minta túl nagy (széltében vagy hosszában több mint %1 sejt)</source>
        <translation>the pattern is too large (more than %1 cells wide or high)</translation>
    </message>
    <message>
        <source>az RLE-fejléc (&quot;x = SZÉLESSÉG, y = MAGASSÁG&quot;) helyén ez áll: &apos;%1&apos;</source>
        <translation>where the RLE header (&quot;x = WIDTH, y = HEIGHT&quot;) should be: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>a szöveg végéig nincs RLE-fejléc (x = SZÉLESSÉG, y = MAGASSÁG)</source>
        <translation>no RLE header (x = WIDTH, y = HEIGHT) up to the end of the text</translation>
    </message>
    <message>
        <source>a minta mérete (%1) túl nagy (legfeljebb %2)</source>
        <translation>the pattern size (%1) is too large (at most %2)</translation>
    </message>
    <message>
        <source>nem támogatott szabály: %1 (a program a B3/S23 vagy 23/3 alakú szabályokat olvassa, 0 és 8 közötti szomszédszámokkal)</source>
        <translation>unsupported rule: %1 (the program reads rules written as B3/S23 or 23/3, with neighbour counts from 0 to 8)</translation>
    </message>
    <message>
        <source>nem támogatott szabály: %1 (élő szomszéd nélkül is életre keltené a sejteket, így a tábla üres környezetét is élő sejtekkel töltené meg)</source>
        <translation>unsupported rule: %1 (it would bring cells to life with no live neighbour, filling the empty surroundings of the board with live cells)</translation>
    </message>
    <message>
        <source>nem támogatott tábla: &apos;%1&apos; (a program a &quot;:TSZÉLESSÉG,MAGASSÁG&quot; tóruszt és a &quot;:PSZÉLESSÉG,MAGASSÁG&quot; síkot olvassa, pozitív egész méretekkel)</source>
        <translation>unsupported board: &apos;%1&apos; (the program reads the torus &quot;:TWIDTH,HEIGHT&quot; and the plane &quot;:PWIDTH,HEIGHT&quot;, with positive whole sizes)</translation>
    </message>
    <message>
        <source>többállapotú sejt: %1 (a Vetrolia csak kétállapotú szabályokat futtat)</source>
        <translation>multi-state cell: %1 (Vetrolia runs two-state rules only)</translation>
    </message>
    <message>
        <source>az ismétlésszám 0</source>
        <translation>the run count is 0</translation>
    </message>
    <message>
        <source>az ismétlésszám (%1) után nem b, o vagy $ következik</source>
        <translation>the run count (%1) is not followed by b, o or $</translation>
    </message>
    <message>
        <source>az ismétlésszám túl nagy (legfeljebb %1)</source>
        <translation>the run count is too large (at most %1)</translation>
    </message>
    <message>
        <source>a &quot;#Life 1.06&quot; sor helyén ez áll: &apos;%1&apos;</source>
        <translation>where the &quot;#Life 1.06&quot; line should be: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>nem támogatott formátum: &apos;%1&apos; (a program a Life 1.06 formátumot olvassa)</source>
        <translation>unsupported format: &apos;%1&apos; (the program reads the Life 1.06 format)</translation>
    </message>
    <message>
        <source>a szöveg végéig nincs &quot;#Life 1.06&quot; sor</source>
        <translation>no &quot;#Life 1.06&quot; line up to the end of the text</translation>
    </message>
    <message>
        <source>két egész szám (&quot;X Y&quot;) helyén ez áll: &apos;%1&apos;</source>
        <translation>where two whole numbers (&quot;X Y&quot;) should be: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>a koordináta kívül esik a tartományon (mindkét irányban legfeljebb %1)</source>
        <translation>the coordinate is out of range (at most %1 either way)</translation>
    </message>
    <message>
        <source>Nincs ilyen fájl vagy mappa.</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>Nincs hozzá jogosultság.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>A művelet nem engedélyezett.</source>
        <translation>Operation not permitted.</translation>
    </message>
    <message>
        <source>Ez egy mappa, nem fájl.</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>Az útvonal egyik tagja nem mappa.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Nincs több hely a lemezen.</source>
        <translation>No space left on the disk.</translation>
    </message>
    <message>
        <source>Elfogyott a lemezkvóta.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>A fájlrendszer csak olvasható.</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>A fájl túllépné a megengedett legnagyobb méretet.</source>
        <translation>The file would exceed the largest size allowed.</translation>
    </message>
    <message>
        <source>A fájlnév túl hosszú.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>Túl sok szimbolikus link az útvonalon.</source>
        <translation>Too many symbolic links in the path.</translation>
    </message>
    <message>
        <source>Bemeneti/kimeneti hiba.</source>
        <translation>Input/output error.</translation>
    </message>
    <message>
        <source>Az eszköz vagy az erőforrás foglalt.</source>
        <translation>The device or resource is busy.</translation>
    </message>
    <message>
        <source>A fájlt egy futó program használja.</source>
        <translation>The file is in use by a running program.</translation>
    </message>
    <message>
        <source>A fájl már létezik.</source>
        <translation>The file already exists.</translation>
    </message>
    <message>
        <source>Túl sok a megnyitott fájl.</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>Túl sok a megnyitott fájl a rendszerben.</source>
        <translation>Too many open files in the system.</translation>
    </message>
    <message>
        <source>A fájl nem vihető át másik fájlrendszerre.</source>
        <translation>The file cannot be moved to another file system.</translation>
    </message>
    <message>
        <source>Érvénytelen fájlnév vagy művelet.</source>
        <translation>Invalid file name or operation.</translation>
    </message>
    <message>
        <source>Nincs ilyen eszköz, vagy a csővezetéket (FIFO) senki sem olvassa.</source>
        <translation>No such device, or nobody is reading the pipe (FIFO).</translation>
    </message>
    <message>
        <source>A csővezeték másik vége bezárult.</source>
        <translation>The other end of the pipe was closed.</translation>
    </message>
    <message>
        <source>Nincs ilyen eszköz.</source>
        <translation>No such device.</translation>
    </message>
    <message>
        <source>Az erőforrás átmenetileg nem érhető el.</source>
        <translation>The resource is temporarily unavailable.</translation>
    </message>
    <message>
        <source>Nincs elég memória.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>A hálózati fájlrendszeren a fájl már nem érhető el.</source>
        <translation>The file is no longer available on the network file system.</translation>
    </message>
    <message>
        <source>%1. sor: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>ToolBarStrip</name>
    <message>
        <source>Oszlopszám</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>SorokSzáma</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source> Szélesség</source>
        <translation> Width</translation>
    </message>
    <message>
        <source>Magasság</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Sebesség</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Eszköztár</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Visszacsatolás</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Generáció</source>
        <translation>Generation</translation>
    </message>
</context>
<context>
    <name>WindowBuilder</name>
    <message>
        <source>Life minták (*.rle *.cells *.lif *.life)</source>
        <translation>Life patterns (*.rle *.cells *.lif *.life)</translation>
    </message>
</context>
<context>
    <name>WindowSettings</name>
    <message>
        <source>A fájl NUL bájtot vagy UTF-16 szöveget tartalmaz, amelyet a program nem tud változatlanul megtartani.</source>
        <translation>The file holds a NUL byte or UTF-16 text, which the program cannot keep unchanged.</translation>
    </message>
    <message>
        <source>A beállítások nem olvashatók, és kilépéskor sem lesznek mentve</source>
        <translation>The settings cannot be read and will not be saved at exit either</translation>
    </message>
    <message>
        <source>A beállítások nem lettek mentve</source>
        <translation>The settings were not saved</translation>
    </message>
</context>
<context>
    <name>vetrolia::PopulationWindow</name>
    <message>
        <source>Népesség</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Mentés CSV-ként…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message>
        <source>Generáció: –   Élő sejtek: –</source>
        <translation>Generation: –   Live cells: –</translation>
    </message>
    <message>
        <source>Generáció: %1   Élő sejtek: %2</source>
        <translation>Generation: %1   Live cells: %2</translation>
    </message>
    <message>
        <source>A népesség mentése nem sikerült: %1
%2</source>
        <translation>The population could not be saved: %1
%2</translation>
    </message>
</context>
<context>
    <name>vetrolia::TAbout</name>
    <message>
        <source>Infó</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Névjegy</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ini fájl útvonala:
</source>
        <translation>INI file path:
</translation>
    </message>
    <message>
        <source>Eula</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vetrolia::TMainForm</name>
    <message>
        <source>A beállítások nem olvashatók, és kilépéskor sem lesznek mentve: %1 (%2)</source>
        <translation>The settings cannot be read and will not be saved at exit either: %1 (%2)</translation>
    </message>
    <message>
        <source>A beállítások nem lettek mentve: %1</source>
        <translation>The settings were not saved: %1</translation>
    </message>
    <message>
        <source>Kihalt a(z) %1. generációban</source>
        <translation>Died out in generation %1</translation>
    </message>
    <message>
        <source>Ismétlődik a(z) %1. generációtól, periódus: %2</source>
        <translation>Repeats from generation %1, period: %2</translation>
    </message>
    <message>
        <source>Ennél korábbi állapot nincs megőrizve</source>
        <translation>No earlier state is kept</translation>
    </message>
    <message>
        <source>Nincs következő állapot</source>
        <translation>There is no next state</translation>
    </message>
    <message>
        <source>A(z) %1. generáció már nincs megőrizve</source>
        <translation>Generation %1 is no longer kept</translation>
    </message>
    <message>
        <source>Körbeérő táblán nincs szerepe: minden cella lép</source>
        <translation>No effect on a wrap-around board: every cell steps</translation>
    </message>
    <message>
        <source>Szabály: %1</source>
        <translation>Rule: %1</translation>
    </message>
    <message>
        <source>Élő sejtek: %1</source>
        <translation>Live cells: %1</translation>
    </message>
    <message>
        <source>Forgatás: %1°</source>
        <translation>Rotation: %1°</translation>
    </message>
    <message>
        <source>, tükrözve</source>
        <translation>, mirrored</translation>
    </message>
    <message>
        <source>A minta szabálya lett érvényes: %1.</source>
        <translation>The pattern&apos;s rule now applies: %1.</translation>
    </message>
    <message>
        <source>A minta körbeérő táblára készült: a szélek körbeérnek.</source>
        <translation>The pattern was made for a wrap-around board: the edges now wrap around.</translation>
    </message>
    <message>
        <source>A minta határolt táblára készült: a szélek nem érnek körbe.</source>
        <translation>The pattern was made for a bounded board: the edges no longer wrap around.</translation>
    </message>
</context>
<context>
    <name>vetrolia::TSetForm</name>
    <message>
        <source>Válassz a listából, vagy írj be egy szabályt, például B36/S23</source>
        <translation>Pick one from the list, or type a rule, for example B36/S23</translation>
    </message>
    <message>
        <source>Nem használható szabály: élő szomszéd nélkül is életre keltené a sejteket, így a tábla üres környezetét is élő sejtekkel töltené meg</source>
        <translation>Unusable rule: it would bring cells to life with no live neighbour, filling the empty surroundings of the board with live cells</translation>
    </message>
    <message>
        <source>Nem szabály: B…/S… alakban add meg, például B36/S23</source>
        <translation>Not a rule: write it as B…/S…, for example B36/S23</translation>
    </message>
    <message>
        <source>Beállítások</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Bezár</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Alapértelmezések</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Szabály:</source>
        <translation>Rule:</translation>
    </message>
    <message>
        <source>Nyelv:</source>
        <translation>Language:</translation>
    </message>
</context>
</TS>
