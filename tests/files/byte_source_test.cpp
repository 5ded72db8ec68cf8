/*
 * Opens files by name within an already opened folder and checks size, time, bytes and the error
 * given on failure. The folder handle comes first and the file is opened through it, so a folder
 * that is gone or shut shows up as the file's own open error. A file that failed to open can still
 * be asked for its size and bytes, and then acts as an empty one.
 */
#include "files/byte_source.h"

#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <utime.h>

namespace velto {
namespace {

using test::TempFolder;

TEST(ReadOnlyFile, OpensANameInItsFolderWithTheFilesSizeBytesAndTime)
{
    // Larger than a first block, so that refusing the kernel's read-ahead is asked for.
    test::Bytes bytes(100'000);
    // The i / 256 term shifts the pattern by one every 256 bytes, so bytes from a wrong block do
    // not match.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    TempFolder folder;
    const QString path = folder.write("sub/a.jpg", bytes);
    const utimbuf times{1'000'000'000, 1'234'567'890};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);

    const FolderHandle sub(QFile::encodeName(folder.path() + "/sub"));
    ASSERT_EQ(sub.error(), 0);
    for (const KernelReadAhead readAhead : {KernelReadAhead::Allowed, KernelReadAhead::Refused}) {
        ReadOnlyFile file(sub, "a.jpg", readAhead);
        EXPECT_EQ(file.openError(), 0);
        EXPECT_EQ(file.size(), 100'000);
        ASSERT_TRUE(file.lastWriteTime());
        EXPECT_EQ(file.lastWriteTime()->secondsSinceEpoch, 1'234'567'890);
        std::uint8_t got[8] = {};
        // Eight bytes are asked five before the end of the file: the read is cut short and returns
        // 5 instead of failing.
        EXPECT_EQ(file.readAt(99'995, got, sizeof got), 5u);
        EXPECT_TRUE(std::equal(got, got + 5, bytes.end() - 5));
    }
}

TEST(ReadOnlyFile, SaysWhyTheFileOrItsFolderCannotBeOpenedAndReadsAsEmpty)
{
    TempFolder folder;
    folder.write("here/a.jpg", {1, 2, 3});
    folder.write("here/locked.jpg", {1, 2, 3});
    folder.write("plain.jpg", {1, 2, 3});
    folder.write("shut/a.jpg", {1, 2, 3});
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path() + "/here/locked.jpg").constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path() + "/shut").constData(), 0), 0);
    test::EnforcedPermissions permissions;

    const struct {
        QString folder;
        QByteArray name;
        int reason;
        bool needsPermissions;
    } cases[] = {
        {"here", "gone.jpg", ENOENT, false},    // the file vanished after the listing
        {"gone", "a.jpg", ENOENT, false},       // so did its folder
        {"plain.jpg", "a.jpg", ENOTDIR, false}, // the folder is now a file
        {"here", "locked.jpg", EACCES, true},   // the file may not be read
        {"shut", "a.jpg", EACCES, true},        // the folder may not be searched
    };
    for (const auto& c : cases) {
        // Only the two EACCES cases depend on permission bits, so the others are still checked
        // where root ignores them.
        if (c.needsPermissions && !permissions.enforced())
            continue;  // this machine cannot make root respect permission bits
        const QString folderPath = folder.path() + "/" + c.folder;
        const FolderHandle handle(QFile::encodeName(folderPath));
        SCOPED_TRACE(qPrintable(folderPath + "/" + QString::fromUtf8(c.name)));
        // The handle's own error is not looked at: whichever of folder and file failed, the file
        // must give the reason.
        ReadOnlyFile file(handle, c.name.constData(), KernelReadAhead::Allowed);
        EXPECT_EQ(file.openError(), c.reason);
        // Only ENOENT counts as not found. ENOTDIR does not, even though the file cannot be there
        // either.
        EXPECT_EQ(IsNotFound(file.openError()), c.reason == ENOENT);
        EXPECT_EQ(file.size(), 0);
        std::uint8_t got[4] = {};
        EXPECT_EQ(file.readAt(0, got, sizeof got), 0u);
    }
    ::chmod(QFile::encodeName(folder.path() + "/shut").constData(), 0755);
}

// The pipe has no writer, so an ordinary open for reading would block and hang the test. It must
// succeed at once and report size 0.
TEST(ReadOnlyFile, AFifoOpensWithoutWaitingAndReadsAsEmpty)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path() + "/pipe.jpg").constData(), 0644), 0);
    const FolderHandle handle(QFile::encodeName(folder.path()));
    ReadOnlyFile file(handle, "pipe.jpg", KernelReadAhead::Refused);
    EXPECT_EQ(file.openError(), 0);
    EXPECT_EQ(file.size(), 0);
}

}  // namespace
}  // namespace velto
