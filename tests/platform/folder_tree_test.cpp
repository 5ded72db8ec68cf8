#include "platform/folder_tree.h"

#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace velto {
namespace {

using test::TempFolder;

void Link(const QString& target, const QString& linkPath)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);
}

// The node paths below root, root itself written as "~".
QStringList Nodes(const TempFolder& root)
{
    QStringList nodes = ExpandFolderTree(root.path());
    for (QString& node : nodes)
        node.replace(0, root.path().size(), QStringLiteral("~"));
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

TEST(FolderTree, LinksAreNodesThatAreNeverExpandedSoLoopsEnd)
{
    TempFolder root;
    root.makeFolder("a/inner");
    Link("..", root.path() + "/a/up");            // back to the root: a loop if it were entered
    Link(root.path() + "/a", root.path() + "/c");  // a second way into a
    Link("missing", root.path() + "/b");           // leads nowhere
    Link("self", root.path() + "/self");           // leads to itself

    EXPECT_EQ(Nodes(root), (QStringList{"~", "~/a", "~/a/inner", "~/a/up", "~/b", "~/c", "~/self"}));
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

    EXPECT_EQ(ExpandFolderTree(root.path() + "/missing"), QStringList{root.path() + "/missing"});
}

}  // namespace
}  // namespace velto
