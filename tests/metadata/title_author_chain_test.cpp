#include "metadata/title_author_chain.h"
#include "tests/metadata/value_printers.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(TitleAuthorChain, FillsWhatExifLeftEmptyInTheChainsOrder)
{
    const struct {
        const char* what;
        TitleAndAuthor exif;
        MetadataSources sources;
        TitleAndAuthor expected;
    } cases[] = {
        {"Exif values stay", {"Exif title", "Exif author"},
         {{"Side title", "", "Side creator"}, {"Title", "", "Creator"}, {"Object", "", "By-line"}},
         {"Exif title", "Exif author"}},
        {"nothing beyond Exif", {"", ""}, {}, {"", ""}},
        {"the sidecar before the packet", {"", ""},
         {{"Side title", "", "Side creator"}, {"Title", "", "Creator"}, {}}, {"Side title", "Side creator"}},
        {"the packet when the sidecar has none", {"", ""},
         {{"", "Side description", ""}, {"Title", "", "Creator"}, {}}, {"Title", "Creator"}},
        {"the description, sidecar first", {"", ""},
         {{"", "Side description", ""}, {"", "Description", ""}, {"Object", "Caption", ""}}, {"Side description", ""}},
        {"the packet's description", {"", ""}, {{}, {"", "Description", ""}, {"Object", "Caption", ""}}, {"Description", ""}},
        {"IPTC when XMP has none", {"", ""}, {{}, {}, {"Object", "Caption", "By-line"}}, {"Object", "By-line"}},
        {"the caption last", {"", ""}, {{}, {}, {"", "Caption", ""}}, {"Caption", ""}},
        {"only the empty one filled", {"Exif title", ""}, {{"Side title", "", ""}, {}, {"", "", "By-line"}},
         {"Exif title", "By-line"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChainTitleAndAuthor(c.exif, c.sources), c.expected) << c.what;
}

}  // namespace
}  // namespace velto
