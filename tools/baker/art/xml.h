#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

/// An XML element with all below it, as a plain value. A run of text is an element without a name.
struct Element {
    /// Throws on a malformed document, naming the line.
    static Element Parse(std::string_view document);

    std::string Attribute(const std::string& key, const std::string& fallback = "") const;
    std::string ToXml() const;

    /// Calls `visit` for this element and for each below it.
    void Visit(const std::function<void(Element&)>& visit);

    std::string name;
    std::string text;
    std::map<std::string, std::string> attributes;
    std::vector<Element> children;
    long line = 0;
};

} // namespace baker
