#include "metadata/title_author_chain.h"

#include <span>

namespace velto {

namespace {

// One link of a chain: a value of one source.
using Link = QString (*)(MetadataSources&);

constexpr Link kTitleChain[] = {
    [](MetadataSources& sources) { return sources.sidecar().title; },
    [](MetadataSources& sources) { return sources.embedded().title; },
    [](MetadataSources& sources) { return sources.sidecar().description; },
    [](MetadataSources& sources) { return sources.embedded().description; },
    [](MetadataSources& sources) { return sources.iptc().objectName; },
    [](MetadataSources& sources) { return sources.iptc().caption; },
};

constexpr Link kAuthorChain[] = {
    [](MetadataSources& sources) { return sources.sidecar().creator; },
    [](MetadataSources& sources) { return sources.embedded().creator; },
    [](MetadataSources& sources) { return sources.iptc().byline; },
};

// The Exif value when it has one or is not wanted, else the first link that is not empty;
// the links behind that are never followed.
QString Chain(const QString& exif, bool wanted, std::span<const Link> chain, MetadataSources& sources)
{
    if (!exif.isEmpty() || !wanted)
        return exif;
    for (const Link link : chain) {
        QString value = link(sources);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

}  // namespace

TitleAndAuthor ChainTitleAndAuthor(const TitleAndAuthor& exif, TitleAuthorWanted wanted, MetadataSources& sources)
{
    return {
        Chain(exif.title, wanted.title, kTitleChain, sources),
        Chain(exif.author, wanted.author, kAuthorChain, sources),
    };
}

}  // namespace velto
