// The Exif thumbnail a photograph carries: where its IFD1 says it is, and nothing from a
// damaged one.

#include "formats/exif_thumbnail.h"
#include "tests/fixtures/container_builder.h"
#include "tests/fixtures/record_harness.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using test::Bytes;

Bytes Sample(const char* name)
{
    return test::ReadFileBytes(std::string(VELTO_SAMPLES_DIR "/") + name);
}

std::optional<FileExtent> Locate(const Bytes& bytes)
{
    MemorySource source(bytes.data(), bytes.size());
    ReadOnlyStream stream;
    stream.attach(source);
    return LocateEmbeddedThumbnail(stream);
}

void PutLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The extents as a separate reading of each file's IFD1 found them. The others hold no Exif
// thumbnail: no second directory, an APP1 segment of XMP only, a JFIF thumbnail only.
TEST(ExifThumbnail, FoundWhereTheRealCamerasPutIt)
{
    const struct {
        const char* name;
        std::optional<FileExtent> thumbnail;
    } cases[] = {
        {"Canon_40D.jpg", FileExtent{1120, 1378}},
        {"DSCN0010.jpg", FileExtent{4560, 6702}},
        {"Nikon_D70.jpg", FileExtent{596, 1700}},
        {"long_description.jpg", FileExtent{732, 1322}},
        {"Fujifilm_FinePix_E500.jpg", std::nullopt},
        {"landscape_2.jpg", std::nullopt},
        {"image01551.jpg", std::nullopt},
        {"olympus-d320l.jpg", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = Sample(c.name);
        EXPECT_EQ(Locate(bytes), c.thumbnail);
        MemorySource source(bytes.data(), bytes.size());
        const QByteArray thumbnail = ReadEmbeddedThumbnail(source);
        EXPECT_EQ(thumbnail.size(), c.thumbnail ? c.thumbnail->length : 0);
        if (c.thumbnail) {
            EXPECT_TRUE(thumbnail.startsWith("\xFF\xD8"));
            EXPECT_TRUE(thumbnail.endsWith("\xFF\xD9"));
        }
    }
}

// The same camera's thumbnail in a RAF file's preview, and in a file of the TIFF family that
// is the photograph's TIFF block (its header at byte 30 of the JPEG file, its segment's end at
// 2498); none from the real photographs in formats that keep no Exif thumbnail this way.
TEST(ExifThumbnail, FoundInARafPreviewAndInATiffFile)
{
    const Bytes canon = Sample("Canon_40D.jpg");
    Bytes orf(canon.begin() + 30, canon.begin() + 2498);
    orf[2] = 'R';  // Olympus: 0x4F52 where TIFF has 42
    orf[3] = 'O';
    Bytes cutRaf = test::RafWithPreview(canon, 0x200);
    cutRaf.resize(0x200 + 2000);
    const struct {
        const char* what;
        Bytes file;
        std::optional<FileExtent> thumbnail;
    } cases[] = {
        {"RAF", test::RafWithPreview(canon, 0x200), FileExtent{0x200 + 1120, 1378}},
        {"TIFF", Bytes(canon.begin() + 30, canon.begin() + 2498), FileExtent{1120 - 30, 1378}},
        {"ORF", orf, FileExtent{1120 - 30, 1378}},
        {"RAF cut inside its preview", cutRaf, std::nullopt},
        {"HEIF", Sample("formats/iPhone_8.heic"), std::nullopt},
        {"TIFF without IFD1", Sample("formats/Casio_QV-4000.tif"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Locate(c.file), c.thumbnail);
        MemorySource source(c.file.data(), c.file.size());
        EXPECT_EQ(ReadEmbeddedThumbnail(source).size(), c.thumbnail ? c.thumbnail->length : 0);
    }
}

// Canon_40D.jpg with its IFD1 damaged: no thumbnail, and nothing read outside the file.
TEST(ExifThumbnail, NoneFromADamagedDirectory)
{
    // Positions in the file: the offset of IFD1 behind IFD0, and the values of 0x0201 and 0x0202.
    constexpr std::size_t kNextDirectory = 172, kThumbnailOffset = 1084, kThumbnailLength = 1096;
    const struct {
        const char* damage;
        std::size_t at;
        std::uint32_t value;
        std::size_t cutTo;  // 0: the whole file
    } cases[] = {
        {"offset past the file", kThumbnailOffset, 0xFFFFFF00, 0},
        {"offset into the segment's end", kThumbnailOffset, 2400, 0},
        {"offset onto no JPEG start", kThumbnailOffset, 1088, 0},
        {"length beyond the segment", kThumbnailLength, 0x7FFFFFFF, 0},
        {"length 0", kThumbnailLength, 0, 0},
        {"IFD1 past the file", kNextDirectory, 0x80000000, 0},
        {"IFD1 on the header", kNextDirectory, 2, 0},
        {"file cut inside the thumbnail", 0, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        Bytes bytes = Sample("Canon_40D.jpg");
        ASSERT_EQ(Locate(bytes), (FileExtent{1120, 1378}));
        if (c.cutTo)
            bytes.resize(c.cutTo);
        else
            PutLittleEndian32(bytes, c.at, c.value);
        EXPECT_EQ(Locate(bytes), std::nullopt);
        MemorySource source(bytes.data(), bytes.size());
        EXPECT_TRUE(ReadEmbeddedThumbnail(source).isEmpty());
    }
}

}  // namespace
}  // namespace velto
