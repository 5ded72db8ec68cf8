#pragma once

#include <QByteArrayView>
#include <QString>

namespace velto {

// The Dublin Core values of one XMP packet that can stand for a title or an author, each
// trimmed and at most kMaxXmpValueCodePoints characters long; empty when the packet has none.
struct XmpValues {
    QString title;        // dc:title
    QString description;  // dc:description
    QString creator;      // dc:creator

    friend bool operator==(const XmpValues&, const XmpValues&) = default;
};

// Reads the values from an XMP packet as stored (see XmpPacketText for its encoding and
// where it ends). A property counts only as an attribute or a child element of an
// rdf:Description whose parent is rdf:RDF, found by its namespace whatever its prefix: its
// text, or from one rdf:Alt, rdf:Seq or rdf:Bag in it the rdf:li with xml:lang "x-default"
// (else the first rdf:li) for the title and the description, the first rdf:li that is not
// blank for the creator. The first value that is not blank, in document order, wins.
// Everything is empty when the packet is not well-formed XML to its end or holds a document
// type declaration: no entity is ever declared, so none is ever expanded, and nothing outside
// the packet is ever fetched.
XmpValues ReadXmpPacket(QByteArrayView stored);

}  // namespace velto
