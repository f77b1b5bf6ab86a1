/*
 * Reads XML with libxml2 into a tree of plain elements and writes such a tree back as text. Parse
 * copies what it keeps out of the libxml2 document, which is freed on return. Text runs become
 * nameless children in their original order, and ToXml tells them from elements by the empty name.
 * Comments and processing instructions are dropped.
 */
#include "baker/art/xml.h"

#include <memory>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>
#include <libxml/parser.h>

namespace baker {

namespace {

std::string ToString(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The names are local names, so a namespaced xlink:href is stored as "href". If two attributes
// share a local name, the later one wins.
Element Convert(const xmlNode* node) {
    Element element{.name = ToString(node->name), .line = xmlGetLineNo(node)};
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        element.attributes[ToString(attribute->name)] =
            attribute->children ? ToString(attribute->children->content) : "";
    }
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            element.children.push_back(Convert(child));
        } else if (child->type == XML_TEXT_NODE) {
            element.children.push_back({.text = ToString(child->content)});
        }
    }
    return element;
}

// Writes numeric references, such as &#60; for "<", which hold in text and in double-quoted
// attributes alike. Other bytes, including those of UTF-8 sequences, pass unchanged.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (char letter : text) {
        if (letter == '<' || letter == '>' || letter == '&' || letter == '"') {
            escaped += fmt::format("&#{};", static_cast<int>(letter));
        } else {
            escaped += letter;
        }
    }
    return escaped;
}

} // namespace

Element Element::Parse(std::string_view document) {
    static std::once_flag initialised;
    // The library must be set up once before several threads parse. A thread that comes during the
    // setup waits for it.
    std::call_once(initialised, xmlInitParser);

    // NOCDATA delivers CDATA sections as text nodes. Without it Convert would skip them.
    constexpr int OPTIONS = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> parsed(
        xmlReadMemory(document.data(), static_cast<int>(document.size()), nullptr, "UTF-8", OPTIONS), xmlFreeDoc);
    if (!parsed) {
        const xmlError* error = xmlGetLastError();
        const std::string message = error && error->message ? error->message : "not an XML document";
        // Only the first line of the message is kept, because libxml2 ends its messages with a
        // line break.
        throw std::runtime_error(
            fmt::format("line {}: {}", error ? error->line : 1, message.substr(0, message.find('\n'))));
    }
    return Convert(xmlDocGetRootElement(parsed.get()));
}

std::string Element::Attribute(const std::string& key, const std::string& fallback) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? fallback : found->second;
}

std::string Element::ToXml() const {
    if (name.empty()) {
        return Escape(text);
    }
    std::string xml = "<" + name;
    for (const auto& [key, value] : attributes) {
        xml += fmt::format(" {}=\"{}\"", key, Escape(value));
    }
    xml += ">";
    for (const Element& child : children) {
        xml += child.ToXml();
    }
    return xml + "</" + name + ">";
}

void Element::Visit(const std::function<void(Element&)>& visit) {
    // The element comes before its children, so `visit` may replace them and the new ones are
    // visited. While a child is visited, its parent's list must not change.
    visit(*this);
    for (Element& child : children) {
        child.Visit(visit);
    }
}

} // namespace baker
