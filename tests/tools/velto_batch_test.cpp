// The batch program as a user runs it: a process with arguments, a results file, a message
// on standard error and an exit status.

#include "output/results_file.h"

#include "text/system_error_text.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/jpeg_builder.h"
#include "tests/fixtures/metadata_builder.h"
#include "tests/fixtures/temp_folder.h"
#include "tests/fixtures/workbook_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

// One finished run as the tests judge it. Standard output stays raw bytes because the tests expect
// it in code page 932 or in UTF-8, while messages are decoded as UTF-8. An exitCode of -1 is not a
// status a program can return.
struct Outcome {
    int exitCode = -1;
    QByteArray standardOutput;
    QString standardError;
};

// Runs a program to its end and collects what it left. It blocks the caller, so tests that must
// act while the program runs use a QProcess of their own. An empty workingFolder keeps the test's
// own current folder.
Outcome RunProcess(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    // Only the locale and the time zone are replaced; the rest of the environment is inherited.
    // The expected messages then do not depend on the settings of the machine that runs the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");  // the C locale stands for ja_JP
    // POSIX counts the offset westward, so JST-9 means nine hours ahead of UTC. The form needs no
    // time zone database.
    environment.insert("TZ", "JST-9");
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    // The program sees the end of its standard input at once, so a read from it cannot block until
    // the timeout.
    process.closeWriteChannel();
    // After a minute the program is killed. The second wait collects the ended process, so that
    // its exit status and remaining output can be read below.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    // Death by a signal counts as CrashExit and gives -1. A program that catches the signal and
    // returns a status such as 130 itself keeps that status.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// The program's path is a string literal fixed when the tests are compiled, so a run does not
// depend on PATH.
Outcome RunBatch(const QStringList& arguments, const QString& workingFolder = QString())
{
    return RunProcess(QStringLiteral(VELTO_BATCH_PATH), arguments, workingFolder);
}

// Runs the batch program with a last argument that need not be text: QProcess can only pass
// text, so the shell's printf makes the bytes from octal escapes.
Outcome RunBatchOnFolderBytes(const QStringList& options, const QByteArray& folder, const QString& workingFolder)
{
    // Each byte becomes a backslash and three octal digits, 0xFF for example \377. The fixed width
    // keeps a digit that follows from joining the escape, and with all bytes escaped no quote or
    // space in the name can disturb the script.
    QString escapes;
    for (const char byte : folder)
        escapes += QStringLiteral("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QLatin1Char('0'));
    // exec puts the program in the shell's place, so the exit status is the program's own. The
    // command substitution drops newlines at the end, so a folder name that ends in one cannot be
    // passed this way.
    const QString script = QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%1')\"").arg(escapes);
    // The first argument after the script becomes $0, which is why the program's path stands there
    // and only the options arrive in "$@".
    return RunProcess(QStringLiteral("/bin/sh"), QStringList{"-c", script, QStringLiteral(VELTO_BATCH_PATH)} + options,
                      workingFolder);
}

// A file that cannot be opened reads as "<missing>", so that a comparison fails with a telling
// text and is not mistaken for an empty file.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A small JPEG whose Exif data holds just tag 0x0110, the camera model. That one field is enough
// for the photograph to give a line, and a distinct model shows which file a line came from.
test::Bytes PhotoWithModel(const std::string& model)
{
    return test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x0110, model).build());
}

// Every column but the time stamp, which depends on when the samples were checked out.
const QString kColumnsButTimeStamp =
    QStringLiteral("標題（又はコメント）,撮影日時,撮影地緯度経度,機種モデル名,作者名,フォルダ名,ファイル名");

TEST(VeltoBatch, WritesTheSamplesAsAResultsFile)
{
    TempFolder out;
    const QString file = out.path() + "/result.csv";
    const Outcome outcome = RunBatch({"--columns", kColumnsButTimeStamp, "--output", file, VELTO_SAMPLES_DIR});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, QStringLiteral("5件のデータを抽出しました。\n"));
    EXPECT_TRUE(outcome.standardOutput.isEmpty());

    // Empty fields have no quotes, all others do. The files are sorted without regard to case:
    // long_description.jpg comes before Nikon_D70.jpg, which a comparison by bytes would turn
    // round.
    const QStringList lines = {
        "\"標題（又はコメント）\",\"撮影日時\",\"撮影地緯度経度\",\"機種モデル名\",\"作者名\",\"フォルダ名\",\"ファイル名\"",
        ",\"2008:05:30 15:56:01\",,\"Canon EOS 40D\",,\"samples\",\"Canon_40D.jpg\"",
        ",\"2008:10:22 16:28:39\",\"北緯43度28分2.8秒東経11度53分6.5秒\",\"COOLPIX P6000\",,\"samples\",\"DSCN0010.jpg\"",
        ",\"2006:08:17 09:24:48\",,\"FinePix E500\",,\"samples\",\"Fujifilm_FinePix_E500.jpg\"",
        "\"Operation Mountain Viper put the soldiers of A Company, 2nd Battalion 22nd Infantry Division, 10th Mountain in "
        "the Afghanistan province of Daychopan to search for Taliban and or weapon caches that could be used against U.S. "
        "and allied forces. Soldiers quickly walk to the ramp of the CH-47 Chinook cargo helicopter that will return them "
        "to Kandahar Army Air Field.  (U.S. Army photo by Staff Sgt. Kyle Davis) (Released)\",\"2008:07:31 10:50:00\",,,"
        "\"SSG KYLE DAVIS\",\"samples\",\"long_description.jpg\"",
        ",\"2008:03:15 09:52:01\",,\"NIKON D70\",,\"samples\",\"Nikon_D70.jpg\"",
    };
    const QByteArray bytes = Contents(file);
    EXPECT_EQ(bytes, ResultsFileBytes(lines));
    // The expectation above is built by ResultsFileBytes. This check and the next one use literal
    // bytes, so the encoding and the CR LF at the end are also tested without relying on that
    // function.
    EXPECT_TRUE(bytes.startsWith("\"\x95\x57\x91\xE8")) << "the header is not in code page 932";  // "標題
    EXPECT_TRUE(bytes.endsWith("\"Nikon_D70.jpg\"\r\n"));

    // Without --output the same bytes go to standard output.
    const Outcome toOutput = RunBatch({"--columns", kColumnsButTimeStamp, VELTO_SAMPLES_DIR});
    EXPECT_EQ(toOutput.exitCode, 0);
    EXPECT_EQ(toOutput.standardOutput, bytes);
}

// The sample with a GPS position, through the whole run: its place name in the line, and the
// samples without one give no line when the place is all that is read from Exif.
TEST(VeltoBatch, NamesThePlaceOfTheSampleWithGps)
{
    const Outcome outcome =
        RunBatch({"--encoding", "utf-8", "--columns", QStringLiteral("ファイル名,撮影地緯度経度,地名"), VELTO_SAMPLES_DIR});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, QStringLiteral("1件のデータを抽出しました。\n"));
    // UTF-8 output begins with the byte order mark EF BB BF, on standard output too. The columns
    // come in the order given to --columns, not in a fixed one.
    EXPECT_EQ(outcome.standardOutput,
              "\xEF\xBB\xBF" + QStringLiteral("\"ファイル名\",\"撮影地緯度経度\",\"地名\"\r\n"
                             "\"DSCN0010.jpg\",\"北緯43度28分2.8秒東経11度53分6.5秒\",\"イタリア Arezzo\"\r\n").toUtf8());
}

TEST(VeltoBatch, WritesEitherEncodingAndWarnsOfWhatShiftJisLoses)
{
    TempFolder root;
    // Three cases for Shift_JIS: plain ASCII, a model with characters it lacks, and a kanji it
    // has. Only the second may lead to question marks and a warning.
    root.write("photos/a.jpg", PhotoWithModel("Plain"));
    root.write("photos/b.jpg", PhotoWithModel("Porträtt på Eva 한국"));
    root.write("photos/c.jpg", PhotoWithModel("夏"));
    const QString file = root.path() + "/out.csv";
    const QStringList arguments = {"--columns", QStringLiteral("ファイル名,機種モデル名"), "--output", file, root.path() + "/photos"};

    const Outcome shiftJis = RunBatch(arguments);
    EXPECT_EQ(shiftJis.exitCode, 0);
    // The four characters are ä, å and the two Hangul syllables, all in the one line for b.jpg.
    // Lines are counted with the header: header 1, a.jpg 2, b.jpg 3.
    EXPECT_EQ(shiftJis.standardError,
              QStringLiteral("警告: Shift_JIS で表せない 4 文字 (1 行、最初は 3 行目) を \"?\" にしました。"
                             "全ての文字を残すには --encoding utf-8 を指定して下さい。\n3件のデータを抽出しました。\n"));
    const QByteArray shiftJisBytes = Contents(file);
    // The literals are split after \x83 where C or f follows, because a hex escape takes in as
    // many hex digits as it finds. Before t or @ it ends by itself.
    EXPECT_EQ(shiftJisBytes, QByteArray("\"\x83t\x83@\x83" "C\x83\x8B\x96\xBC\",\"\x8B@\x8E\xED\x83\x82\x83" "f\x83\x8B\x96\xBC\"\r\n"
                                         "\"a.jpg\",\"Plain\"\r\n"
                                         "\"b.jpg\",\"Portr?tt p? Eva ??\"\r\n"
                                         "\"c.jpg\",\"\x89\xC4\"\r\n"));

    // The same output path is used again, so this run also shows that an existing results file is
    // replaced as a whole. UTF-8 can hold all the characters, hence no warning.
    const Outcome utf8 = RunBatch(QStringList{"--encoding", "utf-8"} + arguments);
    EXPECT_EQ(utf8.exitCode, 0);
    EXPECT_EQ(utf8.standardError, QStringLiteral("3件のデータを抽出しました。\n"));
    const QByteArray utf8Bytes = Contents(file);
    EXPECT_EQ(utf8Bytes, "\xEF\xBB\xBF" + QStringLiteral("\"ファイル名\",\"機種モデル名\"\r\n\"a.jpg\",\"Plain\"\r\n"
                                                        "\"b.jpg\",\"Porträtt på Eva 한국\"\r\n\"c.jpg\",\"夏\"\r\n").toUtf8());

    // Standard output gets the bytes a file would; the warning goes to standard error alike.
    const Outcome utf8Output = RunBatch({"--encoding=utf-8", "--columns", QStringLiteral("ファイル名,機種モデル名"), root.path() + "/photos"});
    EXPECT_EQ(utf8Output.standardOutput, utf8Bytes);
    const Outcome shiftJisOutput = RunBatch({"--columns", QStringLiteral("ファイル名,機種モデル名"), root.path() + "/photos"});
    EXPECT_EQ(shiftJisOutput.standardOutput, shiftJisBytes);
    EXPECT_EQ(shiftJisOutput.standardError, shiftJis.standardError);
}

// Links to folders are walked as the folder tree shows them, each real folder once: a link
// out of the tree, a loop, two links to one folder, a link that leads nowhere.
TEST(VeltoBatch, WritesAWorkbookWithTheFilesWithoutALineOnItsSecondSheet)
{
    // A text that is not empty tells why the workbook cannot be read back on this machine. The
    // test is then skipped, not failed.
    const QString missing = test::WorkbookReaderMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    TempFolder root;
    // A model that looks like a formula, and below it a file of two bytes that is no JPEG. The
    // first must arrive as plain text, the second on the sheet of files without a line.
    root.write("a.jpg", PhotoWithModel("=1+1"));
    root.write("b.jpg", test::Bytes{'n', 'o'});
    const QString file = root.path() + "/out/result.xlsx";
    // The workbook gets a folder of its own, so that the listing further down shows nothing but
    // what the program put there.
    QDir().mkpath(root.path() + "/out");
    const Outcome outcome = RunBatch({"--format", "xlsx", "--columns", QStringLiteral("機種モデル名,ファイル名"),
                                      "--output", file, root.path()});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, QStringLiteral("1件のデータを抽出しました。\n"));

    // WorkbookCell takes sheet, row and column, counted from zero. Row 0 holds the headings, so
    // the first record is row 1; on the second sheet column 0 is the path and column 1 the reason.
    const QJsonArray sheets = test::ReadWorkbook(file);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(test::WorkbookCell(sheets, 0, 0, 0).value("value").toString(), QStringLiteral("機種モデル名"));
    EXPECT_EQ(test::WorkbookCell(sheets, 0, 1, 0).value("value").toString(), QStringLiteral("=1+1"));
    // The cell type proves that the text was stored as a string. The value alone would not tell it
    // from a formula.
    EXPECT_EQ(test::WorkbookCell(sheets, 0, 1, 0).value("type").toString(), QStringLiteral("s"));
    EXPECT_EQ(test::WorkbookCell(sheets, 0, 1, 1).value("value").toString(), QStringLiteral("a.jpg"));
    EXPECT_EQ(test::WorkbookCell(sheets, 1, 1, 0).value("value").toString(), root.path() + "/b.jpg");
    EXPECT_TRUE(test::WorkbookCell(sheets, 1, 1, 1).value("value").toString().startsWith(QStringLiteral("壊れています")));

    // A size limit fails the save: the old workbook stays whole and nothing is left beside it.
    for (int i = 0; i < 200; ++i)
        root.write(QString("long/%1.jpg").arg(i), PhotoWithModel(std::string(1000, static_cast<char>('A' + i % 26))));
    const QByteArray oldBytes = Contents(file);
    // The shell sets the limit and then becomes the program, which inherits it. With the 512-byte
    // blocks of POSIX, 8 blocks are 4096 bytes.
    const Outcome tooLarge = RunProcess(QStringLiteral("/bin/sh"),
                                        {"-c", QStringLiteral("ulimit -f 8; exec \"$0\" \"$@\""), VELTO_BATCH_PATH,
                                         "--format", "xlsx", "--output", file, root.path() + "/long"},
                                        {});
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_EQ(Contents(file), oldBytes);
    // Hidden files are listed too, because a temporary file may have a name that begins with a
    // dot.
    EXPECT_EQ(QDir(root.path() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"result.xlsx"});

    // Three refused combinations: a workbook without an output file, an unknown format, and an
    // encoding given for a workbook. The folder is a good one, so status 2 can only come from the
    // options.
    for (const QStringList& wrong : {QStringList{"--format", "xlsx"}, QStringList{"--format", "ods", "--output", file},
                                     QStringList{"--format", "xlsx", "--encoding", "utf-8", "--output", file}}) {
        const Outcome refused = RunBatch(wrong + QStringList{root.path()});
        EXPECT_EQ(refused.exitCode, 2) << qPrintable(wrong.join(' '));
        EXPECT_TRUE(refused.standardError.startsWith("velto-batch: --")) << qPrintable(refused.standardError);
    }
    EXPECT_EQ(Contents(file), oldBytes);
}

// Of the four links made here, one leads nowhere, one leads back up to photos, and two lead to the
// same album outside the tree. Three lines must come out, and h.jpg in the hidden folder gives
// none.
TEST(VeltoBatch, WalksSubfoldersThroughLinksReadingEachFolderOnce)
{
    TempFolder elsewhere;
    elsewhere.write("album/c.jpg", PhotoWithModel("C"));
    TempFolder root;
    root.write("photos/a.jpg", PhotoWithModel("A"));
    root.write("photos/sub/b.jpg", PhotoWithModel("B"));
    root.write("photos/.hidden/h.jpg", PhotoWithModel("H"));
    const QString photos = root.path() + "/photos";
    // A relative target is resolved from the folder that holds the link: ".." in sub/up means
    // photos. symlink does not ask whether the target exists, so "missing" works as a dead link.
    for (const auto& [target, link] : {std::pair{QStringLiteral("missing"), QStringLiteral("/gone")},
                                       std::pair{QStringLiteral(".."), QStringLiteral("/sub/up")},
                                       std::pair{elsewhere.path() + "/album", QStringLiteral("/t_album")},
                                       std::pair{elsewhere.path() + "/album", QStringLiteral("/u_album")}})
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(photos + link).constData()), 0);
    // The folder is given relative to the working folder, with ".." and a slash at the end. The
    // expected lines show the plain absolute path of photos in its place.
    const QStringList arguments = {"--columns", QStringLiteral("フォルダ名,ファイル名,機種モデル名"), "--no-header",
                                   "--full-path", "--recursive", "photos/sub/../"};

    const Outcome outcome = RunBatch(arguments, root.path());
    EXPECT_EQ(outcome.exitCode, 0);
    // The album is reported once, under t_album, which sorts before u_album. Neither the second
    // link nor the loop through sub/up adds a line.
    EXPECT_EQ(outcome.standardOutput,
              QString("\"%1\",\"a.jpg\",\"A\"\r\n\"%1/sub\",\"b.jpg\",\"B\"\r\n\"%1/t_album\",\"c.jpg\",\"C\"\r\n")
                  .arg(photos)
                  .toUtf8());
    EXPECT_EQ(outcome.standardError, QStringLiteral("3件のデータを抽出しました。\n"));

    // The first four arguments are the columns option with its value, --no-header and --full-path.
    // This leaves out --recursive, so adding an option before it means changing the count.
    const Outcome topOnly = RunBatch(arguments.mid(0, 4) << photos);
    EXPECT_EQ(topOnly.exitCode, 0);
    EXPECT_EQ(topOnly.standardOutput, QString("\"%1\",\"a.jpg\",\"A\"\r\n").arg(photos).toUtf8());
    EXPECT_EQ(topOnly.standardError, QStringLiteral("1件のデータを抽出しました。\n"));
}

// The folders hold four real samples, one JPEG and six made files, of which c.crw must give no
// line: 4 + 1 + 5 = 10. It has the same bytes as a.NEF, so the difference lies in the name's
// ending alone.
TEST(VeltoBatch, TakesEveryPhotographOfTheFoldersBelowWhenAskedFor)
{
    // The real samples of other formats beside a JPEG file, and more formats in folders below.
    TempFolder root;
    const QDir formats(QStringLiteral(VELTO_SAMPLES_DIR "/formats"));
    root.makeFolder("top");
    // The copies get names in capitals, which shows that the endings are matched without regard to
    // case.
    for (const QString& name : formats.entryList({"*.heic", "*.avif", "*.webp", "*.tif"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(formats.filePath(name), root.path() + "/top/" + name.toUpper())) << qPrintable(name);
    // One TIFF block with the model "Below" is used bare and inside several containers, so the
    // lines below differ in folder and file name only. The RAF file differs: its model comes from
    // the JPEG preview inside it.
    const test::Bytes tiff = test::TiffBuilder().text(test::Ifd::Zero, 0x0110, "Below").build();
    root.write("top/z.jpg", PhotoWithModel("JPEG"));
    root.write("top/raw/a.NEF", tiff);
    root.write("top/raw/b.cr3", test::Cr3WithBlocks(tiff, std::nullopt, std::nullopt));
    root.write("top/raw/c.crw", tiff);
    root.write("top/raw/deeper/d.png", test::PngWithExif(tiff));
    root.write("top/raw/deeper/e.jxl", test::JpegXlWithExif(tiff));
    root.write("top/raw/deeper/f.raf", test::RafWithPreview(PhotoWithModel("Preview")));
    const QStringList arguments = {"--columns", QStringLiteral("フォルダ名,ファイル名,機種モデル名"), "--no-header",
                                   "--recursive", root.path() + "/top"};

    const Outcome all = RunBatch(QStringList{"--all-formats"} + arguments);
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.standardError, QStringLiteral("10件のデータを抽出しました。\n"));
    // The files of a folder come before those of the folders below it. Without --full-path the
    // folder column holds just the last part of the path, such as "deeper".
    EXPECT_EQ(all.standardOutput, QByteArray("\"top\",\"CANON_EOS_70D.AVIF\",\"Canon EOS 70D\"\r\n"
                                             "\"top\",\"CASIO_QV-4000.TIF\",\"QV-4000\"\r\n"
                                             "\"top\",\"HTC_DESIRE.WEBP\",\"HTC Desire\"\r\n"
                                             "\"top\",\"IPHONE_8.HEIC\",\"iPhone 8\"\r\n"
                                             "\"top\",\"z.jpg\",\"JPEG\"\r\n"
                                             "\"raw\",\"a.NEF\",\"Below\"\r\n"
                                             "\"raw\",\"b.cr3\",\"Below\"\r\n"
                                             "\"deeper\",\"d.png\",\"Below\"\r\n"
                                             "\"deeper\",\"e.jxl\",\"Below\"\r\n"
                                             "\"deeper\",\"f.raf\",\"Preview\"\r\n"));

    // Without --all-formats only the JPEG file is taken, although --recursive is still given.
    const Outcome jpegOnly = RunBatch(arguments);
    EXPECT_EQ(jpegOnly.exitCode, 0);
    EXPECT_EQ(jpegOnly.standardOutput, QByteArray("\"top\",\"z.jpg\",\"JPEG\"\r\n"));
}

// With --xmp-iptc a title or an author that Exif leaves empty comes from the sidecar file
// beside the photograph (a name in the folder's listing, in a folder below too), then from
// the photograph's own XMP and IPTC; a photograph without Exif then gives a line, a sidecar is
// never a target, and a hostile sidecar gives nothing and the run goes on.
TEST(VeltoBatch, TakesTitlesAndAuthorsBeyondExifWhenAskedFor)
{
    TempFolder root;
    // The length is given because the signature includes its closing zero byte: 28 characters and
    // the zero make 29. Built from the literal alone, the array would end before it.
    const QByteArray xmpSignature("http://ns.adobe.com/xap/1.0/\0", 29);
    // 0xE1 is the APP1 marker, which carries XMP as well as Exif; the signature tells them apart.
    // This file has no Exif, so its line rests on the XMP packet.
    root.write("a.jpg", test::JpegWithSegments({{0xE1, xmpSignature + test::XmpPacket("Only in XMP", "", "=cmd")}}));
    root.write("b.NEF", test::BytesOf("no TIFF at all"));
    // The sidecars use different names: b.xmp replaces the photograph's ending, c.jpg.xmp is added
    // to it, and d.XMP is in capitals. All of them stand beside their photographs.
    root.write("b.xmp", test::BytesOf(test::XmpPacket("Sidecar title", "", "Sidecar creator")));
    root.write("c.jpg", PhotoWithModel("Model C"));
    // The title refers to an external entity that names a local file. The expected line for c.jpg
    // has an empty title, so the file's content must not appear, while the model from Exif is
    // still written.
    root.write("c.jpg.xmp", test::BytesOf("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                                          test::XmpPacket("&e;")));
    // Tag 0x010E is the Exif title. It wins over the sidecar's "Not taken", and only the missing
    // author is filled in, so the two fields are completed separately.
    root.write("d.jpg", test::JpegWithExif(test::TiffBuilder().text(test::Ifd::Zero, 0x010E, "Exif title").build()));
    root.write("d.XMP", test::BytesOf(test::XmpPacket("Not taken", "", "Sidecar author of d")));
    root.write("below/e.jpg", PhotoWithModel("Model E"));
    root.write("below/e.xmp", test::BytesOf(test::XmpPacket("Title of e")));
    const QStringList arguments = {"--columns", QStringLiteral("ファイル名,標題（又はコメント）,作者名,機種モデル名"),
                                   "--no-header", "--all-formats", "--recursive", root.path()};

    const Outcome beyond = RunBatch(QStringList{"--xmp-iptc"} + arguments);
    EXPECT_EQ(beyond.exitCode, 0);
    EXPECT_EQ(beyond.standardError, QStringLiteral("5件のデータを抽出しました。\n"));
    // An author that starts with an equals sign gets an apostrophe in front, which keeps a
    // spreadsheet from taking it for a formula. In the workbook test the text stays as it is,
    // since there the cell type does this.
    EXPECT_EQ(beyond.standardOutput, QByteArray("\"a.jpg\",\"Only in XMP\",\"'=cmd\",\r\n"
                                                "\"b.NEF\",\"Sidecar title\",\"Sidecar creator\",\r\n"
                                                "\"c.jpg\",,,\"Model C\"\r\n"
                                                "\"d.jpg\",\"Exif title\",\"Sidecar author of d\",\r\n"
                                                "\"e.jpg\",\"Title of e\",,\"Model E\"\r\n"));

    // Without --xmp-iptc neither the sidecars nor the photograph's own XMP count. a.jpg and b.NEF
    // have nothing else to offer and drop out, which leaves three of the five lines.
    const Outcome exifOnly = RunBatch(arguments);
    EXPECT_EQ(exifOnly.exitCode, 0);
    EXPECT_EQ(exifOnly.standardOutput, QByteArray("\"c.jpg\",,,\"Model C\"\r\n"
                                                  "\"d.jpg\",\"Exif title\",,\r\n"
                                                  "\"e.jpg\",,,\"Model E\"\r\n"));
}

// Folder names are bytes to the system and need not be valid UTF-8. The test builds its paths from
// bytes and calls mkdir directly, since a QString might not carry such a name unchanged.
TEST(VeltoBatch, TakesAFolderWhoseNameIsNoText)
{
    TempFolder root;
    test::WriteForeignNames(root);
    const QByteArray folder = root.pathBytes() + '/' + test::ForeignNameSubfolder().bytes;
    // A byte 0xFF alone is not valid UTF-8, and the expected line shows it as a question mark in
    // Shift_JIS output as well.
    ASSERT_EQ(::mkdir((folder + "/\xFF").constData(), 0755), 0);
    test::WriteFile((folder + "/\xFF/deeper.jpg").toStdString(), PhotoWithModel("deeper"));
    const QStringList options = {"--columns", QStringLiteral("フォルダ名,ファイル名,機種モデル名"), "--no-header",
                                 "--full-path", "--recursive"};

    // Given relative to the working folder, 写真 in code page 932.
    const Outcome outcome = RunBatchOnFolderBytes(options, test::ForeignNameSubfolder().bytes + "/", root.path());
    EXPECT_EQ(outcome.exitCode, 0);
    // The subfolder's name is already in code page 932, so its bytes reappear unchanged in the
    // Shift_JIS output. Only the 0xFF of the folder below is lost.
    EXPECT_EQ(outcome.standardOutput,
              "\"" + folder + "\",\"in.jpg\",\"in subfolder\"\r\n\"" + folder + "/?\",\"deeper.jpg\",\"deeper\"\r\n");
    EXPECT_EQ(outcome.standardError,
              QStringLiteral("警告: Shift_JIS で表せない 1 文字 (1 行、最初は 2 行目) を \"?\" にしました。"
                             "全ての文字を残すには --encoding utf-8 を指定して下さい。\n2件のデータを抽出しました。\n"));

    // The second byte of this character is 0x5C, the backslash in ASCII, which must not be taken
    // for an escape on the way. No such folder exists, so the run ends with status 2.
    const Outcome missing = RunBatchOnFolderBytes(options, root.pathBytes() + "/\x95\x5C", root.path());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.standardError, QStringLiteral("フォルダ（ディレクトリ）の指定が不適切です！\nより下位のフォルダを指定してみて下さい。\n"));
}

// Status 1 means that the run went through but found nothing to write, status 2 that the folder
// argument cannot be used. In either case an existing output file keeps its content.
TEST(VeltoBatch, RunsWithoutRecordsWriteNothingAndSaySo)
{
    TempFolder root;
    root.makeFolder("empty");
    // A JPEG file without Exif is a target that gives no line. This separates the message for no
    // extractable photograph from the one for no photograph at all.
    root.write("plain/p.jpg", test::JpegBuilder().app0().build());
    ASSERT_EQ(::symlink("missing", QFile::encodeName(root.path() + "/plain/gone").constData()), 0);
    const QString kept = root.write("kept.csv", {'k', 'e', 'p', 't'});

    const struct {
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {{"--output", kept, root.path() + "/empty"}, 1, "対象とする画像がありません。\n"},
        {{"--output", kept, "--recursive", root.path() + "/plain"}, 1, "抽出可能な画像がありません。\n"},
        {{"--encoding", "utf-8", "--output", kept, root.path() + "/plain"}, 1, "抽出可能な画像がありません。\n"},
        {{"--output", kept, root.path() + "/kept.csv"}, 2,
         "フォルダ（ディレクトリ）の指定が不適切です！\nより下位のフォルダを指定してみて下さい。\n"},
        {{"--output", kept, root.path() + "/nowhere"}, 2,
         "フォルダ（ディレクトリ）の指定が不適切です！\nより下位のフォルダを指定してみて下さい。\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunBatch(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << qPrintable(c.arguments.last());
        EXPECT_EQ(outcome.standardError, c.message);
        EXPECT_TRUE(outcome.standardOutput.isEmpty());
        EXPECT_EQ(Contents(kept), "kept");
    }

    // The list of files without a line is written all the same when asked for: it says why,
    // and a run without targets leaves its header alone in place of an earlier list.
    const QString report = root.path() + "/report.csv";
    EXPECT_EQ(RunBatch({"--output", kept, "--report", report, root.path() + "/plain"}).exitCode, 1);
    EXPECT_EQ(Contents(kept), "kept");
    // The code point FEFF turns into the UTF-8 byte order mark. The report is in UTF-8 even though
    // no encoding was asked for and the results file defaults to Shift_JIS.
    EXPECT_EQ(Contents(report), QStringLiteral("\uFEFF\"パス\",\"理由\"\r\n\"%1/plain/p.jpg\",\"Exif 情報がありません\"\r\n")
                                    .arg(root.path())
                                    .toUtf8());
    EXPECT_EQ(RunBatch({"--output", kept, "--report", report, root.path() + "/empty"}).exitCode, 1);
    EXPECT_EQ(Contents(report), QStringLiteral("\uFEFF\"パス\",\"理由\"\r\n").toUtf8());
}

// Runs the batch program as a user whose file access the permission bits decide: as root,
// through setpriv without the capabilities that pass them by. None when neither can be done.
std::optional<Outcome> RunBatchRespectingPermissions(const QStringList& arguments)
{
    // For an ordinary user the permission bits count already, so the program runs directly.
    if (::geteuid() != 0)
        return RunBatch(arguments);
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (!QFile::exists(setpriv))
        return std::nullopt;
    // When root starts a program, the bounding set limits the capabilities it receives. Without
    // these two, a file of mode 0 is closed to root as well.
    return RunProcess(setpriv, QStringList{"--bounding-set=-dac_override,-dac_read_search", VELTO_BATCH_PATH} + arguments, {});
}

// A photograph that cannot be opened ends the run (status 2, nothing written), unless
// --keep-going: then it is listed and counted, and the run goes on.
TEST(VeltoBatch, KeepGoingPassesOverFilesThatCannotBeOpenedAndCountsThem)
{
    TempFolder root;
    root.write("photos/a.jpg", PhotoWithModel("A"));
    const QString locked = root.write("photos/b.jpg", PhotoWithModel("B"));
    root.write("photos/c.jpg", test::JpegBuilder().app0().build());
    root.write("photos/d.jpg", PhotoWithModel("D"));
    // Mode 0 takes away the read permission of the owner too. The file is still listed, because
    // that depends on the permissions of its folder.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    const QString output = root.write("out.csv", {'o', 'l', 'd'});
    const QString report = root.path() + "/report.csv";
    const QStringList arguments = {"--columns", QStringLiteral("ファイル名"), "--no-header", "--output", output,
                                   "--report", report, root.path() + "/photos"};

    const std::optional<Outcome> ended = RunBatchRespectingPermissions(arguments);
    if (!ended)
        GTEST_SKIP() << "running as root without setpriv: the permission bits cannot be made to count";
    EXPECT_EQ(ended->exitCode, 2);
    EXPECT_EQ(
        ended->standardError,
        QStringLiteral("ファイル %1 は開けません（%2）。--keep-going（開けないファイルがあっても続ける）を付けると、"
                       "開けないファイルを飛ばして続けます。\n")
            .arg(locked, SystemErrorText(EACCES, "ja_JP")));
    // The run stopped before writing anything: the old output is whole and there is no report,
    // although one was asked for.
    EXPECT_EQ(Contents(output), "old");
    EXPECT_FALSE(QFile::exists(report));

    // The result can be used without a check, since the conditions for having none were met or not
    // before the first run and have not changed since.
    const Outcome keptGoing = *RunBatchRespectingPermissions(QStringList{"--keep-going"} + arguments);
    EXPECT_EQ(keptGoing.exitCode, 0);
    // Of the four photographs, a and d give lines, b is counted as not opened, and c, which has no
    // Exif, appears only in the report. Files passed over do not change the status from 0.
    EXPECT_EQ(keptGoing.standardError, QStringLiteral("2件のデータを抽出しました。\n開けないファイルが1件ありました。\n"));
    EXPECT_EQ(Contents(output), "\"a.jpg\"\r\n\"d.jpg\"\r\n");
    EXPECT_EQ(Contents(report), QStringLiteral("\uFEFF\"パス\",\"理由\"\r\n\"%1\",\"開けません: %2\"\r\n"
                                               "\"%3/photos/c.jpg\",\"Exif 情報がありません\"\r\n")
                                    .arg(locked, SystemErrorText(EACCES, "ja_JP"), root.path())
                                    .toUtf8());
}

// The folders a process holds open, by their paths.
QStringList OpenFolders(qint64 pid)
{
    // Reads the links in /proc/PID/fd, one for each open descriptor. Files and other targets are
    // in the list as well as folders, so the caller has to pick by path. QDir::System keeps links
    // whose target is not an ordinary file.
    QStringList folders;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        folders.append(QFile::symLinkTarget(descriptors.filePath(fd)));
    return folders;
}

// A photograph removed after the program listed its folder and before it reads it is passed
// over and listed; the run goes on, also without --keep-going. The process is held (SIGSTOP)
// while it gathers the folders below, after it has listed the photograph's folder.
TEST(VeltoBatch, APhotographThatVanishesAfterTheListingIsPassedOverAndListed)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir tree(base + QStringLiteral("/velto_tests-XXXXXX"));
    ASSERT_TRUE(tree.isValid());
    TempFolder out;
    ASSERT_TRUE(QDir().mkpath(tree.path() + "/a"));
    test::WriteFile(QFile::encodeName(tree.path() + "/a/1.jpg").toStdString(), PhotoWithModel("1"));
    test::WriteFile(QFile::encodeName(tree.path() + "/a/2.jpg").toStdString(), PhotoWithModel("2"));
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(QDir().mkpath(tree.path() + QString("/b/%1/%2").arg(i / 100).arg(i % 100)));
    // Folder a is walked before b, so an open folder below b means that the listing of a is over.
    // The slash at the end keeps b itself from matching.
    const QString gatheringBelow = tree.path() + "/b/";

    QProcess process;
    process.start(QStringLiteral(VELTO_BATCH_PATH),
                  {"--recursive", "--columns", QStringLiteral("ファイル名"), "--output", out.path() + "/out.csv", "--report",
                   out.path() + "/report.csv", tree.path()});
    ASSERT_TRUE(process.waitForStarted());
    const auto pid = static_cast<pid_t>(process.processId());
    bool held = false;
    // Stops the process, looks at its open folders, and lets it go on if the moment has not come.
    // The loop gives up after 20000 attempts or when the process has ended.
    for (int attempt = 0; attempt < 20000 && !held && process.state() == QProcess::Running; ++attempt) {
        ::kill(pid, SIGSTOP);
        // Lets Qt handle its events, so that process.state() can notice an ended program.
        QTest::qWait(0);
        const QStringList open = OpenFolders(pid);
        held = std::any_of(open.begin(), open.end(), [&](const QString& path) { return path.startsWith(gatheringBelow); });
        if (!held) {
            ::kill(pid, SIGCONT);
            ::usleep(200);
        }
    }
    ASSERT_TRUE(held) << "the program was never caught gathering the folders";
    // The process is still stopped here, so the removal falls between listing and reading for
    // certain. It resumes only after the file is gone.
    ASSERT_TRUE(QFile::remove(tree.path() + "/a/1.jpg"));
    ::kill(pid, SIGCONT);
    ASSERT_TRUE(process.waitForFinished(60000));

    EXPECT_EQ(process.exitCode(), 0);
    // Standard error tells only the number of lines written. The vanished file is named in the
    // report alone.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("1件のデータを抽出しました。\n"));
    EXPECT_EQ(Contents(out.path() + "/out.csv"), ResultsFileBytes({QStringLiteral("\"ファイル名\""), QStringLiteral("\"2.jpg\"")}));
    EXPECT_EQ(Contents(out.path() + "/report.csv"),
              QStringLiteral("\uFEFF\"パス\",\"理由\"\r\n\"%1/a/1.jpg\",\"読む前に無くなりました\"\r\n").arg(tree.path()).toUtf8());
}

TEST(VeltoBatch, UsageAndWriteErrorsEndWithStatus2)
{
    TempFolder root;
    root.write("a.jpg", PhotoWithModel("A"));

    // The message must quote the unknown name 題名, so that the user can see which of the listed
    // columns is wrong.
    const Outcome unknownColumn = RunBatch({"--columns", QStringLiteral("ファイル名,題名"), root.path()});
    EXPECT_EQ(unknownColumn.exitCode, 2);
    EXPECT_TRUE(unknownColumn.standardError.contains(QStringLiteral("\"題名\""))) << qPrintable(unknownColumn.standardError);

    const Outcome unwritable = RunBatch({"--output", root.path() + "/missing/out.csv", root.path()});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_EQ(unwritable.standardError,
              QStringLiteral("ファイル \"%1/missing/out.csv\" を作成できません。%2\n").arg(root.path(), SystemErrorText(ENOENT)));

    // A file-size limit, as a quota acts (the signal ignored) and as a shell's ulimit -f sets it
    // (the signal would end the program mid-write): the write fails, the old file stays whole,
    // and no temporary file is left behind, whatever the run found.
    for (int i = 0; i < 10; ++i)
        root.write(QString("long/%1.jpg").arg(i), PhotoWithModel(std::string(1000, 'M')));
    // The content serves only for the comparison afterwards, so any bytes would do. The file lies
    // in a folder of its own so that leftovers would show.
    const QString old = root.write("out/old.CSV", PhotoWithModel("old"));
    const QByteArray oldBytes = Contents(old);
    // An ignored signal stays ignored across exec, so with the trap the write itself returns an
    // error. Without it SIGXFSZ has its default action, which ends a process, yet the program must
    // still exit with 2.
    for (const QString& limit : {QStringLiteral("trap '' XFSZ; ulimit -f 4"), QStringLiteral("ulimit -f 4")}) {
        SCOPED_TRACE(qPrintable(limit));
        const Outcome tooLarge = RunProcess(QStringLiteral("/bin/sh"),
                                            {"-c", limit + QStringLiteral("; exec \"$0\" \"$@\""), VELTO_BATCH_PATH,
                                             "--output", old, root.path() + "/long"},
                                            {});
        EXPECT_EQ(tooLarge.exitCode, 2);
        EXPECT_EQ(tooLarge.standardError, kWriteError + "\n");
        EXPECT_EQ(Contents(old), oldBytes);
        EXPECT_EQ(QDir(root.path() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"old.CSV"});
    }

    const Outcome help = RunBatch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(help.standardOutput).startsWith(QStringLiteral("使い方: velto-batch")));
    const Outcome version = RunBatch({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The number is written out, so this line has to change together with the program's version.
    EXPECT_EQ(version.standardOutput, "velto-batch 1.10\n");
}

}  // namespace
}  // namespace velto

namespace velto {
namespace {

// Whether the process has set up its own handler for the signal (/proc/PID/status, SigCgt).
bool CatchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // SigCgt is a hexadecimal mask in which signal n has bit n - 1. With 4002, SIGINT (2) is
        // found at bit 1 and SIGTERM (15) at bit 14.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Ctrl-C or SIGTERM in the middle of a long run: the run stops, nothing is written (not even a
// temporary file), and the exit status is the shell's for that signal.
TEST(VeltoBatch, AStopSignalEndsTheRunWithoutWritingAnything)
{
    TempFolder photos;
    const QString first = photos.write("a/0.jpg", PhotoWithModel("M"));
    // Hard links give 20000 names for one small file. The run becomes long enough to be
    // interrupted, without writing that much data.
    for (int i = 1; i < 20000; ++i)
        ASSERT_EQ(::link(QFile::encodeName(first).constData(),
                         QFile::encodeName(photos.path() + QString("/a/%1.jpg").arg(i)).constData()), 0);

    // A shell reports 128 plus the signal's number: 128 + 2 = 130 for SIGINT and 128 + 15 = 143
    // for SIGTERM.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal);
        TempFolder out;
        QFile existing(out.path() + "/result.csv");
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
        existing.close();

        QProcess process;
        process.start(QStringLiteral(VELTO_BATCH_PATH), {"--recursive", "--output", out.path() + "/result.csv", photos.path()});
        ASSERT_TRUE(process.waitForStarted());
        // A signal sent before the handler is in place would end the process by default, and the
        // test would then fail for a reason of timing. Hence the wait for the handler first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSignal(process.processId(), signal); }, 10000));
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));

        // NormalExit shows that the program returned the status itself and was not ended by the
        // signal.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), status);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains("中止しました。"));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"result.csv"});
        EXPECT_EQ(Contents(out.path() + "/result.csv"), QByteArray("kept"));
    }
}

// Ctrl-C while the folders are still being gathered ends the walk at the folder it is at: a
// tree of many folders without a single photograph ends as stopped, not with the walk done
// and no photograph found.
TEST(VeltoBatch, AStopSignalEndsTheGatheringOfFolders)
{
    // In memory where the system has it: on some disks removing thousands of folders takes
    // many seconds.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir tree(base + QStringLiteral("/velto_tests-XXXXXX"));
    ASSERT_TRUE(tree.isValid());
    for (int i = 0; i < 5000; ++i) {
        const QByteArray folder = QFile::encodeName(tree.path() + QString("/%1/%2").arg(i / 100).arg(i % 100));
        // Makes 50 folders with 100 below each. The parent has to exist first, so it is made at
        // the first of each hundred: i = 200 makes 2, then 2/0.
        if (i % 100 == 0) {
            ASSERT_EQ(::mkdir(folder.left(folder.lastIndexOf('/')).constData(), 0755), 0);
        }
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    }

    QProcess process;
    process.start(QStringLiteral(VELTO_BATCH_PATH), {"--recursive", "--output", tree.path() + "/result.csv", tree.path()});
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return CatchesSignal(process.processId(), SIGINT); }, 10000));
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // A walk that had gone to its end would find no photograph and give status 1. Status 130 and
    // the single message show that it was cut short.
    EXPECT_EQ(process.exitCode(), 130);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("中止しました。\n"));
    EXPECT_FALSE(QFile::exists(tree.path() + "/result.csv"));
}

}  // namespace
}  // namespace velto
