/*
 * Runs CollectTargets on real folder trees built in temporary folders and checks which folders and
 * files land in the TargetLists, what the skip note says and whether a stop ended the walk. Most
 * tests write files, call Collect and compare whole columns taken out by the small helper
 * functions. A file's folder number is an index into FolderList, so the folder and file columns
 * only make sense together. Two tests call CollectTargets directly, to pass a listing that differs
 * from the disk or a host that asks for a stop.
 */
#include "run/target_collection.h"

#include "formats/format_table.h"
#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/quiet_host.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

const test::Bytes kPhoto = {0xFF, 0xD8};

// The target is stored as written, so a relative one such as "missing" is resolved from the folder
// that holds the link. A failed assertion returns from this helper only; the calling test is
// marked failed but runs on.
void Link(const QString& target, const QString& linkPath)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);
}

// The lists' columns, for comparing them whole.
QStringList FolderTexts(const TargetLists& targets)
{
    QStringList texts;
    for (const TargetFolder& folder : targets.FolderList)
        texts.append(folder.path.text);
    return texts;
}

QList<QByteArray> FolderBytes(const TargetLists& targets)
{
    QList<QByteArray> bytes;
    for (const TargetFolder& folder : targets.FolderList)
        bytes.append(folder.path.bytes);
    return bytes;
}

QStringList NameTexts(const TargetLists& targets)
{
    QStringList texts;
    for (const TargetFile& file : targets.FileList)
        texts.append(file.name.text);
    return texts;
}

QList<QByteArray> NameBytes(const TargetLists& targets)
{
    QList<QByteArray> bytes;
    for (const TargetFile& file : targets.FileList)
        bytes.append(file.name.bytes);
    return bytes;
}

// Gives one entry per file, not per folder: {0, 0, 1} means two files in FolderList[0] and one in
// FolderList[1].
std::vector<qsizetype> FolderNumbers(const TargetLists& targets)
{
    std::vector<qsizetype> numbers;
    for (const TargetFile& file : targets.FileList)
        numbers.push_back(file.folder);
    return numbers;
}

struct Collected {
    TargetLists targets;
    QString skipNote;
};

// Collects as the run button does: the chosen folder's names as the main window lists them.
Collected Collect(const QString& folder, bool includeSubfolders, TargetKinds kinds = TargetKinds::JpegOnly)
{
    test::QuietHost host;
    const NativePath chosen = NativePath::fromBytes(QFile::encodeName(folder));
    Collected collected;
    // The same kinds go to the listing and to the walk, so the chosen folder and its subfolders
    // are filtered alike. Only the note is kept from the returned Gathering; its stopped flag is
    // dropped here.
    collected.skipNote =
        CollectTargets(chosen, ListTargetFiles(chosen.bytes, kinds), includeSubfolders, kinds, collected.targets, host)
            .skipNote;
    return collected;
}

TEST(TargetCollection, FoldersWithFilesGetConsecutiveIndexesAndEmptyOnesNone)
{
    TempFolder a;
    // The names are written out of order so that the sorted result means something. B holds no
    // photograph and must leave no gap: C gets index 1, not 2.
    for (const char* name : {"a/2.jpg", "a/1.jpg", "a/B/notes.txt", "a/C/z.jpg", "a/C/x.jpg", "a/C/y.JPG"})
        a.write(name, kPhoto);
    const QString top = a.path() + "/a";

    const Collected all = Collect(top, true);
    EXPECT_EQ(FolderTexts(all.targets), (QStringList{top, top + "/C"}));
    EXPECT_EQ(FolderNumbers(all.targets), (std::vector<qsizetype>{0, 0, 1, 1, 1}));
    EXPECT_EQ(NameTexts(all.targets), (QStringList{"1.jpg", "2.jpg", "x.jpg", "y.JPG", "z.jpg"}));
    EXPECT_EQ(all.skipNote, QString());

    const Collected topOnly = Collect(top, false);
    EXPECT_EQ(FolderTexts(topOnly.targets), QStringList{top});
    EXPECT_EQ(FolderNumbers(topOnly.targets), (std::vector<qsizetype>{0, 0}));
    EXPECT_EQ(NameTexts(topOnly.targets), (QStringList{"1.jpg", "2.jpg"}));
}

TEST(TargetCollection, EveryPhotographIsTakenOnlyWhenAskedForAlsoInSubfolders)
{
    TempFolder a;
    // y.crw and film.mov are in neither expected list, so AllFormats still is a limited set, and
    // D, holding nothing else, gets no entry.
    for (const char* name : {"a/1.jpg", "a/2.HEIC", "a/notes.txt", "a/B/x.CR3", "a/B/y.crw", "a/C/z.webp", "a/C/z.JPEG",
                             "a/D/film.mov"})
        a.write(name, kPhoto);
    const QString top = a.path() + "/a";

    const Collected all = Collect(top, true, TargetKinds::AllFormats);
    EXPECT_EQ(FolderTexts(all.targets), (QStringList{top, top + "/B", top + "/C"}));
    EXPECT_EQ(FolderNumbers(all.targets), (std::vector<qsizetype>{0, 0, 1, 2, 2}));
    EXPECT_EQ(NameTexts(all.targets), (QStringList{"1.jpg", "2.HEIC", "x.CR3", "z.JPEG", "z.webp"}));

    const Collected jpegOnly = Collect(top, true, TargetKinds::JpegOnly);
    // B has no JPEG file, so it drops out, and C moves up from index 2 to index 1.
    EXPECT_EQ(FolderTexts(jpegOnly.targets), (QStringList{top, top + "/C"}));
    EXPECT_EQ(NameTexts(jpegOnly.targets), (QStringList{"1.jpg", "z.JPEG"}));
}

TEST(TargetCollection, AChosenFolderWithoutFilesTakesNoIndex)
{
    TempFolder root;
    root.write("readme.txt", kPhoto);
    // The folder "empty" has no files of its own but must still be walked through: its subfolder
    // "deeper" supplies p.jpg and takes index 0.
    root.write("empty/deeper/p.jpg", kPhoto);
    root.write("sub/q.jpg", kPhoto);

    const Collected all = Collect(root.path(), true);
    EXPECT_EQ(FolderTexts(all.targets), (QStringList{root.path() + "/empty/deeper", root.path() + "/sub"}));
    EXPECT_EQ(FolderNumbers(all.targets), (std::vector<qsizetype>{0, 1}));
    EXPECT_EQ(NameTexts(all.targets), (QStringList{"p.jpg", "q.jpg"}));

    // Without subfolders nothing is left to collect. Even the chosen folder is then absent from
    // FolderList, and having no files is not a reason for the skip note.
    const Collected none = Collect(root.path(), false);
    EXPECT_TRUE(FolderTexts(none.targets).isEmpty());
    EXPECT_TRUE(FolderNumbers(none.targets).empty());
    EXPECT_TRUE(NameTexts(none.targets).isEmpty());
    EXPECT_EQ(none.skipNote, QString());
}

TEST(TargetCollection, TheChosenFolderListingIsTakenAsGivenAndThePreviousListsGo)
{
    TempFolder root;
    root.write("on-disk.jpg", kPhoto);
    root.write("on-disk.xmp", kPhoto);
    root.write("sub/s.jpg", kPhoto);
    root.write("sub/s.jpg.xmp", kPhoto);
    TargetLists targets;
    // Leftover content from an earlier run. If CollectTargets appended instead of starting afresh,
    // "old" would stay at index 0 and shift the numbers of the new folders.
    targets.appendFolder(NativePath::fromBytes("old"), {NativePath::fromBytes("old.jpg")});

    test::QuietHost host;
    // This listing disagrees with the disk on purpose: listed-earlier.jpg does not exist, and
    // on-disk.jpg is not listed. The result has to follow the listing for the chosen folder, while
    // sub is read from the disk.
    const PhotoListing listedEarlier{{}, {NativePath::fromBytes("listed-earlier.jpg")}, {"listed-earlier.XMP"}};
    CollectTargets(NativePath::fromBytes(root.pathBytes()), listedEarlier, true, TargetKinds::JpegOnly, targets, host);
    EXPECT_EQ(FolderTexts(targets), (QStringList{root.path(), root.path() + "/sub"}));
    EXPECT_EQ(FolderNumbers(targets), (std::vector<qsizetype>{0, 1}));
    EXPECT_EQ(NameTexts(targets), (QStringList{"listed-earlier.jpg", "s.jpg"}));
    EXPECT_EQ(FolderBytes(targets), (QList<QByteArray>{root.pathBytes(), root.pathBytes() + "/sub"}));
    EXPECT_EQ(NameBytes(targets), (QList<QByteArray>{"listed-earlier.jpg", "s.jpg"}));
    // Each folder keeps the sidecar names of its own listing.
    EXPECT_EQ(targets.FolderList[0].sidecars.sidecarOf("listed-earlier.jpg"), QByteArray("listed-earlier.XMP"));
    // on-disk.xmp does lie in the folder, but the listing handed over did not name it, so the
    // lookup finds nothing.
    EXPECT_EQ(targets.FolderList[0].sidecars.sidecarOf("on-disk.jpg"), std::nullopt);
    // This sidecar name keeps the photograph's extension, s.jpg.xmp, whereas listed-earlier.XMP
    // replaces it. Both forms are found, in either letter case of the extension.
    EXPECT_EQ(targets.FolderList[1].sidecars.sidecarOf("s.jpg"), QByteArray("s.jpg.xmp"));
}

TEST(TargetCollection, HiddenFoldersAreNeitherExaminedNorReported)
{
    TempFolder root;
    // h.jpg would show up among the names if the walk entered the hidden folder.
    root.write(".hidden/h.jpg", kPhoto);
    root.makeFolder(".hidden/inner");
    Link("missing", root.path() + "/.hidden/broken");
    Link("missing", root.path() + "/.broken");

    const Collected all = Collect(root.path(), true);
    EXPECT_TRUE(NameTexts(all.targets).isEmpty());
    EXPECT_EQ(all.skipNote, QString());
}

// Links to folders are gathered as the tree shows them, each real folder once, and nothing
// of it enters the skip note: a link out of the tree, a loop, two links to one folder, and a
// link that leads nowhere.
TEST(TargetCollection, LinksAreFollowedAndEachFolderIsGatheredOnce)
{
    TempFolder elsewhere;
    elsewhere.write("album/3.jpg", kPhoto);
    TempFolder root;
    root.write("0.jpg", kPhoto);
    root.write("a/1.jpg", kPhoto);
    // Sorts after "a", so the real folder is reached first and the link to it adds nothing.
    Link(root.path() + "/a", root.path() + "/b_link");
    root.write("c/d/2.jpg", kPhoto);
    // Leads back to c itself; a walk that did not recognise folders it had already visited would
    // enter c again through its own link.
    Link(".", root.path() + "/c/loop");
    Link("missing", root.path() + "/e_broken");
    // The album is listed under the path of the link, f_out, not under its real path elsewhere.
    // g_again leads to the same folder and comes later in the order, so it is left out.
    Link(elsewhere.path() + "/album", root.path() + "/f_out");
    Link(elsewhere.path() + "/album", root.path() + "/g_again");
    const QString top = root.path();

    const Collected all = Collect(top, true);
    EXPECT_EQ(FolderTexts(all.targets), (QStringList{top, top + "/a", top + "/c/d", top + "/f_out"}));
    EXPECT_EQ(FolderNumbers(all.targets), (std::vector<qsizetype>{0, 1, 2, 3}));
    EXPECT_EQ(NameTexts(all.targets), (QStringList{"0.jpg", "1.jpg", "2.jpg", "3.jpg"}));
    EXPECT_EQ(all.skipNote, QString());

    const Collected flat = Collect(top, false);
    EXPECT_EQ(FolderTexts(flat.targets), QStringList{top});
    EXPECT_EQ(NameTexts(flat.targets), QStringList{"0.jpg"});
    EXPECT_EQ(flat.skipNote, QString());
}

// A host that asks for a stop once it has been told of that many folders.
class StoppingHost final : public RunHost {
public:
    explicit StoppingHost(qsizetype stopAtFolders) : stopAtFolders_(stopAtFolders) {}
    // The count is a running total, not an increment, so it replaces the old value.
    void foldersGathered(qsizetype count) override { folders = count; }
    void readingStarted(qsizetype) override {}
    void readingFile(qsizetype) override {}
    // With a threshold of 0 this is true from the start, before any folder has been reported; with
    // 3 it turns true once the third folder is told.
    bool stopRequested() const override { return folders >= stopAtFolders_; }

    qsizetype folders = 0;

private:
    qsizetype stopAtFolders_;
};

// The gathering says whether a stop ended it, and leaves the lists as far as it came: a walk
// stopped after its third folder, and a stop asked for before the chosen folder alone was taken.
TEST(TargetCollection, AStopEndsTheGatheringThereAndIsReported)
{
    TempFolder root;
    for (const char* name : {"0.jpg", "a/1.jpg", "b/2.jpg", "c/3.jpg"})
        root.write(name, kPhoto);
    const QString top = root.path();
    const qsizetype never = 100;
    // In the second case the host hears 1, 2, 3 and then asks for the stop, so c is not gathered.
    // In the flat cases the host is told of no folders, its count stays 0, and the chosen folder
    // is in the lists even when the gathering reports a stop.
    const struct {
        bool includeSubfolders;
        qsizetype stopAtFolders;
        bool stopped;
        QStringList folders;
        qsizetype foldersTold;
    } cases[] = {
        {true, never, false, {top, top + "/a", top + "/b", top + "/c"}, 4},
        {true, 3, true, {top, top + "/a", top + "/b"}, 3},
        {false, never, false, {top}, 0},
        {false, 0, true, {top}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.includeSubfolders << " stop at " << c.stopAtFolders);
        StoppingHost host(c.stopAtFolders);
        const NativePath chosen = NativePath::fromBytes(root.pathBytes());
        TargetLists targets;
        const Gathering gathering = CollectTargets(chosen, ListTargetFiles(chosen.bytes, TargetKinds::JpegOnly),
                                                   c.includeSubfolders, TargetKinds::JpegOnly, targets, host);
        EXPECT_EQ(gathering.stopped, c.stopped);
        EXPECT_EQ(FolderTexts(targets), c.folders);
        EXPECT_EQ(host.folders, c.foldersTold);
    }
}

TEST(TargetCollection, AFolderThatCannotBeListedIsPassedOverWithItsNodeNumberInBrackets)
{
    TempFolder root;
    root.write("a/1.jpg", kPhoto);
    root.write("locked/hidden-away.jpg", kPhoto);
    root.write("z/2.jpg", kPhoto);
    const QString top = root.path();
    // With mode 0 the folder is still seen from its parent, but its content cannot be listed.
    ASSERT_EQ(::chmod(QFile::encodeName(top + "/locked").constData(), 0), 0);
    Collected all;
    {
        // Root may list a folder whatever its mode, so the bits have to be made to count while
        // collecting. The inner scope ends this before the mode is restored and the results are
        // compared.
        test::EnforcedPermissions permissions;
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        all = Collect(top, true);
    }
    ::chmod(QFile::encodeName(top + "/locked").constData(), 0755);

    EXPECT_EQ(FolderTexts(all.targets), (QStringList{top + "/a", top + "/z"}));
    EXPECT_EQ(FolderNumbers(all.targets), (std::vector<qsizetype>{0, 1}));
    // The number in brackets counts the folders walked, with or without files: 0 is the chosen
    // folder, 1 is a, 2 is locked. It is not an index into FolderList, where a is 0 and z is 1.
    EXPECT_EQ(all.skipNote, kSkipNoteLead + "\r\n" + top + "/locked[2]");
    // Spells the lead out, because the comparison above uses the constant and would follow any
    // change to it.
    EXPECT_TRUE(all.skipNote.startsWith(QStringLiteral("\r\nなお以下のフォルダは特殊なフォルダのためスキップしました。\r\n")));
}

TEST(TargetCollection, NamesInAnyEncodingAreCollectedAsTextWithTheirBytesBeside)
{
    TempFolder root;
    test::WriteForeignNames(root);
    // Calls symlink with raw bytes, since Link would encode the text of the name anew and lose the
    // code page 932 bytes. The second byte of the link's name, 5C, is a backslash in ASCII and
    // must survive.
    ASSERT_EQ(::symlink("\x8E\xCA\x90\x5E", (root.pathBytes() + "/\x95\x5C").constData()), 0);  // 表 → 写真
    const QString top = root.path();

    QStringList texts;
    QList<QByteArray> bytes;
    // The whole lists are compared below, so the fixture has to give its photographs in the
    // collector's order.
    for (const test::ForeignNamePhoto& photo : test::ForeignNamePhotos()) {
        texts.append(photo.text);
        bytes.append(photo.bytes);
    }
    const std::vector<qsizetype> folderNumbers(static_cast<std::size_t>(texts.size()), 0);

    const Collected topOnly = Collect(top, false);
    EXPECT_EQ(FolderTexts(topOnly.targets), QStringList{top});
    EXPECT_EQ(FolderBytes(topOnly.targets), QList<QByteArray>{root.pathBytes()});
    EXPECT_EQ(NameTexts(topOnly.targets), texts);
    EXPECT_EQ(NameBytes(topOnly.targets), bytes);
    EXPECT_EQ(FolderNumbers(topOnly.targets), folderNumbers);
    EXPECT_EQ(topOnly.skipNote, QString());

    // Nodes: 0 the chosen folder, 1 写真 (code page 932), 2 表 (the link to it, passed over).
    const Collected all = Collect(top, true);
    EXPECT_EQ(FolderTexts(all.targets), (QStringList{top, top + QStringLiteral("/写真")}));
    EXPECT_EQ(FolderBytes(all.targets), (QList<QByteArray>{root.pathBytes(), root.pathBytes() + "/\x8E\xCA\x90\x5E"}));
    EXPECT_EQ(NameTexts(all.targets), texts + QStringList{"in.jpg"});
    EXPECT_EQ(NameBytes(all.targets), bytes + QList<QByteArray>{"in.jpg"});
    // in.jpg comes last and belongs to the subfolder, so the numbers are the zeros of the top
    // folder followed by a single 1.
    std::vector<qsizetype> numbersWithSubfolder = folderNumbers;
    numbersWithSubfolder.push_back(1);
    EXPECT_EQ(FolderNumbers(all.targets), numbersWithSubfolder);
    EXPECT_EQ(all.skipNote, QString());
}

}  // namespace
}  // namespace velto
