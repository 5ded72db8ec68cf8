#include "metadata/xml_events.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlversion.h>

#include <cstring>
#include <memory>

namespace velto {

namespace {

// A parser whose table of names holds more than this many is made afresh, so that a long run
// over many different packets never keeps more than a bounded table.
constexpr int kMaxRememberedNames = 4096;

std::string_view View(const xmlChar* text)
{
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

// What one parse hands over to the callbacks, through the parser's _private.
struct Parse {
    XmlEventHandler& handler;
    bool breaksNamespaceRules = false;
};

Parse& ParseOf(void* parser)
{
    return *static_cast<Parse*>(static_cast<xmlParserCtxtPtr>(parser)->_private);
}

XmlEventHandler& HandlerOf(void* parser)
{
    return ParseOf(parser).handler;
}

void OnStart(void* parser, const xmlChar* name, const xmlChar*, const xmlChar* namespaceUri, int, const xmlChar**,
             int attributeCount, int, const xmlChar** attributes)
{
    HandlerOf(parser).startElement(View(namespaceUri), View(name), XmlAttributes(attributes, attributeCount));
}

void OnEnd(void* parser, const xmlChar*, const xmlChar*, const xmlChar*)
{
    HandlerOf(parser).endElement();
}

void OnCharacters(void* parser, const xmlChar* text, int length)
{
    HandlerOf(parser).characters(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
}

// libxml2 2.12 and later hand the error over as a constant.
#if LIBXML_VERSION >= 21200
using ParserError = const xmlError*;
#else
using ParserError = xmlErrorPtr;
#endif

// Errors against XML show in the parser's state. Of those against namespaces, a prefix never
// declared, a name with two colons, an attribute given twice through two prefixes and a
// prefix bound to nothing make the text not well-formed; a namespace name that is not a
// proper URI does not, as the rules for namespaces never look into it.
void OnError(void* parser, ParserError error)
{
    if (error->domain == XML_FROM_NAMESPACE && error->code != XML_WAR_NS_URI && error->code != XML_WAR_NS_URI_RELATIVE)
        ParseOf(parser).breaksNamespaceRules = true;
}

// Only these events are handled: without handlers for declarations, an entity declared in a
// document type declaration is never stored, and a reference to it is an error.
const xmlSAXHandler& Handlers()
{
    static const xmlSAXHandler handlers = [] {
        xmlInitParser();
        xmlSAXHandler made;
        std::memset(&made, 0, sizeof made);
        made.initialized = XML_SAX2_MAGIC;
        made.startElementNs = &OnStart;
        made.endElementNs = &OnEnd;
        made.characters = &OnCharacters;
        made.cdataBlock = &OnCharacters;
        made.ignorableWhitespace = &OnCharacters;
        made.serror = &OnError;
        return made;
    }();
    return handlers;
}

struct ParserDeleter {
    void operator()(xmlParserCtxtPtr parser) const { xmlFreeParserCtxt(parser); }
};
using Parser = std::unique_ptr<xmlParserCtxt, ParserDeleter>;

// This thread's parser, ready for a new text.
xmlParserCtxtPtr FreshParser()
{
    thread_local Parser parser;
    if (parser && xmlDictSize(parser->dict) > kMaxRememberedNames)
        parser.reset();
    if (!parser) {
        // The push parser is given no handler data: the handler is passed through _private.
        parser.reset(xmlCreatePushParserCtxt(const_cast<xmlSAXHandler*>(&Handlers()), nullptr, nullptr, 0, nullptr));
    } else {
        xmlCtxtResetPush(parser.get(), nullptr, 0, nullptr, nullptr);
    }
    if (!parser)
        return nullptr;
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC);
    xmlSwitchEncoding(parser.get(), XML_CHAR_ENCODING_UTF8);
    return parser.get();
}

// Whether the text declared XML 1.0, or declared no version at all. The parser reads a later
// version by the rules of 1.0 with a warning; such a text is taken as not well-formed.
bool IsXml10(const xmlChar* version)
{
    return version == nullptr || View(version) == "1.0";
}

}  // namespace

XmlAttribute XmlAttributes::at(int index) const
{
    const unsigned char** fields = fields_ + 5 * index;
    return {View(fields[2]), View(fields[0]),
            std::string_view(reinterpret_cast<const char*>(fields[3]), static_cast<std::size_t>(fields[4] - fields[3]))};
}

bool ParseXml(QByteArrayView utf8, XmlEventHandler& handler)
{
    xmlParserCtxtPtr parser = FreshParser();
    if (parser == nullptr)
        return false;
    Parse parse{handler};
    parser->_private = &parse;
    xmlParseChunk(parser, utf8.data(), static_cast<int>(utf8.size()), 1);
    parser->_private = nullptr;
    return parser->wellFormed != 0 && !parse.breaksNamespaceRules && IsXml10(parser->version);
}

}  // namespace velto
