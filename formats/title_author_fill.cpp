#include "formats/title_author_fill.h"

#include "metadata/title_author_chain.h"

namespace velto {

void FillTitleAndAuthor(std::optional<ExifValues>& values, const NotWantedFlags& notWanted,
                        const SidecarReader& sidecar, EmbeddedMetadata& embedded)
{
    const TitleAndAuthor exif = values ? TitleAndAuthor{values->Title, values->Author} : TitleAndAuthor{};
    const bool titleWanted = !notWanted.Title && exif.title.isEmpty();
    const bool authorWanted = !notWanted.Author && exif.author.isEmpty();
    if (!titleWanted && !authorWanted)
        return;

    MetadataSources sources;
    if (sidecar) {
        if (const std::optional<QByteArray> bytes = sidecar())
            sources.sidecar = ReadXmpPacket(*bytes);
    }
    // The embedded packet comes right behind the sidecar in each chain, so it is needed
    // unless the sidecar gave the first choice of every value wanted.
    if ((titleWanted && sources.sidecar.title.isEmpty()) || (authorWanted && sources.sidecar.creator.isEmpty()))
        sources.embedded = embedded.xmp();
    TitleAndAuthor chained = ChainTitleAndAuthor(exif, sources);
    // IPTC comes last in both chains.
    if ((titleWanted && chained.title.isEmpty()) || (authorWanted && chained.author.isEmpty())) {
        sources.iptc = embedded.iptc();
        chained = ChainTitleAndAuthor(exif, sources);
    }

    const bool titleFound = titleWanted && !chained.title.isEmpty();
    const bool authorFound = authorWanted && !chained.author.isEmpty();
    if (!titleFound && !authorFound)
        return;
    if (!values)
        values.emplace();
    if (titleFound)
        values->Title = std::move(chained.title);
    if (authorFound)
        values->Author = std::move(chained.author);
    values->RecordFound = true;
}

}  // namespace velto
