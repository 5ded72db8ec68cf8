/*
 * Feeds ReaderCount a series of reads per table row and checks the number of readers it ends with.
 * The count starts at one per processor, held to the allowed maximum and the number of files but
 * at least one, and rises to the highest these limits permit once enough recent reads waited for
 * the disk.
 */
#include "run/reader_count.h"

#include <gtest/gtest.h>

#include <string>

namespace velto {
namespace {

TEST(ReaderCount, OnePerProcessorUntilMostRecentReadsWaitedForTheDisk)
{
    // The reads noted, in order: m a read from memory, d one that waited for the disk.
    const std::string sixteenFromMemory(16, 'm');
    const struct {
        const char* what;
        int most;
        qsizetype files;
        int processors;
        std::string reads;
        // With 16 allowed, 10 files and two processors, six waits give min(16, 10) = 10; five
        // waits still leave 2.
        int readers;
    } cases[] = {
        {"a warm run on two processors", 16, 1000, 2, sixteenFromMemory, 2},
        {"one processor", 16, 1000, 1, "", 1},
        {"more processors than allowed", 4, 1000, 8, "", 4},
        {"no processor count", 16, 1000, 0, "", 1},
        {"fewer files than processors", 16, 3, 8, "", 3},
        {"no file", 16, 0, 2, "", 1},
        {"one reader allowed", 1, 1000, 2, "dddddddd", 1},
        {"none allowed counts as one", 0, 1000, 2, "dddddddd", 1},
        {"five waits in a row", 16, 1000, 2, "ddddd", 2},
        {"six waits in a row", 16, 1000, 2, "dddddd", 16},
        {"six waits, fewer files than allowed", 16, 10, 2, "dddddd", 10},
        {"six waits, eight allowed", 8, 1000, 2, "dddddd", 8},
        {"one wait in four", 16, 1000, 2, "dmmmdmmmdmmmdmmmdmmmdmmmdmmmdmmm", 2},
        {"most waited after a warm start", 16, 1000, 2, sixteenFromMemory + "dmdddddd", 16},
        {"reads from memory again after the disk", 16, 1000, 2, "dddddd" + sixteenFromMemory, 16},
    };
    for (const auto& c : cases) {
        // A new count for each row, so waits noted in one row cannot raise the next.
        ReaderCount count(c.most, c.files, c.processors);
        for (const char read : c.reads)
            count.noteRead(read == 'd');
        EXPECT_EQ(count.current(), c.readers) << c.what;
    }
}

}  // namespace
}  // namespace velto
