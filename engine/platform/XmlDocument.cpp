#include "engine/platform/XmlDocument.h"

#include <cstring>
#include <sstream>

namespace grim {

namespace {
// The namespace that iPrefix stands for in the element's scope (the closest declaration holds); null
// when it is not declared.
const char* Binding(pugi::xml_node iElement, const std::string& iPrefix) {
    const std::string declaration = "xmlns:" + iPrefix;
    for (pugi::xml_node node = iElement; node && node.type() == pugi::node_element; node = node.parent()) {
        if (pugi::xml_attribute attribute = node.attribute(declaration.c_str())) return attribute.value();
    }
    return nullptr;
}

// A prefix that stands for iNamespace in the element's scope; empty when none does.
std::string PrefixFor(pugi::xml_node iElement, const char* iNamespace) {
    for (pugi::xml_node node = iElement; node && node.type() == pugi::node_element; node = node.parent()) {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const char* name = attribute.name();
            if (std::strncmp(name, "xmlns:", 6) != 0 || std::strcmp(attribute.value(), iNamespace) != 0) continue;
            // A closer declaration of the same prefix for another namespace hides this one.
            const char* bound = Binding(iElement, name + 6);
            if (bound && std::strcmp(bound, iNamespace) == 0) return name + 6;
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

pugi::xml_attribute XmlDocument::InstanceAttribute(pugi::xml_node iElement, const char* iLocalName) {
    std::string prefix = PrefixFor(iElement, XsiNamespace);
    // Leniently, an undeclared "xsi" reads as the instance namespace.
    if (prefix.empty() && !Binding(iElement, "xsi")) prefix = "xsi";
    if (prefix.empty()) return {};
    return iElement.attribute((prefix + ":" + iLocalName).c_str());
}

void XmlDocument::SetInstanceAttribute(pugi::xml_node iElement, const char* iLocalName, const std::string& iValue) {
    std::string prefix = PrefixFor(iElement, XsiNamespace);
    if (prefix.empty()) {
        // Declared on the element, so the written document reads back with the attribute in its
        // namespace: "xsi" unless that prefix already stands for another namespace here.
        prefix = "xsi";
        for (int number = 1; Binding(iElement, prefix); ++number) prefix = "xsi" + std::to_string(number);
        iElement.append_attribute(("xmlns:" + prefix).c_str()) = XsiNamespace;
    }
    const std::string name = prefix + ":" + iLocalName;
    pugi::xml_attribute attribute = iElement.attribute(name.c_str());
    if (!attribute) attribute = iElement.append_attribute(name.c_str());
    attribute = iValue.c_str();
}

std::string XmlDocument::InstanceType(pugi::xml_node iElement) {
    const std::string value = InstanceAttribute(iElement, "type").value();
    const size_t colon = value.find(':');
    return colon == std::string::npos ? value : value.substr(colon + 1);
}

void XmlDocument::SetInstanceType(pugi::xml_node iElement, const std::string& iType) {
    SetInstanceAttribute(iElement, "type", iType);
}

bool XmlDocument::IsNil(pugi::xml_node iElement) {
    const std::string value = InstanceAttribute(iElement, "nil").value();
    return value == "true" || value == "1";
}

void XmlDocument::SetNil(pugi::xml_node iElement) { SetInstanceAttribute(iElement, "nil", "true"); }

}  // namespace grim
