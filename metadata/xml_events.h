#pragma once

#include <QByteArrayView>

#include <string_view>

namespace velto {

// One attribute of an element: its namespace (empty when it has none), its local name, and
// its value with references resolved. The views last until the handler returns.
struct XmlAttribute {
    std::string_view namespaceUri;
    std::string_view name;
    std::string_view value;
};

// The attributes of one element, as the parser hands them over.
class XmlAttributes {
public:
    XmlAttributes(const unsigned char** fields, int count) : fields_(fields), count_(count) {}
    int count() const { return count_; }
    XmlAttribute at(int index) const;

private:
    const unsigned char** fields_;  // five pointers for each attribute
    int count_;
};

// What the parser sees, in document order. Texts are UTF-8; the character data of one
// element may come in several pieces.
class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    virtual void startElement(std::string_view namespaceUri, std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void endElement() = 0;
    virtual void characters(std::string_view text) = 0;
};

// Parses UTF-8 text as XML with namespaces, whatever encoding its declaration names, and hands
// each element and piece of character data to the handler as it goes. Returns whether the
// whole text is well-formed; when it is not, the handler may have seen part of it.
//
// Nothing is ever fetched from outside the text, no error is reported anywhere, and no entity
// beyond the five that XML predefines is ever declared, so none can expand. The parser is
// libxml2's, in its streaming form: it keeps no document in memory. Each thread keeps one
// parser and reuses it, so a run's names are looked up in its table without being added again.
bool ParseXml(QByteArrayView utf8, XmlEventHandler& handler);

}  // namespace velto
