/*
 * Checks which name of a folder is chosen as the sidecar of a photograph. Each row fills a fresh
 * SidecarNames with the folder's names, asks once for the photograph and compares the answer,
 * which is empty when no candidate is there.
 */
#include "metadata/sidecar_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace velto {
namespace {

std::optional<QByteArray> SidecarIn(const std::vector<QByteArray>& folder, const QByteArray& photograph)
{
    SidecarNames names;
    for (const QByteArray& name : folder)
        names.add(name);
    return names.sidecarOf(photograph);
}

TEST(SidecarNames, TakesTheFirstCandidateInItsOrder)
{
    // Where several candidates are present, the preferred one is listed last, so the order of
    // adding cannot produce the right answer by accident. In the row of trip.day1.NEF only the
    // last extension is dropped, which leaves trip.day1 and passes over trip.xmp.
    const struct {
        const char* what;
        std::vector<QByteArray> folder;
        QByteArray photograph;
        std::optional<QByteArray> expected;
    } cases[] = {
        {"no sidecar in the folder", {"IMG_0001.CR2", "IMG_0002.CR2"}, "IMG_0001.CR2", std::nullopt},
        {"NAME.EXT.xmp first", {"IMG_0001.XMP", "IMG_0001.xmp", "IMG_0001.CR2.XMP", "IMG_0001.CR2.xmp"}, "IMG_0001.CR2",
         "IMG_0001.CR2.xmp"},
        {"then NAME.EXT.XMP", {"IMG_0001.XMP", "IMG_0001.xmp", "IMG_0001.CR2.XMP"}, "IMG_0001.CR2", "IMG_0001.CR2.XMP"},
        {"then NAME.xmp", {"IMG_0001.XMP", "IMG_0001.xmp"}, "IMG_0001.CR2", "IMG_0001.xmp"},
        {"then NAME.XMP", {"IMG_0001.XMP"}, "IMG_0001.CR2", "IMG_0001.XMP"},
        {"bytes compared exactly", {"img_0001.xmp", "IMG_0001.Xmp", "IMG_0001.cr2.xmp", "IMG_0001.xmp "}, "IMG_0001.CR2",
         std::nullopt},
        {"another photograph's sidecar", {"IMG_0002.xmp", "IMG_0001.JPG.xmp"}, "IMG_0001.CR2", std::nullopt},
        {"NAME up to the last dot", {"trip.day1.xmp", "trip.xmp"}, "trip.day1.NEF", "trip.day1.xmp"},
        {"a name that is not UTF-8", {"\x8e\xca\x90\x5e.xmp"}, "\x8e\xca\x90\x5e.JPG", "\x8e\xca\x90\x5e.xmp"},
        {"a name without a dot", {"photo.xmp"}, "photo", "photo.xmp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SidecarIn(c.folder, c.photograph), c.expected) << c.what;
}

}  // namespace
}  // namespace velto
