#include "metadata/title_author_chain.h"

#include <initializer_list>

namespace velto {

namespace {

QString FirstNonEmpty(std::initializer_list<const QString*> values)
{
    for (const QString* value : values) {
        if (!value->isEmpty())
            return *value;
    }
    return {};
}

}  // namespace

TitleAndAuthor ChainTitleAndAuthor(const TitleAndAuthor& exif, const MetadataSources& sources)
{
    const XmpValues& sidecar = sources.sidecar;
    const XmpValues& embedded = sources.embedded;
    const IptcValues& iptc = sources.iptc;
    return {
        FirstNonEmpty({&exif.title, &sidecar.title, &embedded.title, &sidecar.description, &embedded.description,
                       &iptc.objectName, &iptc.caption}),
        FirstNonEmpty({&exif.author, &sidecar.creator, &embedded.creator, &iptc.byline}),
    };
}

}  // namespace velto
