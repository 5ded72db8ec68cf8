#include "run/target_path.h"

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

}  // namespace
}  // namespace velto
