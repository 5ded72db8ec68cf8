// Every target file read is accounted for: a line, or the reason it gave none.

#include "run/files_without_lines.h"

#include "formats/format_table.h"
#include "output/results_file.h"
#include "text/system_error_text.h"
#include "run/folder_run.h"
#include "run/run_messages.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/metadata_builder.h"
#include "tests/fixtures/quiet_host.h"
#include "tests/fixtures/record_harness.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using namespace test;

Bytes PhotoWithModel(const std::string& model)
{
    return JpegWithExif(TiffBuilder().text(Ifd::Zero, 0x0110, model).build());
}

// A run as the window makes it, on the names it listed, with every format and the model
// column, going on past files that cannot be opened.
RunOutcome RunOn(const TempFolder& folder, const QStringList& names)
{
    RunRequest request;
    request.folder = NativePath::fromBytes(folder.pathBytes());
    PhotoListing listed;
    for (const QString& name : names)
        listed.names.push_back(NativePath::fromBytes(QFile::encodeName(name)));
    request.folderListing = listed;
    request.options.SelectedColumns = {Column::CameraModel};
    request.options.AllFormats = true;
    request.options.KeepGoing = true;
    request.locale = JapaneseFormats();
    QuietHost host;
    return RunChosenFolder(request, host);
}

QStringList Listed(const FilesWithoutLines& files)
{
    QStringList listed;
    for (qsizetype i = 0; i < files.size(); ++i)
        listed.append(files.path(i).text + " | " + files.reasonText(i));
    return listed;
}

TEST(FilesWithoutLines, EachFileThatGivesNoLineIsListedWithItsReason)
{
    const Bytes artistOnly = TiffBuilder().text(Ifd::Zero, 0x013B, "Artist").build();
    Bytes cutShort = JpegBuilder().segment(0xE2, Bytes(3000, 0)).exif(artistOnly).build();
    cutShort.resize(1000);

    const struct {
        const char* name;
        std::optional<Bytes> photograph;  // none: not there when the run comes to it
        QString reason;                   // empty: it gives a line
    } cases[] = {
        {"a_line.jpg", PhotoWithModel("A"), ""},
        {"b_no_exif.jpg", JpegBuilder().app0().build(), "Exif 情報がありません"},
        {"c_no_value.jpg", JpegWithExif(artistOnly), "選んだ項目の値がありません"},
        {"d_empty.jpg", Bytes{}, "壊れています（空のファイル）"},
        {"e_png_inside.jpg", PngWithExif(artistOnly), "壊れています（拡張子と形式が違います）"},
        {"f_cut.jpg", cutShort, "壊れています（途中で切れています）"},
        {"g_box.heic", HeifWithInfoPastMeta(artistOnly), "壊れています（構造が合いません）"},
        {"h_header.jpg", JpegWithExif(TiffBuilder().orderMark("XX").text(Ifd::Zero, 0x0110, "M").build()),
         "壊れています（Exif の見出しが合いません）"},
        {"i_loop.jpg", std::nullopt, QStringLiteral("開けません: %1").arg(SystemErrorText(ELOOP))},
        {"j_vanished.jpg", std::nullopt, "読む前に無くなりました"},
        {"k_line.jpg", PhotoWithModel("K"), ""},
    };
    TempFolder folder;
    QStringList names;
    QStringList expected;
    for (const auto& c : cases) {
        names.append(c.name);
        if (c.photograph)
            folder.write(c.name, *c.photograph);
        if (!c.reason.isEmpty())
            expected.append(folder.path() + "/" + c.name + " | " + c.reason);
    }
    ASSERT_EQ(::symlink("i_loop.jpg", QFile::encodeName(folder.path() + "/i_loop.jpg").constData()), 0);

    const RunOutcome outcome = RunOn(folder, names);
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::Completed);
    EXPECT_EQ(outcome.ResultLines, (QStringList{"\"機種モデル名\"", "\"A\"", "\"K\""}));
    EXPECT_EQ(Listed(outcome.withoutLines), expected);
    EXPECT_EQ(OutcomeMessage(outcome), QStringLiteral("2件のデータを抽出しました。\r\n開けないファイルが1件ありました。"));

    // The list's report: a header line, then path and reason, as CSV fields.
    const QStringList report = NoLineReportLines(outcome.withoutLines);
    ASSERT_EQ(report.size(), expected.size() + 1);
    EXPECT_EQ(report[0], QStringLiteral("\"パス\",\"理由\""));
    EXPECT_EQ(report[1], QStringLiteral("\"%1/b_no_exif.jpg\",\"Exif 情報がありません\"").arg(folder.path()));
}

// The system's own refusal, for a file whose permission bits forbid reading it.
TEST(FilesWithoutLines, AFileThatMayNotBeReadIsListedWithTheSystemsReason)
{
    TempFolder folder;
    folder.write("a.jpg", PhotoWithModel("A"));
    const QString locked = folder.write("locked.jpg", PhotoWithModel("L"));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    RunOutcome outcome;
    {
        EnforcedPermissions permissions;
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        outcome = RunOn(folder, {"a.jpg", "locked.jpg"});
    }
    EXPECT_EQ(outcome.records, 1);
    EXPECT_EQ(Listed(outcome.withoutLines),
              QStringList{locked + " | " + QStringLiteral("開けません: %1").arg(SystemErrorText(EACCES))});
}


// With titles beyond Exif asked for, a photograph without Exif whose title stands in its XMP
// packet or its sidecar file gives a line; without them it is one without Exif.
TEST(FilesWithoutLines, ATitleBeyondExifGivesALineWhereItIsAskedFor)
{
    TempFolder folder;
    folder.write("a_packet.jpg", JpegWithSegments({{0xE1, "http://ns.adobe.com/xap/1.0/" + QByteArray(1, '\0') +
                                                                  XmpPacket("Packet title")}}));
    folder.write("b_sidecar.jpg", JpegBuilder().app0().build());
    folder.write("b_sidecar.xmp", BytesOf(XmpPacket("Sidecar title")));
    folder.write("c_nothing.jpg", JpegBuilder().app0().build());

    for (const bool xmpIptc : {false, true}) {
        SCOPED_TRACE(xmpIptc ? "with titles beyond Exif" : "Exif alone");
        RunRequest request;
        request.folder = NativePath::fromBytes(folder.pathBytes());
        request.options.SelectedColumns = {Column::Title};
        request.options.XmpIptc = xmpIptc;
        request.locale = JapaneseFormats();
        QuietHost host;
        const RunOutcome outcome = RunChosenFolder(request, host);

        const QString noExif = QStringLiteral(" | Exif 情報がありません");
        if (xmpIptc) {
            EXPECT_EQ(outcome.ResultLines, (QStringList{"\"標題（又はコメント）\"", "\"Packet title\"", "\"Sidecar title\""}));
            EXPECT_EQ(Listed(outcome.withoutLines), QStringList{folder.path() + "/c_nothing.jpg" + noExif});
        } else {
            EXPECT_EQ(outcome.records, 0);
            EXPECT_EQ(Listed(outcome.withoutLines),
                      (QStringList{folder.path() + "/a_packet.jpg" + noExif, folder.path() + "/b_sidecar.jpg" + noExif,
                                   folder.path() + "/c_nothing.jpg" + noExif}));
        }
    }
}


// A copy is the list as it stood: what is added later to either stays out of the other, and a
// list moved from is still a list.
TEST(FilesWithoutLines, ACopyKeepsTheListAsItStood)
{
    TargetLists targets;
    targets.appendFolder(NativePath::fromBytes("/photos"),
                         {NativePath::fromBytes("a.jpg"), NativePath::fromBytes("b.jpg"), NativePath::fromBytes("c.jpg")});
    FilesWithoutLines list;
    list.add(targets, 0, NoLineReason::NoExif, 0);
    const FilesWithoutLines copy = list;
    list.add(targets, 1, NoLineReason::NoChosenValue, 0);
    FilesWithoutLines moved = std::move(list);
    moved.add(targets, 2, NoLineReason::NoExif, 0);

    EXPECT_EQ(Listed(copy), QStringList{"/photos/a.jpg | Exif 情報がありません"});
    EXPECT_EQ(Listed(moved), (QStringList{"/photos/a.jpg | Exif 情報がありません", "/photos/b.jpg | 選んだ項目の値がありません",
                                          "/photos/c.jpg | Exif 情報がありません"}));
    EXPECT_EQ(list.size(), 2);  // NOLINT(bugprone-use-after-move): moving leaves a valid list
}

}  // namespace
}  // namespace velto
