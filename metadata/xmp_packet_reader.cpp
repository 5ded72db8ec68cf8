#include "metadata/xmp_packet_reader.h"

#include "metadata/limits.h"
#include "metadata/xml_events.h"
#include "metadata/xmp_packet_text.h"
#include "text/text_trim.h"

#include <QStringDecoder>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

namespace {

constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kXml = "http://www.w3.org/XML/1998/namespace";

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

// The parser's UTF-8 as text, every character kept: a value may begin with U+FEFF, which
// QString::fromUtf8 would take for a byte-order mark and drop.
QString Utf8Text(std::string_view text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

Property PropertyNamed(std::string_view namespaceUri, std::string_view name)
{
    if (namespaceUri != kDublinCore)
        return Property::None;
    if (name == "title")
        return Property::Title;
    if (name == "description")
        return Property::Description;
    if (name == "creator")
        return Property::Creator;
    return Property::None;
}

bool IsRdf(std::string_view namespaceUri, std::string_view name, std::string_view wanted)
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
    std::string text;  // its own character data
    bool holdsList = false;
    qsizetype items = 0;
    std::string chosenItem;
    bool chosenIsDefault = false;
};

// Follows the parser's events through the packet.
class PacketWalk final : public XmlEventHandler {
public:
    // The values, or nothing when the packet is not well-formed to its end.
    std::optional<XmpValues> values(QByteArrayView utf8)
    {
        if (!ParseXml(utf8, *this))
            return std::nullopt;
        return values_;
    }

private:
    Role roleOfStart(Role parent, std::string_view ns, std::string_view name) const
    {
        switch (parent) {
        case Role::Wrapper:
            return IsRdf(ns, name, "RDF") ? Role::Rdf : Role::Wrapper;
        case Role::Rdf:
            return IsRdf(ns, name, "Description") ? Role::Description : Role::Ignored;
        case Role::Description:
            return PropertyNamed(ns, name) != Property::None ? Role::Property : Role::Ignored;
        case Role::Property:
            if (!element_.holdsList && (IsRdf(ns, name, "Alt") || IsRdf(ns, name, "Seq") || IsRdf(ns, name, "Bag")))
                return Role::List;
            return Role::Ignored;
        case Role::List:
            return IsRdf(ns, name, "li") ? Role::Item : Role::Ignored;
        default:
            return Role::Ignored;
        }
    }

    void startElement(std::string_view ns, std::string_view name, const XmlAttributes& attributes) override
    {
        const Role role = roleOfStart(roles_.empty() ? Role::Wrapper : roles_.back(), ns, name);
        roles_.push_back(role);
        switch (role) {
        case Role::Description:
            for (int index = 0; index < attributes.count(); ++index) {
                const XmlAttribute attribute = attributes.at(index);
                offer(PropertyNamed(attribute.namespaceUri, attribute.name), attribute.value);
            }
            break;
        case Role::Property:
            element_ = PropertyElement();
            element_.property = PropertyNamed(ns, name);
            break;
        case Role::List:
            element_.holdsList = true;
            break;
        case Role::Item:
            itemText_.clear();
            itemIsDefault_ = false;
            for (int index = 0; index < attributes.count(); ++index) {
                const XmlAttribute attribute = attributes.at(index);
                if (attribute.namespaceUri == kXml && attribute.name == "lang")
                    itemIsDefault_ = Utf8Text(attribute.value).compare(u"x-default", Qt::CaseInsensitive) == 0;
            }
            break;
        default:
            break;
        }
    }

    void characters(std::string_view text) override
    {
        if (roles_.empty())
            return;
        if (roles_.back() == Role::Property)
            element_.text += text;
        else if (roles_.back() == Role::Item)
            itemText_ += text;
    }

    void endElement() override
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
            if (TrimmedText(Utf8Text(element_.chosenItem)).isEmpty())
                element_.chosenItem = itemText_;
        } else if (itemIsDefault_ && !element_.chosenIsDefault) {
            element_.chosenItem = itemText_;
            element_.chosenIsDefault = true;
        } else if (element_.items == 0) {
            element_.chosenItem = itemText_;
        }
        ++element_.items;
    }

    void offer(Property property, std::string_view raw)
    {
        QString* slot = slotOf(property);
        if (slot == nullptr || !slot->isEmpty())
            return;
        *slot = FirstCodePoints(TrimmedText(Utf8Text(raw)), kMaxXmpValueCodePoints);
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

    std::vector<Role> roles_;
    PropertyElement element_;
    std::string itemText_;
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

// Whether the packet holds "<!DOCTYPE" in any case. Bytes beyond ASCII never fold to an
// ASCII letter, so this is the same search over the decoded text.
bool NamesADocumentType(QByteArrayView packet)
{
    constexpr QLatin1StringView kDocumentType("DOCTYPE");
    const std::string_view bytes(packet.data(), static_cast<std::size_t>(packet.size()));
    for (std::size_t at = bytes.find("<!"); at != bytes.npos; at = bytes.find("<!", at + 2)) {
        const std::string_view name = bytes.substr(at + 2, kDocumentType.size());
        if (QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())).compare(kDocumentType, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsPadding(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Drops the whitespace that XMP writers put in front of the closing <?xpacket end=...?>, so
// that a packet can grow in place: outside the root element it means nothing, and inside an
// element left open the packet is not well-formed either way.
void WithoutPadding(QByteArray& packet)
{
    const qsizetype trailer = packet.lastIndexOf("<?xpacket end=");
    if (trailer < 0)
        return;
    qsizetype padding = trailer;
    while (padding > 0 && IsPadding(packet[padding - 1]))
        --padding;
    packet.remove(padding, trailer - padding);
}

}  // namespace

XmpValues ReadXmpPacket(QByteArrayView stored)
{
    // Cameras and phones write packets without any of these properties; seeing that by a
    // search spares them the XML reader, the larger part of reading a packet. A UTF-8 packet,
    // as nearly every packet is, is searched as stored, before it is checked and copied; one
    // of another encoding once it is UTF-8. (Stale bytes behind a UTF-8 packet may name one
    // where the packet does not: its reading then finds none.)
    const bool utf8 = IsUtf8Packet(stored);
    if (utf8 && !NamesAWantedProperty(stored))
        return {};
    std::optional<QByteArray> packet = XmpPacketUtf8(stored);
    // A document type declaration is refused before the XML reader sees the packet, so no
    // entity is ever declared; one merely named in a comment is refused too, which no
    // writer of XMP does.
    if (!packet || (!utf8 && !NamesAWantedProperty(*packet)) || NamesADocumentType(*packet))
        return {};
    WithoutPadding(*packet);
    return PacketWalk().values(*packet).value_or(XmpValues{});
}

}  // namespace velto
