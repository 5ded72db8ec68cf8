/*
 * Makes folder trees on disk and compares them with what WalkFolderTree visits and what
 * ListChildFolders returns. ExpandedTree collects the nodes of a walk and checks their running
 * numbers, and Nodes shortens them to texts below the root so that the expected lists are easy to
 * read. The cases cover order, early end, links, folders that cannot be read and names that are
 * not UTF-8, for which the nodes are compared by their bytes as well as their text.
 */
#include "platform/folder_tree.h"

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

// The target is stored as given: a relative one is resolved from the link's own folder, and it
// need not exist. A failed ASSERT leaves just this function, not the test that called it.
void Link(const QString& target, const QString& linkPath)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);
}

// The nodes of the walk in the order it visits them, checking their numbers on the way.
std::vector<NativePath> ExpandedTree(const NativePath& root)
{
    // Its size before each push is the number the walk has to pass, so the root is 0 and the
    // numbers have no gaps.
    std::vector<NativePath> nodes;
    WalkFolderTree(root, [&nodes](const NativePath& path, std::size_t number) {
        EXPECT_EQ(number, nodes.size());
        nodes.push_back(path);
        return true;
    });
    return nodes;
}

// The node paths' texts below root, root itself written as "~".
QStringList Nodes(const TempFolder& root)
{
    // Cuts the length of the root's path from each text, so the root itself becomes a bare "~" and
    // its child a becomes "~/a".
    QStringList nodes;
    for (const NativePath& node : ExpandedTree(NativePath::fromBytes(root.pathBytes())))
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
    // The target is relative to the root, where the link lies.
    Link("c.jpg", root.path() + "/filelink");  // a link to a file is no folder

    // The order is not that of the bytes, which would put A2 before a. Folding to upper case would
    // not give it either, as Z comes before the underscore and _y would then follow z. A hidden
    // folder takes its children with it, so .hidden/x is missing too.
    EXPECT_EQ(Nodes(root), (QStringList{"~", "~/a", "~/a/_y", "~/a/_y/deep", "~/a/z", "~/A2", "~/b"}));
}

TEST(FolderTree, TheWalkEndsWhereTheVisitSaysSo)
{
    TempFolder root;
    for (const char* folder : {"a/1", "a/2", "b/1", "c"})
        root.makeFolder(folder);
    QStringList visited;
    WalkFolderTree(NativePath::fromBytes(root.pathBytes()), [&](const NativePath& path, std::size_t number) {
        visited.append(path.text.mid(root.path().size()));
        // The root is 0 and /a/2 is 3, so the visit that returns false is still in the list, but
        // b, b/1 and c are never reached.
        return number < 3;
    });
    EXPECT_EQ(visited, (QStringList{"", "/a", "/a/1", "/a/2"}));
}

TEST(FolderTree, LinksAreNodesThatAreNeverExpandedSoLoopsEnd)
{
    TempFolder root;
    root.makeFolder("a/inner");
    Link("..", root.path() + "/a/up");            // back to the root: a loop if it were entered
    Link(root.path() + "/a", root.path() + "/c");  // a second way into a
    Link("missing", root.path() + "/b");           // leads nowhere
    Link("self", root.path() + "/self");           // leads to itself

    // The links stand sorted among the folders, and nothing follows below up or c. Links that lead
    // nowhere are nodes as well, unlike a link to a file.
    EXPECT_EQ(Nodes(root), (QStringList{"~", "~/a", "~/a/inner", "~/a/up", "~/b", "~/c", "~/self"}));
}

TEST(FolderTree, AFolderThatCannotBeReadIsANodeWithNothingBelowIt)
{
    TempFolder root;
    root.makeFolder("locked/inside");
    root.makeFolder("open");
    ASSERT_EQ(::chmod(QFile::encodeName(root.path() + "/locked").constData(), 0), 0);
    {
        // Root ignores permission bits, so the test means something just where they are enforced.
        // The object lives for this block alone and is gone before the folder is opened up again.
        test::EnforcedPermissions permissions;
        if (!permissions.enforced())
            GTEST_SKIP() << "this machine cannot make root respect permission bits";
        // locked is listed, but its child inside is not, and the walk goes on to the next sibling.
        EXPECT_EQ(Nodes(root), (QStringList{"~", "~/locked", "~/open"}));
    }
    ::chmod(QFile::encodeName(root.path() + "/locked").constData(), 0755);

    // A root that does not exist is still visited as the one node.
    const NativePath missing = NativePath::fromBytes(root.pathBytes() + "/missing");
    EXPECT_EQ(ExpandedTree(missing), std::vector<NativePath>{missing});
}

TEST(FolderTree, FoldersNamedInAnyEncodingAreNodesAndAreExpanded)
{
    TempFolder root;
    test::WriteForeignNames(root);
    // Raw bytes, as these names are not valid UTF-8 and could not be made from a QString. The
    // inner name is a lone 0xFF, for which the text has a replacement character.
    root.makeFolderRaw("\x8E\xCA\x90\x5E/\xFF");
    root.makeFolderRaw("\xE5\x86\x99\xE7\x9C\x9F");  // 写真 in UTF-8
    // Calls symlink directly because Link() takes a QString and would encode the name. The second
    // byte of this name is also the ASCII backslash, which must not be taken for a separator.
    ASSERT_EQ(::symlink("missing", (root.pathBytes() + "/\x95\x5C").constData()), 0);  // 表

    const NativePath top = NativePath::fromBytes(root.pathBytes());
    // Two siblings have the same text but different bytes, and they must stay two nodes.
    const std::vector<NativePath> expected = {
        top,
        top.child({"\x8E\xCA\x90\x5E", QStringLiteral("写真")}),
        top.child({"\x8E\xCA\x90\x5E", QStringLiteral("写真")}).child({"\xFF", QStringLiteral("\uFFFD")}),
        top.child({"\xE5\x86\x99\xE7\x9C\x9F", QStringLiteral("写真")}),
        top.child({"\x95\x5C", QStringLiteral("表")}),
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
    // This test does not make ok.jpg itself, so it has to come from WriteForeignNames. If it were
    // missing, filelink would be a broken link and would be listed like broken.
    Link("ok.jpg", root.path() + "/filelink");

    const ChildFolders listed = ListChildFolders(root.pathBytes());
    EXPECT_EQ(listed.error, 0);
    // A link to a folder opens in the tree, but the walk of a run never goes into a link.
    const struct {
        NativePath name;
        // Whether the walk of a run goes into the folder, which it does not do for a link even
        // when the link leads to a folder.
        bool expandable;
        bool opensInTree;
    } expected[] = {
        {{"broken", "broken"}, false, false},
        {{"link", "link"}, false, true},
        {{"plain", "plain"}, true, true},
        {test::ForeignNameSubfolder(), true, true},
    };
    // Ends the test on a wrong count, since the loop below indexes the list by the expected
    // entries.
    ASSERT_EQ(listed.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(listed.children[i].name, expected[i].name) << i;
        EXPECT_EQ(listed.children[i].expandable, expected[i].expandable) << i;
        EXPECT_EQ(listed.children[i].opensInTree, expected[i].opensInTree) << i;
    }

    // A folder that cannot be listed gives the system's error number and no children, so an empty
    // list with error 0 means that the folder has no child folders to show.
    const ChildFolders missing = ListChildFolders(root.pathBytes() + "/missing\xFF");
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_TRUE(missing.children.empty());
}

}  // namespace
}  // namespace velto
