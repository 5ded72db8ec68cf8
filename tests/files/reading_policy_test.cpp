/*
 * Feeds a reading policy with times per file and checks what it decides for the next files:
 * whether reads wait, the kernel's read-ahead, the status lookup and the size of the first block.
 * The other tests cover the rules around it: how a run is adapted to the kind of file system, when
 * read-ahead is refused for a file of a given size, and how a first block is limited. They are
 * tables of inputs and expected results, with the cases just on either side of a limit next to
 * each other.
 */
#include "files/reading_policy.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace velto {
namespace {

using namespace std::chrono_literals;
using enum KernelReadAhead;

TEST(ReadingPolicy, MostRecentReadsDecideWhetherReadsWaitAndHowTheNextFilesAreRead)
{
    // The times per file noted, in order (m: 3 us, a read from memory; e: 50 us, the longest
    // from memory; j: 51 us, just longer; d: 400 us, from a disk), and what the policy then
    // decides: whether reads wait, the kernel's read-ahead, and the first block of a format
    // that asks for 4 KiB (a JPEG file's page), for 32 KiB (a HEIF file's) and for more than
    // any buffer holds.
    const std::string sixFromMemory(6, 'm');
    // Six like readings in a row turn the decision, in both directions: ddddd is too few and
    // jjjjjj enough, and after thirty d the sixth m ends the waiting. The thirty show that a long
    // stretch does not delay the turn.
    const struct {
        const char* what;
        std::string reads;
        bool waits;
    } cases[] = {
        {"nothing noted yet", "", false},
        {"reads from memory", "mmeeee", false},
        {"a busy machine: one slow read in three from memory", "mmdmmdmmdmmdmmdmmdmmdmmd", false},
        {"five waits in a row", "ddddd", false},
        {"six waits in a row, just longer than from memory", "jjjjjj", true},
        {"a cold disk", "dddddddddd", true},
        {"a read from memory on a cold disk", "ddddddmd", true},
        {"five reads from memory after a long wait", std::string(30, 'd') + "mmmmm", true},
        {"memory again after a long wait", std::string(30, 'd') + sixFromMemory, false},
        {"the disk again after memory", sixFromMemory + "dddddd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new policy per case, since earlier readings would otherwise count towards the next
        // decision.
        ReadingPolicy policy;
        for (const char read : c.reads)
            policy.noteReads(read == 'm' ? 3us : read == 'e' ? 50us : read == 'j' ? 51us : 400us);
        EXPECT_EQ(policy.readsWait(), c.waits);
        EXPECT_EQ(policy.kernelReadAhead(), c.waits ? Refused : Allowed);
        EXPECT_EQ(policy.statusLookup(), c.waits ? StatusLookup::AlongsideTheReads : StatusLookup::BeforeTheBatch);
        // Waiting raises a small request to 16 KiB. The 32 KiB request below is already above that
        // and stays, and 1 MiB is cut to 32 KiB either way.
        EXPECT_EQ(policy.firstBlock(4 * 1024).bytes(), c.waits ? 16384 : 4096);
        EXPECT_EQ(policy.firstBlock(32 * 1024).bytes(), 32768);
        EXPECT_EQ(policy.firstBlock(1024 * 1024).bytes(), 32768);
    }
}

TEST(ReadingPolicy, ARunOnAServedFileSystemReadsWithPlainCallsAndAsManyReadersAsABatchHasFiles)
{
    using enum IoUringUse;
    using enum FileSystemKind;
    // On a served file system the readers are raised to at least the constant: 2 and 16 end at it,
    // while 64 stays. A single reader is left alone, its io_uring setting included.
    const struct {
        FileSystemKind kind;
        RunReading asked;
        RunReading taken;
    } cases[] = {
        {Local, {Allowed, 16}, {Allowed, 16}},
        {Local, {Refused, 16}, {Refused, 16}},
        {Local, {Allowed, 1}, {Allowed, 1}},
        {Served, {Allowed, 16}, {Refused, kReadersOnServedFileSystems}},
        {Served, {Allowed, 2}, {Refused, kReadersOnServedFileSystems}},
        {Served, {Refused, 64}, {Refused, 64}},
        {Served, {Allowed, 1}, {Allowed, 1}},  // one after another, as asked
    };
    for (const auto& c : cases) {
        const RunReading taken = RunReadingOn(c.kind, c.asked);
        SCOPED_TRACE(testing::Message() << (c.kind == Local ? "local, " : "served, ") << c.asked.mostReaders);
        EXPECT_EQ(taken.ioUring, c.taken.ioUring);
        EXPECT_EQ(taken.mostReaders, c.taken.mostReaders);
    }
}

TEST(FileSystemKind, AFolderOnTheLocalDiskOrOneThatCannotBeToldIsLocal)
{
    // Holds where the system's temporary folder is on a local file system.
    EXPECT_EQ(FileSystemKindOf(QFile::encodeName(QDir::tempPath())), FileSystemKind::Local);
    // Unknown counts as local, so such a run keeps the settings it was asked for.
    EXPECT_EQ(FileSystemKindOf("/no/such/folder"), FileSystemKind::Local);
}

TEST(ReadingPolicy, ReadAheadIsRefusedOnlyInFilesLargerThanAnyFirstBlock)
{
    // A file of exactly 32 KiB fits in the largest first block, which leaves nothing to read
    // ahead; one byte more and the refusal applies.
    const struct {
        KernelReadAhead readAhead;
        std::int64_t fileSize;
        bool refused;
    } cases[] = {
        {Allowed, 10'000'000, false}, {Refused, 10'000'000, true}, {Refused, 32 * 1024 + 1, true},
        {Refused, 32 * 1024, false},  {Refused, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusesReadAheadIn(c.readAhead, c.fileSize), c.refused) << c.fileSize;
}

TEST(FirstBlock, NeverLargerThanItsBuffersNorThanTheFile)
{
    // A negative request becomes an empty block, and 40,000 is cut to 32,768. The block keeps its
    // size in a short file; only the part taken shrinks, as with 100 of 4,096.
    const struct {
        std::int64_t asked;
        std::int64_t fileSize;
        std::int64_t bytes;  // the block
        std::int64_t taken;  // of the file
    } cases[] = {
        {4096, 100'000, 4096, 4096},     {4096, 100, 4096, 100},        {4096, 0, 4096, 0}, {-1, 100, 0, 0},
        {40'000, 100'000, 32768, 32768}, {32768, 40'000, 32768, 32768},
    };
    for (const auto& c : cases) {
        const FirstBlock block(c.asked);
        EXPECT_EQ(block.bytes(), c.bytes) << c.asked;
        EXPECT_EQ(block.of(c.fileSize), c.taken) << c.asked << " of " << c.fileSize;
    }
}

}  // namespace
}  // namespace velto
