/*
 * Checks how ParseBatchArguments turns a command line into an action and, for a run, a
 * BatchRequest. The tests go through Parse, which encodes text arguments as UTF-8, or through
 * ParseBytes, which takes raw bytes for names that are not valid UTF-8. The action has to be
 * looked at first: the request matters for Run, the usageError text for UsageError. No folder is
 * read, so the paths used here need not exist.
 */
#include "tools/batch_arguments.h"

#include "options/columns.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velto {
namespace {

// The command line as the program receives it: bytes, program name first.
BatchArguments ParseBytes(const QList<QByteArray>& arguments)
{
    // Puts the program name in front, so the tests list just the arguments that follow it.
    return ParseBatchArguments(QList<QByteArray>{"velto-batch"} + arguments);
}

BatchArguments Parse(const QStringList& arguments)
{
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.append(argument.toUtf8());
    return ParseBytes(bytes);
}

TEST(BatchArguments, WithoutOptionsTheDesktopDefaultsHold)
{
    const BatchArguments parsed = Parse({"/photos"});
    ASSERT_EQ(parsed.action, BatchArguments::Action::Run);
    const BatchRequest& request = parsed.request;
    EXPECT_EQ(request.folder, (NativePath{"/photos", "/photos"}));
    EXPECT_EQ(request.options.SelectedColumns, ColumnOptions().SelectedColumns);
    // PlaceName is the one column that has to be asked for; the others are selected by default.
    EXPECT_EQ(request.options.UnselectedColumns, std::vector<Column>{Column::PlaceName});
    EXPECT_EQ(request.options.DatePriority, DatePriority::PreferOriginal);
    EXPECT_FALSE(request.options.DateSlash);
    EXPECT_TRUE(request.options.HeaderLine);
    EXPECT_FALSE(request.options.FullPathFolder);
    EXPECT_FALSE(request.options.splitLatitudeLongitude);
    EXPECT_FALSE(request.options.AllFormats);
    EXPECT_FALSE(request.options.XmpIptc);
    EXPECT_FALSE(request.options.KeepGoing);
    EXPECT_FALSE(request.includeSubfolders);
    EXPECT_TRUE(request.outputFile.isEmpty());
    EXPECT_TRUE(request.reportFile.isEmpty());
    EXPECT_EQ(request.encoding, ResultsEncoding::ShiftJis);
}

TEST(BatchArguments, EveryOptionReachesTheRequest)
{
    // Values are given both ways, as the next argument and behind "=", and the space after the
    // comma in the column list must not become part of the column name.
    const BatchArguments parsed =
        Parse({"--columns", QStringLiteral("ファイル名, 撮影日時"), "--date-priority=2", "--date-slash", "--no-header",
               "--full-path", "--split-gps", "--recursive", "--all-formats", "--xmp-iptc", "--output", "out.csv",
               "--encoding", "utf-8", "--keep-going", "--report=report.csv", "/photos"});
    ASSERT_EQ(parsed.action, BatchArguments::Action::Run) << qPrintable(parsed.usageError);
    const BatchRequest& request = parsed.request;
    EXPECT_EQ(request.options.SelectedColumns, (std::vector<Column>{Column::FileName, Column::ShootingDate}));
    // The columns that were not named are kept as well, so selected and unselected together still
    // cover every column.
    EXPECT_EQ(request.options.UnselectedColumns,
              (std::vector<Column>{Column::Title, Column::ShootingPlace, Column::PlaceName, Column::CameraModel,
                                   Column::Author, Column::Folder, Column::TimeStamp}));
    EXPECT_EQ(request.options.DatePriority, DatePriority::PreferModified);
    EXPECT_TRUE(request.options.DateSlash);
    EXPECT_FALSE(request.options.HeaderLine);
    EXPECT_TRUE(request.options.FullPathFolder);
    EXPECT_TRUE(request.options.splitLatitudeLongitude);
    EXPECT_TRUE(request.options.AllFormats);
    EXPECT_TRUE(request.options.XmpIptc);
    EXPECT_TRUE(request.options.KeepGoing);
    EXPECT_TRUE(request.includeSubfolders);
    EXPECT_EQ(request.outputFile, "out.csv");
    EXPECT_EQ(request.reportFile, "report.csv");
    EXPECT_EQ(request.encoding, ResultsEncoding::Utf8);

    // Either name in any letter case; the last one given counts.
    EXPECT_EQ(Parse({"--encoding=UTF-8", "/p"}).request.encoding, ResultsEncoding::Utf8);
    const BatchArguments last = Parse({"--encoding=utf-8", "--encoding=Shift_JIS", "/p"});
    EXPECT_EQ(last.action, BatchArguments::Action::Run);
    EXPECT_EQ(last.request.encoding, ResultsEncoding::ShiftJis);
}

TEST(BatchArguments, TheFolderBecomesAnAbsoluteCleanPath)
{
    // In "/a//b/./c/../" the doubled slash collapses, "." drops out and ".." cancels c, which
    // leaves "/a/b". Relative paths are put behind the current folder.
    const struct {
        QStringList arguments;
        QString folder;
    } cases[] = {
        {{"/"}, "/"},
        {{"/a//b/./c/../"}, "/a/b"},
        {{"rel/sub/"}, QDir::currentPath() + "/rel/sub"},
        {{"."}, QDir::currentPath()},
        {{"--", "--recursive"}, QDir::currentPath() + "/--recursive"},  // "--" ends the options
        {{""}, ""},  // left empty for the folder check to refuse
    };
    for (const auto& c : cases) {
        const BatchArguments parsed = Parse(c.arguments);
        ASSERT_EQ(parsed.action, BatchArguments::Action::Run) << qPrintable(c.arguments.join(' '));
        EXPECT_EQ(parsed.request.folder.text, c.folder) << qPrintable(c.arguments.join(' '));
        // The bytes are checked beside the text, since a folder is opened by its bytes and merely
        // shown by its text.
        EXPECT_EQ(parsed.request.folder.bytes, c.folder.toUtf8()) << qPrintable(c.arguments.join(' '));
    }
}

TEST(BatchArguments, TheFolderKeepsItsBytesWhateverTheyAre)
{
    // The byte FF is valid in neither UTF-8 nor code page 932, yet the ".." behind it must remove
    // that whole name. The next name keeps its code page 932 bytes and is not rewritten as UTF-8,
    // though its text reads 写真.
    const BatchArguments parsed = ParseBytes({"--recursive", "rel/\xFF/../\x8E\xCA\x90\x5E/./"});
    ASSERT_EQ(parsed.action, BatchArguments::Action::Run) << qPrintable(parsed.usageError);
    EXPECT_EQ(parsed.request.folder.bytes, QFile::encodeName(QDir::currentPath()) + "/rel/\x8E\xCA\x90\x5E");
    EXPECT_EQ(parsed.request.folder.text, QDir::currentPath() + QStringLiteral("/rel/写真"));
    EXPECT_TRUE(parsed.request.includeSubfolders);
}

TEST(BatchArguments, MistakesAreUsageErrorsThatNameTheBadEntry)
{
    // Each message must quote the entry that is wrong. The date priority "01" is refused although
    // its numeric value would be 1, and an option that takes no value is refused when one is
    // attached, whatever it says. No folder and two folders give the same message.
    const struct {
        QStringList arguments;
        const char* mentioned;
    } cases[] = {
        {{"--columns", QStringLiteral("ファイル名,題名"), "/p"}, "\"題名\""},
        {{"--columns", "", "/p"}, "空の項目名"},
        {{"--columns", QStringLiteral("ファイル名,,撮影日時"), "/p"}, "空の項目名"},
        {{"--columns", QStringLiteral("作者名,作者名"), "/p"}, "\"作者名\" が二度"},
        {{"--date-priority", "3", "/p"}, "\"3\""},
        {{"--date-priority", "01", "/p"}, "\"01\""},
        {{"/p", "--columns"}, "--columns には値が要ります"},
        {{"--output=", "/p"}, "--output にファイル名がありません"},
        {{"--report", "", "/p"}, "--report にファイル名がありません"},
        {{"--keep-going=1", "/p"}, "--keep-going は値を取りません"},
        {{"--encoding", "utf8", "/p"}, "--encoding は shift_jis か utf-8 です: \"utf8\""},
        {{"--recursive=yes", "/p"}, "--recursive は値を取りません"},
        {{"--recurse", "/p"}, "--recurse"},
        {{"-r", "/p"}, "-r"},
        {{}, "フォルダを一つ"},
        {{"/p", "/q"}, "フォルダを一つ"},
    };
    for (const auto& c : cases) {
        const BatchArguments parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.action, BatchArguments::Action::UsageError) << qPrintable(c.arguments.join(' '));
        // Looks for a part of the message only, so its wording around the quoted entry may change.
        EXPECT_TRUE(parsed.usageError.contains(QString::fromUtf8(c.mentioned)))
            << qPrintable(parsed.usageError) << " should mention " << c.mentioned;
    }
}

TEST(BatchArguments, HelpAndVersionNeedNoFolder)
{
    // Without --help an empty command line would be a usage error for want of a folder, so the
    // option has to be honoured before the folders are counted.
    EXPECT_EQ(Parse({"--help"}).action, BatchArguments::Action::ShowHelp);
    EXPECT_EQ(Parse({"/p", "--version"}).action, BatchArguments::Action::ShowVersion);
    // Pins the whole line, so a new version number has to be entered here too.
    EXPECT_EQ(BatchVersionLine(), "velto-batch 1.10");
}

}  // namespace
}  // namespace velto
