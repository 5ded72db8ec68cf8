#include "formats/extent_source.h"

#include "tests/fixtures/counting_source.h"
#include "tests/fixtures/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace velto {
namespace {

TEST(ExtentSource, ReadsThePiecesJoinedInOrderFromAnyPosition)
{
    std::vector<std::uint8_t> file(100'000);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
    test::CountingSource source(file);
    ReadOnlyStream stream;
    stream.attach(source);
    const std::vector<FileExtent> pieces = {{90'000, 7}, {10, 3}, {50'000, 0}, {200, 20}};
    std::vector<std::uint8_t> joined;
    for (const FileExtent& piece : pieces)
        joined.insert(joined.end(), file.begin() + piece.offset, file.begin() + piece.offset + piece.length);

    ExtentSource view(stream, pieces);
    ASSERT_EQ(view.size(), 30);
    for (std::int64_t offset = 0; offset < view.size(); ++offset) {
        for (std::size_t n = 0; offset + static_cast<std::int64_t>(n) <= view.size(); ++n) {
            std::vector<std::uint8_t> got(n, 0xEE);
            ASSERT_EQ(view.readAt(offset, got.data(), n), n) << offset << " " << n;
            ASSERT_TRUE(std::equal(got.begin(), got.end(), joined.begin() + offset)) << offset << " " << n;
        }
    }
    // Asked for more than is left, it gives what is left.
    std::uint8_t rest[10];
    EXPECT_EQ(view.readAt(25, rest, sizeof rest), 5u);
    // The pieces near the start came from the stream's first block; the far one, once.
    EXPECT_EQ(source.reads, 2);
}

TEST(ExtentSource, TheTimeStampIsTheFiles)
{
    test::TempFolder folder;
    const QString path = folder.write("a.heic", test::Bytes(100, 1));
    ReadOnlyFile file(QFile::encodeName(path).constData());
    ReadOnlyStream stream;
    stream.attach(file);
    const std::vector<FileExtent> pieces = {{10, 20}};
    const std::optional<FileTime> time = ExtentSource(stream, pieces).lastWriteTime();
    ASSERT_TRUE(time.has_value());
    EXPECT_EQ(time->secondsSinceEpoch, QFileInfo(path).lastModified().toSecsSinceEpoch());
}

}  // namespace
}  // namespace velto
