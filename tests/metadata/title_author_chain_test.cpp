/*
 * Checks how a title and an author are completed from a sidecar, an embedded XMP packet and IPTC
 * records when Exif leaves them empty. GivenSources stands in for the real sources: it hands out a
 * row's values and notes which source was asked for. The first test compares only the values
 * chosen, the second also the sources touched on the way.
 */
#include "metadata/title_author_chain.h"
#include "tests/metadata/value_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace velto {
namespace {

struct SourceValues {
    XmpValues sidecar;
    XmpValues embedded;
    IptcValues iptc;
};

// Sources that hold given values and note each source the chain asks for, once.
class GivenSources final : public MetadataSources {
public:
    // Only a reference is kept, so the values must outlive this object. The tests pass rows of a
    // table that lives as long as the loop.
    explicit GivenSources(const SourceValues& values) : values_(values) {}

    const XmpValues& sidecar() override { return asked("sidecar", values_.sidecar); }
    const XmpValues& embedded() override { return asked("embedded", values_.embedded); }
    const IptcValues& iptc() override { return asked("iptc", values_.iptc); }

    // Names in the order of first asking, separated by spaces, such as "sidecar embedded".
    std::string askedFor;

private:
    template <typename Values>
    const Values& asked(const std::string& source, const Values& values)
    {
        // A plain substring search is enough because none of the three names is contained in
        // another. The title chain may come back to the sidecar for its description after trying
        // the packet's title, and that second request must not be noted again.
        if (askedFor.find(source) == std::string::npos)
            askedFor += (askedFor.empty() ? "" : " ") + source;
        return values;
    }

    const SourceValues& values_;
};

TEST(TitleAuthorChain, FillsWhatExifLeftEmptyInTheChainsOrder)
{
    // Read together, the rows fix the order for a title: sidecar title, packet title, sidecar
    // description, packet description, IPTC object name, IPTC caption. For an author it is sidecar
    // creator, packet creator, IPTC by-line.
    const struct {
        const char* what;
        TitleAndAuthor exif;
        SourceValues sources;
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
    for (const auto& c : cases) {
        GivenSources sources(c.sources);
        // The defaulted argument wants both values.
        EXPECT_EQ(ChainTitleAndAuthor(c.exif, {}, sources), c.expected) << c.what;
    }
}

// A source is asked for only when the chain of a wanted value that Exif left empty reaches
// it, and a value not wanted stays as Exif gave it.
TEST(TitleAuthorChain, AsksForASourceOnlyWhenAChainReachesIt)
{
    const SourceValues all{{"Side title", "", "Side creator"}, {"Title", "", "Creator"}, {"Object", "", "By-line"}};
    // The two chains end at different places: the author is found in the sidecar, the title only
    // in the packet, and IPTC is not needed for either.
    const SourceValues titleInPacket{{"", "", "Side creator"}, {"Title", "", ""}, {"", "", "By-line"}};
    const struct {
        const char* what;
        TitleAndAuthor exif;
        TitleAuthorWanted wanted;
        SourceValues sources;
        TitleAndAuthor expected;
        std::string asked;
    } cases[] = {
        {"Exif gave both", {"Exif title", "Exif author"}, {}, all, {"Exif title", "Exif author"}, ""},
        {"neither wanted", {"", ""}, {false, false}, all, {"", ""}, ""},
        {"the sidecar gave both", {"", ""}, {}, all, {"Side title", "Side creator"}, "sidecar"},
        {"the author from the sidecar, the title from the packet", {"", ""}, {}, titleInPacket,
         {"Title", "Side creator"}, "sidecar embedded"},
        {"the title not wanted", {"", ""}, {false, true}, titleInPacket, {"", "Side creator"}, "sidecar"},
        {"the author not wanted", {"", "Exif author"}, {true, false}, {}, {"", "Exif author"},
         "sidecar embedded iptc"},
        {"IPTC for the author only", {"Exif title", ""}, {}, {{}, {}, {"", "", "By-line"}},
         {"Exif title", "By-line"}, "sidecar embedded iptc"},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that the record of requests starts empty.
        GivenSources sources(c.sources);
        EXPECT_EQ(ChainTitleAndAuthor(c.exif, c.wanted, sources), c.expected) << c.what;
        EXPECT_EQ(sources.askedFor, c.asked) << c.what;
    }
}

}  // namespace
}  // namespace velto
