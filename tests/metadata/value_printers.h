/*
 * Prints the metadata value types as quoted text when a comparison fails. GoogleTest finds these
 * overloads by argument-dependent lookup, so they must stay in the namespace of the types.
 */
#pragma once

#include "metadata/iptc_records.h"
#include "metadata/title_author_chain.h"
#include "metadata/xmp_packet_reader.h"

#include <ostream>

namespace velto {

// Failure messages that show the values as text.
inline void PrintTo(const XmpValues& values, std::ostream* out)
{
    *out << "{title \"" << values.title.toStdString() << "\", description \"" << values.description.toStdString()
         << "\", creator \"" << values.creator.toStdString() << "\"}";
}

// Inline, like its neighbours, because several test programs' sources include this header.
inline void PrintTo(const IptcValues& values, std::ostream* out)
{
    *out << "{object name \"" << values.objectName.toStdString() << "\", caption \"" << values.caption.toStdString()
         << "\", by-line \"" << values.byline.toStdString() << "\"}";
}

inline void PrintTo(const TitleAndAuthor& values, std::ostream* out)
{
    *out << "{title \"" << values.title.toStdString() << "\", author \"" << values.author.toStdString() << "\"}";
}

}  // namespace velto
