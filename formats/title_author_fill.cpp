/*
 * Offers a photograph's sidecar, XMP packet and IPTC records to ChainTitleAndAuthor as sources
 * that are read on demand, then stores the outcome in the photograph's values. When the chain
 * changes nothing, the values stay untouched, and a photograph without any still has none.
 */
#include "formats/title_author_fill.h"

#include "metadata/title_author_chain.h"

namespace velto {

namespace {

// The sources of one photograph beyond Exif, each read once, when the chain first asks for it.
class PhotographSources final : public MetadataSources {
public:
    PhotographSources(const SidecarReader& readSidecar, EmbeddedMetadata& embedded)
        : readSidecar_(readSidecar), embedded_(embedded)
    {
    }

    const XmpValues& sidecar() override
    {
        // The optional tells "not asked yet" from "asked and found empty", so a missing sidecar
        // file is not looked for again.
        if (!sidecar_) {
            const std::optional<QByteArray> bytes = readSidecar_ ? readSidecar_() : std::nullopt;
            sidecar_ = bytes ? ReadXmpPacket(*bytes) : XmpValues{};
        }
        return *sidecar_;
    }

    const XmpValues& embedded() override
    {
        if (!packet_)
            packet_ = embedded_.xmp();
        return *packet_;
    }

    const IptcValues& iptc() override
    {
        if (!iptc_)
            iptc_ = embedded_.iptc();
        return *iptc_;
    }

private:
    // Both references belong to the caller of FillTitleAndAuthor, so this object must not outlive
    // that call.
    const SidecarReader& readSidecar_;
    EmbeddedMetadata& embedded_;
    std::optional<XmpValues> sidecar_;
    std::optional<XmpValues> packet_;
    std::optional<IptcValues> iptc_;
};

}  // namespace

void FillTitleAndAuthor(std::optional<ExifValues>& values, const NotWantedFlags& notWanted,
                        const SidecarReader& sidecar, EmbeddedMetadata& embedded)
{
    // Without Exif values the comparison below is against an empty title and author.
    const TitleAndAuthor exif = values ? TitleAndAuthor{values->Title, values->Author} : TitleAndAuthor{};
    PhotographSources sources(sidecar, embedded);
    TitleAndAuthor chained = ChainTitleAndAuthor(exif, {!notWanted.Title, !notWanted.Author}, sources);
    if (chained == exif)
        return;  // nothing beyond Exif filled a value
    if (!values)
        values.emplace();
    values->Title = std::move(chained.title);
    values->Author = std::move(chained.author);
    // Set even when the Exif walk found no record, since the values now hold a title or author
    // from elsewhere.
    values->RecordFound = true;
}

}  // namespace velto
