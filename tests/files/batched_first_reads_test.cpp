/*
 * Runs batches of first reads over real files in a temporary folder and compares each result with
 * what was written there. A test fills the folder, opens it as a handle, creates the batch reader,
 * passes it requests with a reading policy and looks up results by the request's position. The
 * policy decides whether a file's status is asked before the batch or in the ring, so some tests
 * repeat their batch with both. Results and further reads belong to the latest batch, because the
 * next one reuses the slots.
 */
#include "files/batched_first_reads.h"

#include "tests/fixtures/enforced_permissions.h"
#include "tests/fixtures/process_state.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace velto {
namespace {

using test::Bytes;
using test::TempFolder;
using Kind = FirstRead::Kind;

// The i / 251 term keeps the pattern from repeating every 256 bytes, so a read from a wrong offset
// shows: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in eight bits.
Bytes Patterned(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return bytes;
}

// A folder of every kind of name a batch meets, and what it makes of each.
struct Case {
    const char* name;
    std::int64_t firstBlock;
    Kind kind;
    std::size_t size;    // Read: the file's size, whose first min(firstBlock, size) bytes are read
    int openError = 0;
};

// The order matters: the first test takes result 1 to be large.jpg when it checks the fixed time.
const Case kCases[] = {
    {"small.jpg", 16 * 1024, Kind::Read, 100},
    {"large.jpg", 16 * 1024, Kind::Read, 100'000},
    {"large.heic", 32 * 1024, Kind::Read, 100'000},
    {"exact.jpg", 16 * 1024, Kind::Read, 16 * 1024},
    {"empty.jpg", 16 * 1024, Kind::Read, 0},
    {"link.jpg", 16 * 1024, Kind::Read, 100},  // to small.jpg: followed, as an open does
    {"missing.jpg", 16 * 1024, Kind::ReadPlainly, 0},
    {"loop.jpg", 16 * 1024, Kind::ReadPlainly, 0},  // a link to itself
    {"fifo.jpg", 16 * 1024, Kind::ReadPlainly, 0},  // never waited on
    {"folder.jpg", 16 * 1024, Kind::ReadPlainly, 0},
};

// The policies of a reader whose reads come from memory (each file's status asked before the
// batch, read-ahead allowed) and of one whose reads wait (status asked in the ring, read-ahead
// refused).
ReadingPolicy PolicyOfReadsThat(bool wait)
{
    ReadingPolicy policy;
    // Ten like readings are more than the six in a row after which a policy changes its mind; 1 ms
    // counts as waiting, 1 us as memory.
    for (int i = 0; i < 10; ++i)
        policy.noteReads(wait ? std::chrono::milliseconds(1) : std::chrono::microseconds(1));
    return policy;
}

// Must return void because the ASSERT macros return from it. A failure here ends this function
// only, not the test that called it.
void WriteCases(const TempFolder& folder)
{
    for (const Case& c : kCases) {
        // Only regular files are written here. The link is a Read case too, but writing it would
        // take the name that symlink needs below.
        if (c.kind == Kind::Read && std::string(c.name) != "link.jpg")
            folder.write(c.name, Patterned(c.size));
    }
    const QByteArray path = QFile::encodeName(folder.path());
    // Access time first, then modification time. They differ, so that a result giving the wrong
    // one of the two is noticed.
    const utimbuf times{1'000'000'000, 1'234'567'890};
    ASSERT_EQ(::utime(path + "/large.jpg", &times), 0);
    ASSERT_EQ(::symlink("small.jpg", path + "/link.jpg"), 0);
    ASSERT_EQ(::symlink("loop.jpg", path + "/loop.jpg"), 0);
    ASSERT_EQ(::mkfifo(path + "/fifo.jpg", 0600), 0);
    ASSERT_EQ(::mkdir(path + "/folder.jpg", 0700), 0);
}

TEST(BatchedFirstReads, GivesEachRegularFileItsSizeTimeAndFirstBytesAndLeavesTheRestToThePlainOpen)
{
    TempFolder folder;
    WriteCases(folder);
    const FolderHandle handle(QFile::encodeName(folder.path()));
    std::vector<FirstReadRequest> requests;
    // Requests follow the order of kCases, so result i belongs to case i. Each points to the one
    // handle, which has to outlive the reads.
    for (const Case& c : kCases)
        requests.push_back({&handle, c.name, FirstBlock(c.firstBlock)});

    BatchedFirstReads batch(IoUringUse::Allowed);
    if (!batch.available())
        GTEST_SKIP() << "this kernel refuses io_uring";
    // Counted once the folder handle and the batch exist, so that whatever they keep open
    // themselves is part of the baseline.
    const int filesBefore = test::OpenFileCount();
    // Over the same slots in turn: each batch's files must all have been closed by the next.
    for (const bool wait : {false, true, false, true}) {
        const ReadingPolicy policy = PolicyOfReadsThat(wait);
        // Proves that the two policies really differ; otherwise all four rounds could take the
        // same path unnoticed.
        ASSERT_EQ(policy.statusLookup(), wait ? StatusLookup::AlongsideTheReads : StatusLookup::BeforeTheBatch);
        batch.read(requests, policy);
        for (std::size_t i = 0; i < std::size(kCases); ++i) {
            const Case& c = kCases[i];
            const FirstRead& got = batch.result(i);
            SCOPED_TRACE(std::string(c.name) + (wait ? " while reads wait" : " from memory"));
            ASSERT_EQ(got.kind, c.kind);
            if (c.kind != Kind::Read)
                continue;
            EXPECT_EQ(got.size, static_cast<std::int64_t>(c.size));
            // The shorter of file and block: 16,384 bytes of large.jpg, 32,768 of large.heic, 100
            // of small.jpg and none of empty.jpg.
            const std::size_t length = std::min<std::size_t>(c.size, static_cast<std::size_t>(c.firstBlock));
            ASSERT_EQ(got.length, length);
            const Bytes expected = Patterned(c.size);
            EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(length), got.bytes));
            ASSERT_TRUE(got.lastWrite);
            struct stat status {};
            // stat follows links, so link.jpg is compared with the time of small.jpg, the file
            // whose bytes were read.
            ASSERT_EQ(::stat(QFile::encodeName(folder.path() + '/' + c.name).constData(), &status), 0);
            EXPECT_EQ(got.lastWrite->secondsSinceEpoch, status.st_mtim.tv_sec);
        }
        // A fixed time far from now, checked without stat, so that the current time cannot pass
        // for the file's own.
        EXPECT_EQ(batch.result(1).lastWrite->secondsSinceEpoch, 1'234'567'890);
        EXPECT_EQ(test::OpenFileCount(), filesBefore);
    }
}

TEST(BatchedFirstReads, ReadsFurtherOnlyInTheFilesOfItsLastBatch)
{
    TempFolder folder;
    const Bytes first = Patterned(50'000);
    Bytes second = Patterned(40'000);
    // Flipping the same bits in each byte makes it differ from the pattern at every offset, so
    // bytes from the earlier batch's file cannot pass for this one's.
    for (std::uint8_t& byte : second)
        byte ^= 0x5A;
    folder.write("first.jpg", first);
    folder.write("second.jpg", Patterned(100));
    folder.write("third.jpg", second);
    const FolderHandle handle(QFile::encodeName(folder.path()));
    BatchedFirstReads batch(IoUringUse::Allowed);
    if (!batch.available())
        GTEST_SKIP() << "this kernel refuses io_uring";

    const FirstBlock block(16 * 1024);
    // The missing file sits between two that open, so a failed request must leave its own slot
    // empty without moving the one after it.
    const FirstReadRequest both[] = {{&handle, "first.jpg", block}, {&handle, "missing.jpg", block},
                                     {&handle, "second.jpg", block}};
    batch.read(both, ReadingPolicy{});
    // All three offsets lie beyond the 16 KiB first block. In a file of 50,000 bytes, 100 bytes
    // asked at 49,990 give the last 10, and a read at 60,000 gives a count of 0, not a missing
    // value.
    const struct {
        std::int64_t offset;
        std::size_t count;
        std::size_t got;
    } reads[] = {{20'000, 1'000, 1'000}, {49'990, 100, 10}, {60'000, 10, 0}};
    for (const auto& r : reads) {
        Bytes got(r.count);
        const std::optional<std::size_t> count = batch.readFurther(0, r.offset, got.data(), r.count);
        ASSERT_EQ(count, r.got) << r.offset;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(r.got),
                               first.begin() + r.offset))
            << r.offset;
    }
    Bytes got(10);
    // No value means there is no file to read in, which a caller can tell from 0, the end of a
    // file.
    EXPECT_EQ(batch.readFurther(1, 0, got.data(), got.size()), std::nullopt) << "a file the batch did not open";

    // The next batch puts another file in the first slot and none in the third.
    const FirstReadRequest next[] = {{&handle, "third.jpg", block}};
    batch.read(next, ReadingPolicy{});
    ASSERT_EQ(batch.readFurther(0, 30'000, got.data(), got.size()), got.size());
    EXPECT_TRUE(std::equal(got.begin(), got.end(), second.begin() + 30'000));
    // This batch had one request, so slot 2 holds nothing, although second.jpg was opened there
    // before.
    EXPECT_EQ(batch.readFurther(2, 0, got.data(), got.size()), std::nullopt) << "a file of the batch before";
}

TEST(BatchedFirstReads, AFileThatCannotBeOpenedGivesTheSystemsReason)
{
    TempFolder folder;
    const QString locked = folder.write("locked.jpg", Patterned(100));
    folder.write("open.jpg", Patterned(100));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    // Root passes permission bits by, so the test means something only while they are enforced.
    // The object stays in scope over both batches.
    test::EnforcedPermissions permissions;
    if (!permissions.enforced())
        GTEST_SKIP() << "this machine cannot make root respect permission bits";
    BatchedFirstReads batch(IoUringUse::Allowed);
    if (!batch.available())
        GTEST_SKIP() << "this kernel refuses io_uring";
    const FolderHandle handle(QFile::encodeName(folder.path()));
    const FirstReadRequest requests[] = {{&handle, "locked.jpg", FirstBlock(16 * 1024)},
                                         {&handle, "open.jpg", FirstBlock(16 * 1024)}};
    for (const bool wait : {false, true}) {
        batch.read(requests, PolicyOfReadsThat(wait));
        EXPECT_EQ(batch.result(0).kind, Kind::CannotOpen) << wait;
        // The reason is a positive errno value, though a ring's completions carry it negated.
        EXPECT_EQ(batch.result(0).openError, EACCES) << wait;
        // One file's failure must not spoil its neighbour in the same batch.
        EXPECT_EQ(batch.result(1).kind, Kind::Read) << wait;
    }
}

TEST(BatchedFirstReads, RefusedOrWithoutItsFolderEveryFileIsLeftToThePlainOpen)
{
    TempFolder folder;
    folder.write("a.jpg", Patterned(100));
    const FolderHandle handle(QFile::encodeName(folder.path()));
    const FolderHandle missing(QFile::encodeName(folder.path() + "/missing"));
    ASSERT_NE(missing.error(), 0);

    BatchedFirstReads refused(IoUringUse::Refused);
    EXPECT_FALSE(refused.available());
    const FirstReadRequest one[] = {{&handle, "a.jpg", FirstBlock(16 * 1024)}};
    // Reading without a ring is allowed: it still gives one result per request, so a caller needs
    // no separate path.
    refused.read(one, ReadingPolicy{});
    EXPECT_EQ(refused.result(0).kind, Kind::ReadPlainly);

    // No skip is needed here: if the kernel refuses the ring, the expected result is the same.
    BatchedFirstReads allowed(IoUringUse::Allowed);
    const FirstReadRequest inMissing[] = {{&missing, "a.jpg", FirstBlock(16 * 1024)}};
    allowed.read(inMissing, ReadingPolicy{});
    EXPECT_EQ(allowed.result(0).kind, Kind::ReadPlainly);
}

}  // namespace
}  // namespace velto
