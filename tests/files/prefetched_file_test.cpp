#include "files/prefetched_file.h"

#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>

namespace velto {
namespace {

TEST(PrefetchedFile, ReadsItsFirstBytesFromMemoryAndTheRestFromTheFileOpenedAgain)
{
    test::Bytes bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 1);
    test::TempFolder folder;
    folder.write("a.jpg", bytes);
    const FolderHandle handle(QFile::encodeName(folder.path()));
    // What a batch read of the first 100 bytes gives; in memory, those bytes differ from the
    // file's, so that each read shows where its bytes came from.
    test::Bytes first(bytes.begin(), bytes.begin() + 100);
    for (std::uint8_t& byte : first)
        byte ^= 0xFF;
    FirstRead read;
    read.kind = FirstRead::Kind::Read;
    read.size = 1000;
    read.lastWrite = FileTime{42};
    read.bytes = first.data();
    read.length = first.size();

    const struct {
        std::int64_t offset;
        std::size_t count;
        std::size_t fromMemory;  // the first bytes of the read that come from memory
        std::size_t got;
    } cases[] = {
        {0, 100, 100, 100}, {10, 20, 20, 20}, {90, 30, 10, 30}, {100, 50, 0, 50}, {990, 20, 0, 10}, {2000, 4, 0, 0},
    };
    for (const auto& c : cases) {
        PrefetchedFile file(read, nullptr, 0, handle, "a.jpg", KernelReadAhead::Allowed);
        EXPECT_EQ(file.size(), 1000);
        EXPECT_EQ(file.lastWriteTime()->secondsSinceEpoch, 42);
        std::vector<std::uint8_t> got(c.count, 0);
        const std::string what = std::to_string(c.offset) + " + " + std::to_string(c.count);
        ASSERT_EQ(file.readAt(c.offset, got.data(), c.count), c.got) << what;
        for (std::size_t i = 0; i < c.got; ++i) {
            const auto at = static_cast<std::size_t>(c.offset) + i;
            ASSERT_EQ(got[i], i < c.fromMemory ? first[at] : bytes[at]) << what << ", byte " << i;
        }
    }
}

TEST(PrefetchedFile, ReadsBeyondItsFirstBytesFromTheFileTheBatchOpened)
{
    const test::Bytes bytes = test::Bytes(40'000, 0x11);
    test::TempFolder folder;
    const QString path = folder.write("a.jpg", bytes);
    const FolderHandle handle(QFile::encodeName(folder.path()));
    BatchedFirstReads batch(IoUringUse::Allowed);
    if (!batch.available())
        GTEST_SKIP() << "this kernel refuses io_uring";
    const FirstReadRequest request[] = {{&handle, "a.jpg", FirstBlock(16 * 1024)}};
    batch.read(request, ReadingPolicy{});
    ASSERT_EQ(batch.result(0).kind, FirstRead::Kind::Read);
    // Another file takes the name after the batch opened it: the rest still comes from the
    // file whose first bytes were read.
    const QString other = folder.write("other.jpg", test::Bytes(40'000, 0x22));
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);

    PrefetchedFile file(batch.result(0), &batch, 0, handle, "a.jpg", KernelReadAhead::Allowed);
    std::vector<std::uint8_t> got(100, 0);
    ASSERT_EQ(file.readAt(16 * 1024 - 50, got.data(), got.size()), got.size());
    EXPECT_EQ(got, std::vector<std::uint8_t>(100, 0x11));
}

}  // namespace
}  // namespace velto
