#include "metadata/xmp_packet_reader.h"

#include "metadata/limits.h"
#include "metadata/xmp_packet_text.h"
#include "platform/text_trim.h"

#include <QXmlStreamReader>

#include <optional>
#include <string_view>
#include <vector>

namespace velto {

namespace {

constexpr QStringView kRdf = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr QStringView kDublinCore = u"http://purl.org/dc/elements/1.1/";
const QString kXml = QStringLiteral("http://www.w3.org/XML/1998/namespace");

enum class Property { None, Title, Description, Creator };

// What an element is to the reading, from its own name and what its parent is.
enum class Role {
    Wrapper,      // outside rdf:RDF, such as x:xmpmeta
    Rdf,          // rdf:RDF
    Description,  // an rdf:Description child of rdf:RDF
    Property,     // a wanted property element of that rdf:Description
    List,         // the rdf:Alt, rdf:Seq or rdf:Bag of a property element
    Item,         // an rdf:li of that list
    Ignored,      // anything else inside rdf:RDF
};

Property PropertyNamed(QStringView namespaceUri, QStringView name)
{
    if (namespaceUri != kDublinCore)
        return Property::None;
    if (name == u"title")
        return Property::Title;
    if (name == u"description")
        return Property::Description;
    if (name == u"creator")
        return Property::Creator;
    return Property::None;
}

bool IsRdf(QStringView namespaceUri, QStringView name, QStringView wanted)
{
    return namespaceUri == kRdf && name == wanted;
}

QString FirstCodePoints(QString text, qsizetype maxCodePoints)
{
    qsizetype units = 0;
    for (qsizetype points = 0; units < text.size() && points < maxCodePoints; ++points) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    text.truncate(units);
    return text;
}

// The property element being read, and the item chosen so far from its list.
struct PropertyElement {
    Property property = Property::None;
    QString text;          // its own character data
    bool holdsList = false;
    qsizetype items = 0;
    QString chosenItem;
    bool chosenIsDefault = false;
};

class PacketWalk {
public:
    explicit PacketWalk(const QString& text) : reader_(text) {}

    // The values, or nothing when the packet is not well-formed to its end.
    std::optional<XmpValues> values()
    {
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartElement:
                startElement();
                break;
            case QXmlStreamReader::Characters:
                characters();
                break;
            case QXmlStreamReader::EndElement:
                endElement();
                break;
            default:
                break;
            }
        }
        if (reader_.hasError())
            return std::nullopt;
        return values_;
    }

private:
    Role roleOfStart(Role parent) const
    {
        const QStringView ns = reader_.namespaceUri();
        const QStringView name = reader_.name();
        switch (parent) {
        case Role::Wrapper:
            return IsRdf(ns, name, u"RDF") ? Role::Rdf : Role::Wrapper;
        case Role::Rdf:
            return IsRdf(ns, name, u"Description") ? Role::Description : Role::Ignored;
        case Role::Description:
            return PropertyNamed(ns, name) != Property::None ? Role::Property : Role::Ignored;
        case Role::Property:
            if (!element_.holdsList && (IsRdf(ns, name, u"Alt") || IsRdf(ns, name, u"Seq") || IsRdf(ns, name, u"Bag")))
                return Role::List;
            return Role::Ignored;
        case Role::List:
            return IsRdf(ns, name, u"li") ? Role::Item : Role::Ignored;
        default:
            return Role::Ignored;
        }
    }

    void startElement()
    {
        const Role role = roleOfStart(roles_.empty() ? Role::Wrapper : roles_.back());
        roles_.push_back(role);
        switch (role) {
        case Role::Description:
            for (const QXmlStreamAttribute& attribute : reader_.attributes())
                offer(PropertyNamed(attribute.namespaceUri(), attribute.name()), attribute.value());
            break;
        case Role::Property:
            element_ = PropertyElement();
            element_.property = PropertyNamed(reader_.namespaceUri(), reader_.name());
            break;
        case Role::List:
            element_.holdsList = true;
            break;
        case Role::Item:
            itemText_.clear();
            itemIsDefault_ = reader_.attributes().value(kXml, QLatin1String("lang")).compare(u"x-default", Qt::CaseInsensitive) == 0;
            break;
        default:
            break;
        }
    }

    void characters()
    {
        if (roles_.empty())
            return;
        if (roles_.back() == Role::Property)
            element_.text += reader_.text();
        else if (roles_.back() == Role::Item)
            itemText_ += reader_.text();
    }

    void endElement()
    {
        const Role role = roles_.back();
        roles_.pop_back();
        if (role == Role::Item)
            chooseItem();
        else if (role == Role::Property)
            offer(element_.property, element_.holdsList ? element_.chosenItem : element_.text);
    }

    // A list of creators gives its first item that is not blank; a language alternative its
    // x-default item, else its first.
    void chooseItem()
    {
        if (element_.property == Property::Creator) {
            if (TrimmedText(element_.chosenItem).isEmpty())
                element_.chosenItem = itemText_;
        } else if (itemIsDefault_ && !element_.chosenIsDefault) {
            element_.chosenItem = itemText_;
            element_.chosenIsDefault = true;
        } else if (element_.items == 0) {
            element_.chosenItem = itemText_;
        }
        ++element_.items;
    }

    void offer(Property property, QStringView raw)
    {
        QString* slot = slotOf(property);
        if (slot == nullptr || !slot->isEmpty())
            return;
        *slot = FirstCodePoints(TrimmedText(raw.toString()), kMaxXmpValueCodePoints);
    }

    QString* slotOf(Property property)
    {
        switch (property) {
        case Property::Title:
            return &values_.title;
        case Property::Description:
            return &values_.description;
        case Property::Creator:
            return &values_.creator;
        default:
            return nullptr;
        }
    }

    QXmlStreamReader reader_;
    std::vector<Role> roles_;
    PropertyElement element_;
    QString itemText_;
    bool itemIsDefault_ = false;
    XmpValues values_;
};

// Whether the packet names dc:title, dc:description or dc:creator anywhere. Names stand in
// XML exactly as written, never spelled by a reference, so a packet that holds none of the
// three local names holds none of the properties, and gives nothing whether it is
// well-formed or not.
bool NamesAWantedProperty(QByteArrayView packet)
{
    // The standard library's search is many times faster here than QByteArrayView's.
    const std::string_view bytes(packet.data(), static_cast<std::size_t>(packet.size()));
    return bytes.find("title") != bytes.npos || bytes.find("description") != bytes.npos ||
           bytes.find("creator") != bytes.npos;
}

bool NamesAWantedProperty(const QString& packet)
{
    return packet.contains(u"title") || packet.contains(u"description") || packet.contains(u"creator");
}

// Drops the whitespace that XMP writers put in front of the closing <?xpacket end=...?>, so
// that a packet can grow in place: outside the root element it means nothing, and inside an
// element left open the packet is not well-formed either way.
void WithoutPadding(QString& text)
{
    const qsizetype trailer = text.lastIndexOf(u"<?xpacket end=");
    if (trailer < 0)
        return;
    qsizetype padding = trailer;
    while (padding > 0 && (text[padding - 1] == u' ' || text[padding - 1] == u'\n' || text[padding - 1] == u'\r' ||
                           text[padding - 1] == u'\t'))
        --padding;
    text.remove(padding, trailer - padding);
}

}  // namespace

XmpValues ReadXmpPacket(QByteArrayView stored)
{
    // Cameras and phones write packets without any of these properties; seeing that by a
    // search spares them the XML reader, the larger part of reading a packet. Before the
    // bytes are decoded when they are UTF-8, as nearly every packet is.
    if (IsUtf8Packet(stored) && !NamesAWantedProperty(stored))
        return {};
    std::optional<QString> text = XmpPacketText(stored);
    // A document type declaration is refused before the XML reader sees the packet, so no
    // entity is ever declared; one merely named in a comment is refused too, which no
    // writer of XMP does.
    if (!text || !NamesAWantedProperty(*text) || text->contains(u"<!DOCTYPE", Qt::CaseInsensitive))
        return {};
    WithoutPadding(*text);
    return PacketWalk(*text).values().value_or(XmpValues{});
}

}  // namespace velto
