#include "files/reading_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace velto {
namespace {

using namespace std::chrono_literals;
using enum KernelReadAhead;

TEST(ReadingPolicy, TheLastReadsNotedDecideWhetherReadsWaitAndHowTheNextFilesAreRead)
{
    // The times per file noted, in order, and what the policy then decides: whether reads
    // wait, the kernel's read-ahead, and the first block of a format that asks for 4 KiB (a
    // JPEG file's page), for 32 KiB (a HEIF file's) and for more than any buffer holds.
    const struct {
        const char* what;
        std::vector<std::chrono::microseconds> perFile;
        bool waits;
        KernelReadAhead readAhead;
        std::int64_t page;
        std::int64_t heif;
        std::int64_t tooLarge;
    } cases[] = {
        {"nothing noted yet", {}, false, Allowed, 4096, 32768, 32768},
        {"reads from memory", {2us, 9us, 50us}, false, Allowed, 4096, 32768, 32768},
        {"a read just longer than one from memory", {51us}, true, Refused, 16384, 32768, 32768},
        {"a cold disk", {400us, 2ms}, true, Refused, 16384, 32768, 32768},
        {"memory again after the disk", {400us, 3us}, false, Allowed, 4096, 32768, 32768},
        {"the disk again after memory", {3us, 3us, 400us}, true, Refused, 16384, 32768, 32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingPolicy policy;
        for (const auto took : c.perFile)
            policy.noteReads(took);
        EXPECT_EQ(policy.readsWait(), c.waits);
        EXPECT_EQ(policy.kernelReadAhead(), c.readAhead);
        EXPECT_EQ(policy.firstBlock(4 * 1024).bytes(), c.page);
        EXPECT_EQ(policy.firstBlock(32 * 1024).bytes(), c.heif);
        EXPECT_EQ(policy.firstBlock(1024 * 1024).bytes(), c.tooLarge);
    }
}

TEST(ReadingPolicy, ReadAheadIsRefusedOnlyInFilesLargerThanAnyFirstBlock)
{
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
    const struct {
        std::int64_t asked;
        std::int64_t fileSize;
        std::int64_t bytes;  // the block
        std::int64_t taken;  // of the file
    } cases[] = {
        {4096, 100'000, 4096, 4096}, {4096, 100, 4096, 100},       {4096, 0, 4096, 0},
        {-1, 100, 0, 0},             {40'000, 100'000, 32768, 32768}, {32768, 40'000, 32768, 32768},
    };
    for (const auto& c : cases) {
        const FirstBlock block(c.asked);
        EXPECT_EQ(block.bytes(), c.bytes) << c.asked;
        EXPECT_EQ(block.of(c.fileSize), c.taken) << c.asked << " of " << c.fileSize;
    }
}

}  // namespace
}  // namespace velto
