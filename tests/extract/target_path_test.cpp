#include "extract/target_path.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(TargetPath, IsTheFoldersBytesAndTheNamesBytesWithTheirTexts)
{
    TargetLists targets;
    targets.appendFolder(NativePath::fromBytes("/"), {NativePath::fromBytes("a.jpg")});
    targets.appendFolder(NativePath::fromBytes("/p/\x8E\xCA\x90\x5E"),
                         {NativePath::fromBytes("x.jpg"), NativePath::fromBytes("\x95\x5C\xFF.jpg")});

    // The separator is put in also behind the root. The last name is valid in neither
    // encoding, so its "\" between two unreadable bytes shows as it is.
    EXPECT_EQ(TargetPath(targets, 0), (NativePath{"//a.jpg", QStringLiteral("//a.jpg")}));
    EXPECT_EQ(TargetPath(targets, 2), (NativePath{"/p/\x8E\xCA\x90\x5E/\x95\x5C\xFF.jpg", QStringLiteral("/p/写真/\uFFFD\\\uFFFD.jpg")}));
}

TEST(TargetPath, ListsFilledFromTextAloneStandForTheTextsUtf8)
{
    TargetLists targets;
    targets.FolderList = {QStringLiteral("/写真")};
    targets.FileFolderIndex = {"0"};
    targets.FileNameList = {QStringLiteral("表.jpg")};
    EXPECT_EQ(TargetPath(targets, 0), (NativePath{"/\xE5\x86\x99\xE7\x9C\x9F/\xE8\xA1\xA8.jpg", QStringLiteral("/写真/表.jpg")}));
}

}  // namespace
}  // namespace velto
