#include "folders/folder_tree.h"

#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/foreign_names.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

void Link(const QString& target, const QString& linkPath)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);
}

// The nodes the walk visits, in order, checking that their numbers rise on the way.
std::vector<NativePath> ExpandedTree(const NativePath& root, std::vector<std::size_t>* numbers = nullptr)
{
    std::vector<NativePath> nodes;
    std::vector<std::size_t> visited;
    WalkFolderTree(root, [&](const NativePath& path, std::size_t number, int) {
        EXPECT_TRUE(visited.empty() ? number == 0 : number > visited.back()) << number;
        nodes.push_back(path);
        visited.push_back(number);
        return true;
    });
    if (numbers)
        *numbers = visited;
    return nodes;
}

// The visited node paths' texts below root, root itself written as "~".
QStringList Nodes(const TempFolder& root, std::vector<std::size_t>* numbers = nullptr)
{
    QStringList nodes;
    for (const NativePath& node : ExpandedTree(NativePath::fromBytes(root.pathBytes()), numbers))
        nodes.append(QStringLiteral("~") + node.text.mid(root.path().size()));
    return nodes;
}

TEST(FolderTree, NumbersFoldersInPreOrderWithSortedSiblingsAndWithoutHiddenOnes)
{
    TempFolder root;
    for (const char* folder : {"b", "a/z", "a/_y/deep", "A2", ".hidden/x", "a/.git"})
        root.makeFolder(folder);
    root.write("c.jpg", {0xFF, 0xD8});
    root.write("a/z.jpg", {0xFF, 0xD8});
    Link("c.jpg", root.path() + "/filelink");  // a link to a file is no folder

    EXPECT_EQ(Nodes(root), (QStringList{"~", "~/a", "~/a/_y", "~/a/_y/deep", "~/a/z", "~/A2", "~/b"}));
}

TEST(FolderTree, TheWalkEndsWhereTheVisitSaysSo)
{
    TempFolder root;
    for (const char* folder : {"a/1", "a/2", "b/1", "c"})
        root.makeFolder(folder);
    QStringList visited;
    WalkFolderTree(NativePath::fromBytes(root.pathBytes()), [&](const NativePath& path, std::size_t number, int) {
        visited.append(path.text.mid(root.path().size()));
        return number < 3;
    });
    EXPECT_EQ(visited, (QStringList{"", "/a", "/a/1", "/a/2"}));
}

// Links to folders are walked as the tree shows them, but each real folder once: a link back
// up, a second link to one folder and a folder reached through a link before keep their node
// numbers and are passed over. A link that leads nowhere is no node.
TEST(FolderTree, LinksAreFollowedAndEachRealFolderIsEnteredOnce)
{
    TempFolder elsewhere;
    elsewhere.makeFolder("album/day");
    TempFolder root;
    root.makeFolder("a/inner");
    Link("..", root.path() + "/a/up");                        // back to the root: a loop if it were entered
    Link("missing", root.path() + "/b");                      // leads nowhere
    Link(root.path() + "/a", root.path() + "/c");             // a second way into a
    Link(elsewhere.path() + "/album", root.path() + "/d");    // out of the tree
    Link(elsewhere.path() + "/album", root.path() + "/e");    // a second link to the same folder
    Link("self", root.path() + "/self");                      // leads to itself
    root.makeFolder("z");
    Link(root.path() + "/z", root.path() + "/y");             // reaches z before z itself does

    // Nodes: 0 ~, 1 a, 2 a/inner, 3 a/up, 4 c, 5 d, 6 d/day, 7 e, 8 y, 9 z.
    std::vector<std::size_t> numbers;
    EXPECT_EQ(Nodes(root, &numbers), (QStringList{"~", "~/a", "~/a/inner", "~/d", "~/d/day", "~/y"}));
    EXPECT_EQ(numbers, (std::vector<std::size_t>{0, 1, 2, 5, 6, 8}));
}

TEST(FolderTree, AFolderThatCannotBeReadIsANodeWithNothingBelowIt)
{
    TempFolder root;
    root.makeFolder("locked/inside");
    root.makeFolder("open");
    ASSERT_EQ(::chmod(QFile::encodeName(root.path() + "/locked").constData(), 0), 0);
    {
        test::EnforcedPermissions permissions;
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        EXPECT_EQ(Nodes(root), (QStringList{"~", "~/locked", "~/open"}));
    }
    ::chmod(QFile::encodeName(root.path() + "/locked").constData(), 0755);

    const NativePath missing = NativePath::fromBytes(root.pathBytes() + "/missing");
    EXPECT_EQ(ExpandedTree(missing), std::vector<NativePath>{missing});
}

// A caller gathers what a folder holds from the walk's own reading: every entry of a node,
// hidden ones and files too, comes before that node's visit, which says whether the folder
// could be read.
TEST(FolderTree, EachNodesEntriesComeBeforeItsVisitWithTheFoldersReadError)
{
    TempFolder root;
    root.makeFolder("sub/.git");
    root.write("a.jpg", {0xFF, 0xD8});
    root.write(".hidden.jpg", {0xFF, 0xD8});
    root.write("sub/b.xmp", {'<'});

    std::vector<std::pair<QString, QStringList>> visits;  // each node with the entries before it
    QStringList entries;
    const auto visit = [&](const NativePath& path, std::size_t, int readError) {
        entries.sort();
        visits.emplace_back(path.text.mid(root.path().size()) + " " + QString::number(readError), entries);
        entries.clear();
        return true;
    };
    const auto eachEntry = [&](const DirectoryEntries&, const dirent& entry) { entries.append(entry.d_name); };
    WalkFolderTree(NativePath::fromBytes(root.pathBytes()), visit, eachEntry);
    const std::vector<std::pair<QString, QStringList>> expected = {
        {" 0", {".hidden.jpg", "a.jpg", "sub"}},
        {"/sub 0", {".git", "b.xmp"}},
    };
    EXPECT_EQ(visits, expected);

    visits.clear();
    WalkFolderTree(NativePath::fromBytes(root.pathBytes() + "/missing"), visit, eachEntry);
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].first, QStringLiteral("/missing %1").arg(ENOENT));
    EXPECT_TRUE(visits[0].second.isEmpty());
}

TEST(FolderTree, FoldersNamedInAnyEncodingAreNodesAndAreExpanded)
{
    TempFolder root;
    test::WriteForeignNames(root);
    root.makeFolderRaw("\x8E\xCA\x90\x5E/\xFF");
    root.makeFolderRaw("\xE5\x86\x99\xE7\x9C\x9F");  // 写真 in UTF-8
    ASSERT_EQ(::symlink("\xE5\x86\x99\xE7\x9C\x9F", (root.pathBytes() + "/\x95\x5C").constData()), 0);  // 表

    // 表 leads to the UTF-8 写真, entered already.
    const NativePath top = NativePath::fromBytes(root.pathBytes());
    const std::vector<NativePath> expected = {
        top,
        top.child({"\x8E\xCA\x90\x5E", QStringLiteral("写真")}),
        top.child({"\x8E\xCA\x90\x5E", QStringLiteral("写真")}).child({"\xFF", QStringLiteral("\uFFFD")}),
        top.child({"\xE5\x86\x99\xE7\x9C\x9F", QStringLiteral("写真")}),
    };
    EXPECT_EQ(ExpandedTree(top), expected);
}

TEST(FolderTree, ChildFoldersAreListedAsTheTreeShowsThem)
{
    TempFolder root;
    test::WriteForeignNames(root);
    root.makeFolder("plain");
    root.makeFolder(".hidden");
    Link("plain", root.path() + "/link");
    Link("missing", root.path() + "/broken");
    Link("ok.jpg", root.path() + "/filelink");

    const ChildFolders listed = ListChildFolders(root.pathBytes());
    EXPECT_EQ(listed.error, 0);
    // A link to a folder is a folder of the tree; a link that leads nowhere is none.
    const NativePath expected[] = {{"link", "link"}, {"plain", "plain"}, test::ForeignNameSubfolder()};
    ASSERT_EQ(listed.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(listed.children[i].name, expected[i]) << i;

    const ChildFolders missing = ListChildFolders(root.pathBytes() + "/missing\xFF");
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_TRUE(missing.children.empty());
}

}  // namespace
}  // namespace velto
