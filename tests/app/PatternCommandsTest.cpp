// Patterns in the Life community's formats from the window: open, reload and
// drop of pattern files, paste and copy through the clipboard, export.
#include "BoardCells.h"
#include "MainWindowTest.h"
#include "storage/PatternFile.h"
#include "view/BoardGrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vetrolia;

namespace {

// The body decodes row by row: "bob" is dead, live, dead and gives (1, 0); "2bo" is two dead and
// one live and gives (2, 1); "3o" gives the whole third row. Those are the five cells of Glider,
// so text and set must change together.
const char *const GliderRle = "#N Glider\nx = 3, y = 3, rule = B3/S23\nbob$2bo$3o!\n";
// Pairs are column first, then row, counted from the pattern's own top-left corner; a test shifts
// them to where it expects the pattern.
const CellSet Glider = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
// Where a 3 x 3 pattern goes, centred on the 113 x 63 board the window starts with.
constexpr int CentreCol = (113 - 3) / 2;
// With the column above, the glider's corner lands on (55, 30). The division drops a remainder,
// which shows with even sizes: a 4-wide pattern starts at (113 - 4) / 2 = 54.
constexpr int CentreRow = (63 - 3) / 2;

// Fixture that feeds pattern text to the window by file, drop or clipboard. Commands run
// synchronously on the form, so a test can compare the matrices, the failures the desktop
// collected and the status bar right after each call.
class PatternCommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        startStopped();
    }

    // Returns the full path inside the temporary folder. The file is closed when the local goes
    // out of scope, so its bytes are on disk before the caller hands the name to the window. The
    // open check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    QString write(const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // A file that cannot be opened reads as empty, so a missing export shows up as a mismatch
    // against the expected text, not as an error of its own.
    static QByteArray readAll(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Calls the form's drop handler directly instead of simulating a drag. The event keeps just a
    // pointer to the mime data, so that object is declared first and outlives it. The tests expect
    // a dropped pattern centred, whatever the drop position (5, 5) says.
    void drop(const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        form->StringGrid1DragDrop(&event);
    }
    QString statusMessage() const { return form->statusBar()->currentMessage(); }

    // Removes itself and everything in it when the fixture is destroyed, so each test starts with
    // an empty folder.
    QTemporaryDir dir;
};

TEST_F(PatternCommandsTest, OpenReloadAndDropCentreAPatternOnTheClearedBoard)
{
    TMainForm &f = *form;
    const CellSet centred = shifted(Glider, CentreCol, CentreRow);
    // The answer has to be set before the command runs: it stands for the name the user picks in
    // the file dialog, and the label is compared with it below.
    desktop->answer = write("glider.rle", GliderRle);
    f.ActionOpenExecute();
    EXPECT_TRUE(desktop->failures.isEmpty()) << desktop->failures.join("|").toStdString();
    EXPECT_EQ(liveCells(f.Matrix), centred) << "the guns are gone: the board is replaced";
    EXPECT_EQ(liveCells(f.LoadedMatrix), centred);
    EXPECT_EQ(f.FileNameLabel->text(), desktop->answer);

    // Clearing first makes the reload prove something: without it the glider from the open would
    // still be on the board and the check would pass even if the reload did nothing.
    f.ClearActionExecute();
    f.ActionReloadExecute();
    EXPECT_EQ(liveCells(f.Matrix), centred);

    f.ClearActionExecute();
    // The same glider as plaintext, with rows shorter than three cells: the cells missing at the
    // end of ".O" count as dead. The board was cleared just before, so the glider can come from
    // the drop alone.
    drop(write("glider.cells", "!Name: Glider\n.O\n..O\nOOO\n"));
    EXPECT_EQ(liveCells(f.Matrix), centred);
    EXPECT_EQ(liveCells(f.NewMatrix), centred);
}

// Rows of "." and "O" are a board file unless the name ends in .cells, and an
// RLE count may stand on the line before its tag: through the window too.
TEST_F(PatternCommandsTest, PlaintextIsToldByItsFirstLineOrItsNameAndSplitCountsAreRead)
{
    TMainForm &f = *form;
    // One text, two readings, told apart by "*". As a board file it is not live, so the second row
    // gives columns 1 and 3; as plaintext it is live like "O", so the second row gives all four
    // columns.
    const QByteArray rows = ".O.O\n*O*O\n";
    desktop->answer = write("rows.txt", rows);
    f.ActionOpenExecute();
    EXPECT_EQ(liveCells(f.Matrix), (CellSet{{1, 0}, {3, 0}, {1, 1}, {3, 1}})) << "a board file, from the top-left";

    drop(write("rows.cells", rows));
    // The pattern is 4 x 2 here, so its corner is (54, 30), one column left of the glider's.
    EXPECT_EQ(liveCells(f.Matrix), shifted(CellSet{{1, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}, (113 - 4) / 2,
                                           (63 - 2) / 2))
        << "a plaintext pattern, centred";

    // Both counts stand at the end of a line and belong to the tag on the next: "2" then "b" is
    // two dead cells, "3" then "o" three live ones. A reader that dropped the count at the line
    // break would give another shape. The text also has CRLF line ends and a header without a
    // rule.
    desktop->answer = write("glider.rle", "x = 3, y = 3\r\nbo$2\r\nbo$3\r\no!\r\n");
    f.ActionOpenExecute();
    EXPECT_TRUE(desktop->failures.isEmpty()) << desktop->failures.join("|").toStdString();
    EXPECT_EQ(liveCells(f.Matrix), shifted(Glider, CentreCol, CentreRow));
}

TEST_F(PatternCommandsTest, ARefusedPatternSaysWhyAndLeavesTheBoard)
{
    TMainForm &f = *form;
    // A full copy taken before the command, so that a board partly changed by a refused file would
    // differ from it.
    const FOMATRIX before = f.Matrix;
    desktop->answer = write("flood.rle", "x = 3, y = 1, rule = B036/S23\n3o!\n");
    f.ActionOpenExecute();
    EXPECT_EQ(desktop->failures,
              QStringList{"A tábla betöltése nem sikerült: " + desktop->answer +
                          "\n1. sor: nem támogatott szabály: B036/S23 (élő szomszéd nélkül is életre keltené a "
                          "sejteket, így a tábla üres környezetét is élő sejtekkel töltené meg)"});
    EXPECT_EQ(f.Matrix, before);
    // No file has been opened before in this test, so the label must still be empty: a refused
    // name is not taken over as the current file.
    EXPECT_TRUE(f.FileNameLabel->text().isEmpty());
}

TEST_F(PatternCommandsTest, APatternWiderThanTheBoardIsClippedAndTheStatusBarSaysHowMuch)
{
    desktop->answer = write("wide.rle", "x = 200, y = 1\n200o!\n");
    form->ActionOpenExecute();
    // One row of 200 live cells on 113 columns keeps 113 and loses 200 - 113 = 87, the number in
    // the status bar. The count is the same wherever the row is placed, as long as it covers the
    // board's width.
    EXPECT_EQ(population(form->Matrix, form->boardSize()), 113);
    EXPECT_EQ(statusMessage(), "A minta 87 élő sejtje nem fért el a táblán.");
}

TEST_F(PatternCommandsTest, PasteStampsAtTheSelectedCellOrCentredLikeAPaletteStamp)
{
    TMainForm &f = *form;
    f.ClearActionExecute();
    // Switches to digit mode, which the check on Texts below depends on.
    f.BinActionExecute();
    QGuiApplication::clipboard()->setText(GliderRle);
    // Without a selected cell the paste centres the pattern. The check is fatal because with a
    // selection the next paste would land elsewhere and test the other case.
    ASSERT_EQ(f.StringGrid1->selectedRow(), -1);
    f.PasteActionExecute();
    EXPECT_EQ(liveCells(f.Matrix), shifted(Glider, CentreCol, CentreRow));

    // The selected cell, column 10 and row 12, becomes the pattern's top-left corner even though
    // that corner is dead in a glider. The live cells are then (11, 12), (12, 13) and (10, 14) to
    // (12, 14).
    f.StringGrid1->selectCell(10, 12);
    QGuiApplication::clipboard()->setText("010\n001\n111\n"); // rows of 0/1 paste too
    f.PasteActionExecute();
    // The expected board is the union of both gliders. They lie far apart and share no cell, so it
    // holds ten cells, and the first paste must survive the second.
    const CellSet both = [&] {
        CellSet cells = shifted(Glider, CentreCol, CentreRow);
        const CellSet second = shifted(Glider, 10, 12);
        cells.insert(second.begin(), second.end());
        return cells;
    }();
    EXPECT_EQ(liveCells(f.Matrix), both) << "cells only turn live";
    EXPECT_EQ(liveCells(f.NewMatrix), both);
    EXPECT_EQ(f.Texts.at(11, 12), OneText) << "digit mode shows the stamp's ones";
    // One undo entry for each cell turned live: five from the first paste and five from the
    // second.
    EXPECT_EQ(f.UndoList.size(), 10u);
    f.UndoActionExecute();
    // (12, 14) is the glider's last cell in row order, (2, 2), moved by (10, 12), so a single undo
    // takes back that one and not the whole stamp.
    EXPECT_FALSE(f.Matrix.alive(12, 14)) << "the pasted cells are undone one by one, newest first";

    // The last column is 112 and the last row 62. The glider's (1, 0) lands on (112, 61), while
    // (2, 1) would need column 113 and the bottom row would need row 63, so four of five cells are
    // lost. The clipboard still holds the 0/1 rows.
    f.StringGrid1->selectCell(111, 61); // only the top cell, (1, 0), fits
    f.PasteActionExecute();
    EXPECT_EQ(statusMessage(), "A minta 4 élő sejtje nem fért el a táblán.");
}

TEST_F(PatternCommandsTest, AnUnreadableClipboardSaysWhyInHungarianAndLeavesTheBoard)
{
    const FOMATRIX before = form->Matrix;
    const struct {
        const char *text;
        const char *reason;
    } cases[] = {
        {"hello world", "1. sor: váratlan karakter: 'h' (nem RLE, .cells vagy Life 1.06 minta, "
                        "és nem is nullákból és egyesekből álló sorok)"},
        {"", "1. sor: a szöveg üres, nincs benne minta"},
        {"x = 2, y = 2\n2A!\n",
         "2. sor: többállapotú sejt: 'A' (a Vetrolia csak kétállapotú szabályokat futtat)"},
        // A .cells text with "#" comments is taken for RLE, and told so.
        {"# glider\n.O\n..O\nOOO\n",
         "2. sor: az RLE-fejléc (\"x = SZÉLESSÉG, y = MAGASSÁG\") helyén ez áll: '.O' (RLE-ként olvasva, mert az első "
         "sora \"#\" jellel, az RLE megjegyzésjelével kezdődik; a .cells megjegyzések \"!\" jellel kezdődnek)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that the list compared below holds one message and not those
        // of earlier cases too.
        desktop->failures.clear();
        QGuiApplication::clipboard()->setText(c.text);
        form->PasteActionExecute();
        EXPECT_EQ(desktop->failures,
                  QStringList{QStringLiteral("A minta beillesztése nem sikerült: vágólap\n") + QString::fromUtf8(c.reason)});
        EXPECT_EQ(form->Matrix, before);
    }
}

// The clipboard's own bytes, in the format a test names.
void putOnClipboard(const QByteArray &bytes, const QString &format = QStringLiteral("text/plain"))
{
    // The clipboard takes ownership of the object, so it is made with new and not deleted here.
    // Setting raw bytes, unlike setText, lets a test hand over sequences that no decoded string
    // could hold.
    auto *data = new QMimeData;
    data->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

QString pasteFailure(const char *reason) { return "A minta beillesztése nem sikerült: vágólap\n" + QString::fromUtf8(reason); }

// The limit is a pattern file's, counted on the bytes the clipboard holds:
// padding after the glider's "!" keeps it a pattern at any size.
TEST_F(PatternCommandsTest, AClipboardOverThePatternFileLimitIsRefusedByItsBytes)
{
    TMainForm &f = *form;
    f.ClearActionExecute();
    const FOMATRIX before = f.Matrix;
    QByteArray text(GliderRle);
    // Pads to one byte over the limit: 16 MiB is 16777216, so the text has 16777217 bytes, the
    // number in the message. The cast keeps the subtraction in the signed type that size()
    // returns.
    text.append(qsizetype(PatternFileLimit) - text.size() + 1, '\n');
    putOnClipboard(text);
    f.PasteActionExecute();
    EXPECT_EQ(desktop->failures,
              QStringList{pasteFailure("A vágólapon lévő szöveg túl nagy: 16777217 bájt (legfeljebb 16 MiB lehet).")});
    EXPECT_EQ(f.Matrix, before);
    // A refused paste leaves no undo step behind either.
    EXPECT_TRUE(f.UndoList.empty());

    desktop->failures.clear();
    // Drops one newline and lands exactly on the limit, which shows that the limit itself is still
    // allowed.
    text.chop(1);
    putOnClipboard(text);
    f.PasteActionExecute();
    EXPECT_TRUE(desktop->failures.isEmpty()) << desktop->failures.join("|").toStdString();
    EXPECT_EQ(liveCells(f.Matrix), shifted(Glider, CentreCol, CentreRow)) << "exactly the limit pastes";
}

// The bytes are decoded as they are, UTF-16 after its byte-order mark: a
// fault is named where it is, not by the replacement character's 0xEF.
TEST_F(PatternCommandsTest, TheClipboardsBytesAreDecodedStrictlyAndFaultsNamedWhereTheyAre)
{
    TMainForm &f = *form;
    const FOMATRIX before = f.Matrix;
    // Positions count from 1 and include a byte-order mark: 13 bytes of header line and "bo" put
    // 0xFF at 16; three bytes of mark and four of "010\n" put 0xC3 at 8. In UTF-16 the fifth byte
    // starts a high surrogate without its partner, or is half a unit. Literals are split where an
    // escape would swallow the next digit, and lengths are given where the bytes contain zeros.
    const struct {
        QByteArray bytes;
        const char *reason;
    } refused[] = {
        {"x = 3, y = 3\nbo\xFF$2bo$3o!\n",
         "A vágólap szövege nem érvényes UTF-8: hibás bájtsorozat a szöveg 16. bájtjánál (0xFF kódú bájt)."},
        {"\xEF\xBB\xBF" "010\n\xC3", // cut short at the end
         "A vágólap szövege nem érvényes UTF-8: hibás bájtsorozat a szöveg 8. bájtjánál (0xC3 kódú bájt)."},
        {QByteArray("\xFF\xFE" "b\0\x3D\xD8o\0!\0", 10),
         "A vágólap szövege UTF-16 bájtsorrend-jelölővel kezdődik, de nem érvényes UTF-16: hibás kódegység a "
         "szöveg 5. bájtjánál (0x3D kódú bájt)."},
        {QByteArray("\xFE\xFF\0" "0\0", 5),
         "A vágólap szövege UTF-16 bájtsorrend-jelölővel kezdődik, de nem érvényes UTF-16: hibás kódegység a "
         "szöveg 5. bájtjánál (0x00 kódú bájt)."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        desktop->failures.clear();
        putOnClipboard(c.bytes);
        f.PasteActionExecute();
        EXPECT_EQ(desktop->failures, QStringList{pasteFailure(c.reason)});
        EXPECT_EQ(f.Matrix, before);
    }

    const QString glider = QString::fromUtf8(GliderRle);
    // Builds the glider's text as UTF-16 bytes behind the mark of the chosen order. "#" is 0x0023,
    // so it becomes 23 00 in little endian and 00 23 in big endian.
    const auto utf16 = [&](QSysInfo::Endian order) {
        QByteArray bytes = order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        for (const QChar c : glider) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
            bytes.append(order == QSysInfo::LittleEndian ? low : high);
            bytes.append(order == QSysInfo::LittleEndian ? high : low);
        }
        return bytes;
    };
    const struct {
        const char *name;
        QByteArray bytes;
        QString format;
    } pasted[] = {
        {"UTF-16 LE", utf16(QSysInfo::LittleEndian), "text/plain"},
        {"UTF-16 BE", utf16(QSysInfo::BigEndian), "text/plain"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + QByteArray(GliderRle), "text/plain"},
        {"a format naming UTF-8", GliderRle, "text/plain;charset=utf-8"},
    };
    for (const auto &c : pasted) {
        SCOPED_TRACE(c.name);
        desktop->failures.clear();
        // Every case pastes the same glider in the same place, so the board is cleared first;
        // otherwise the previous case's cells would hide a paste that failed to stamp.
        f.ClearActionExecute();
        putOnClipboard(c.bytes, c.format);
        f.PasteActionExecute();
        EXPECT_TRUE(desktop->failures.isEmpty()) << desktop->failures.join("|").toStdString();
        EXPECT_EQ(liveCells(f.Matrix), shifted(Glider, CentreCol, CentreRow));
    }
}

// Each way the clipboard can have nothing to paste has words of its own.
TEST_F(PatternCommandsTest, AClipboardWithoutTextSaysWhatItHeld)
{
    using Status = Desktop::ClipboardRead::Status;
    const FOMATRIX before = form->Matrix;
    // A prepared read holds the status, the formats found and the size in bytes. The oversized
    // case carries no text at all, so its message must come from the size alone.
    const struct {
        Desktop::ClipboardRead read;
        const char *reason;
    } cases[] = {
        {{Status::Empty, {}, {}, 0}, "A vágólap üres."},
        {{Status::NotText, {}, {"image/png", "text/uri-list"}, 0},
         "A vágólapon nincs szöveg, csak más formátumú adat (image/png, text/uri-list)."},
        {{Status::OwnerSilent, {}, {}, 0},
         "A vágólapot birtokló program nem válaszolt, nem adta át a vágólap tartalmát."},
        {{Status::NothingHandedOver, {}, {}, 0},
         "A vágólap üres, vagy az azt birtokló program nem adta át a tartalmát."},
        {{Status::TooLarge, {}, {}, 209'715'200},
         "A vágólapon lévő szöveg túl nagy: 209715200 bájt (legfeljebb 16 MiB lehet)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        desktop->failures.clear();
        // While this is set, the paste gets the prepared result instead of reading the real
        // clipboard. That makes states reachable, such as a silent owner, which a test cannot
        // bring about on every platform.
        desktop->clipboard = c.read;
        form->PasteActionExecute();
        EXPECT_EQ(desktop->failures, QStringList{pasteFailure(c.reason)});
        EXPECT_EQ(form->Matrix, before);
    }

    // The clipboard as it is read: a picture only, and nothing at all, which
    // a platform without an owner to ask cannot tell from a silent owner.
    desktop->clipboard.reset();
    // Emptied once for the two pastes that follow, so the list compared at the end holds both
    // messages in order.
    desktop->failures.clear();
    putOnClipboard("\x89PNG", "image/png");
    form->PasteActionExecute();
    QGuiApplication::clipboard()->clear();
    form->PasteActionExecute();
    EXPECT_EQ(desktop->failures,
              (QStringList{pasteFailure("A vágólapon nincs szöveg, csak más formátumú adat (image/png)."),
                           pasteFailure("A vágólap üres, vagy az azt birtokló program nem adta át a tartalmát.")}));
}

TEST_F(PatternCommandsTest, CopyPutsTheBoardOnTheClipboardAsRle)
{
    // A generation number unlike a fresh board's, so that the comparison fails if the copy leaves
    // the counter out.
    form->allapotszamlalo = 42;
    form->CopyActionExecute();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), formatRle(form->NewMatrix, form->boardSize(), 42));
    // It reads back as the board's live cells.
    const PatternRead read = readPatternText(copied.toStdString());
    ASSERT_TRUE(read.result.ok());
    EXPECT_EQ(read.pattern.cells.cells.size(), form->NewMatrix.cells.size());
    // The pattern is counted over the largest board and the original over its current size, so a
    // live cell read back outside the board would make the counts differ.
    EXPECT_EQ(population(read.pattern.cells, {MaxCols, MaxRows}), population(form->NewMatrix, form->boardSize()));
}

// The user picks the dialog's entry with the keyboard in its type list.
void chooseEntry(QFileDialog &dialog, const QString &filter)
{
    // Finds the type list by the object name that Qt's own dialog gives it, so this works with
    // Qt's widget dialog and not with a native one.
    auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    const int wanted = types->findText(filter);
    // Must be fatal: with -1 as the goal the loop below would press Up at the first entry forever.
    // A fatal check leaves just this helper, and the calling test goes on.
    ASSERT_NE(wanted, -1) << filter.toStdString();
    while (types->currentIndex() != wanted)
        QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

// A known ending of the name decides the format, else the chosen entry; a
// name typed without an ending gets the entry's, any other is kept as typed.
TEST_F(PatternCommandsTest, ExportWritesTheFormatOfTheNameOrOfTheChosenEntry)
{
    TMainForm &f = *form;
    const BoardSize size = f.boardSize();
    // A folder with a dot in its name, for the case "v1.0/guns": the ".0" must not be taken for
    // the ending of the file name, so the file still gets ".rle".
    ASSERT_TRUE(QDir(dir.path()).mkdir("v1.0"));
    // The interesting rows are the conflicts: "guns.rle" stays RLE although Plaintext is chosen,
    // "guns.txt" has an ending that decides nothing and so takes the chosen entry's format under
    // its own name, and "guns." counts as having an ending and gets none added.
    const struct {
        const char *typed;
        const char *filter;
        const char *written;
        bool cells;
    } cases[] = {{"guns-rle", "RLE (*.rle)", "guns-rle.rle", false}, // the entry the dialog starts with
                 {"guns-plain", "Plaintext (*.cells)", "guns-plain.cells", true},
                 {"v1.0/guns", "RLE (*.rle)", "v1.0/guns.rle", false},
                 {"guns.rle", "Plaintext (*.cells)", "guns.rle", false},
                 {"guns.cells", "RLE (*.rle)", "guns.cells", true},
                 {"guns.txt", "Plaintext (*.cells)", "guns.txt", true},
                 {"guns.", "RLE (*.rle)", "guns.", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Plays the user inside the dialog: picks the entry, types the name, confirms. It captures
        // the loop's variables by reference and is replaced in each round, so it must not be
        // called after the loop.
        desktop->dialog = [&](QFileDialog &dialog) {
            chooseEntry(dialog, c.filter);
            dialog.selectFile(dir.filePath(c.typed));
            return Desktop::DialogRun{true, {}};
        };
        f.ExportActionExecute();
        const QString path = dir.filePath(c.written);
        // Plaintext carries a title taken from the written name without its last ending,
        // "guns-plain" for guns-plain.cells. RLE carries the generation instead.
        const std::string expected = c.cells ? formatCells(f.NewMatrix, size, QFileInfo(path).completeBaseName().toStdString())
                                             : formatRle(f.NewMatrix, size, f.allapotszamlalo);
        EXPECT_EQ(readAll(path).toStdString(), expected);
    }
    EXPECT_TRUE(desktop->failures.isEmpty());
    // Six of the seven exports, sorted by name; the seventh lies in v1.0 and is checked below. An
    // extra file such as "guns-rle" would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name).join(' ').toStdString(),
              "guns-plain.cells guns-rle.rle guns. guns.cells guns.rle guns.txt")
        << "no file under the name as typed";
    EXPECT_EQ(QDir(dir.filePath("v1.0")).entryList(QDir::Files).join(' ').toStdString(), "guns.rle");

    // Drops the callback, whose references ended with the loop, so that the plain answer is used
    // again. The folder in that answer does not exist, and the export must report this rather than
    // create it.
    desktop->dialog = {};
    desktop->answer = dir.filePath("missing/guns.rle");
    f.ExportActionExecute();
    EXPECT_EQ(desktop->failures,
              QStringList{"A minta exportálása nem sikerült: " + desktop->answer + "\nNincs ilyen fájl vagy mappa."});
}

TEST_F(PatternCommandsTest, TheOpenDialogOffersLifePatternsBesideBoardFiles)
{
    EXPECT_EQ(form->OpenDialog1->nameFilters(),
              (QStringList{"dat (*.dat)", "Life minták (*.rle *.cells *.lif *.life)", "* (*)"}));
    // Board files stay the preselected kind; the patterns are an entry the user has to choose.
    EXPECT_EQ(form->OpenDialog1->selectedNameFilter(), "dat (*.dat)");
}

} // namespace
