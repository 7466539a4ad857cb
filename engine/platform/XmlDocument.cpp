#include "engine/platform/XmlDocument.h"

#include <cstring>
#include <sstream>

namespace grim {

namespace {
// The prefix bound to iNamespace in the element's scope; empty when none is.
std::string PrefixFor(pugi::xml_node iElement, const char* iNamespace) {
    for (pugi::xml_node node = iElement; node && node.type() == pugi::node_element; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const char* name = attribute.name();
            if (std::strncmp(name, "xmlns:", 6) == 0 && std::strcmp(attribute.value(), iNamespace) == 0) {
                return name + 6;
            }
        }
    }
    return {};
}
}  // namespace

bool XmlDocument::Parse(const std::string& iText, std::string* outError) {
    size_t start = iText.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // parse_default leaves out parse_doctype, so a document type and its entities are skipped unread.
    const pugi::xml_parse_result result =
        mDocument.load_buffer(iText.data() + start, iText.size() - start,
                              pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        if (outError) *outError = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        mDocument.reset();
        return false;
    }
    if (!root()) {
        if (outError) *outError = "No root element";
        mDocument.reset();
        return false;
    }
    return true;
}

void XmlDocument::Reset(const std::string& iEncodingLabel) {
    mDocument.reset();
    pugi::xml_node declaration = mDocument.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = iEncodingLabel.c_str();
}

pugi::xml_node XmlDocument::AppendRoot(const std::string& iName) {
    pugi::xml_node element = mDocument.append_child(iName.c_str());
    element.append_attribute("xmlns:xsi") = XsiNamespace;
    element.append_attribute("xmlns:xsd") = XsdNamespace;
    return element;
}

std::string XmlDocument::ToText() const {
    std::ostringstream stream;
    mDocument.save(stream, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return stream.str();
}

std::string XmlDocument::InstanceType(pugi::xml_node iElement) {
    const std::string prefix = PrefixFor(iElement, XsiNamespace);
    const std::string name = (prefix.empty() ? std::string("xsi") : prefix) + ":type";
    const std::string value = iElement.attribute(name.c_str()).value();
    const size_t colon = value.find(':');
    return colon == std::string::npos ? value : value.substr(colon + 1);
}

void XmlDocument::SetInstanceType(pugi::xml_node iElement, const std::string& iType) {
    const std::string prefix = PrefixFor(iElement, XsiNamespace);
    const std::string name = (prefix.empty() ? std::string("xsi") : prefix) + ":type";
    pugi::xml_attribute attribute = iElement.attribute(name.c_str());
    if (!attribute) attribute = iElement.append_attribute(name.c_str());
    attribute = iType.c_str();
}

}  // namespace grim
