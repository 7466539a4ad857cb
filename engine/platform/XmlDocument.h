// An XML document for the profile file and the sound manifest, on pugixml. Reading drops a UTF-8
// byte-order mark and ignores the declaration's encoding label (the profile says utf-16 but is
// UTF-8); no document type is processed, so no entity is expanded and nothing is fetched.
// Elements keep document order; names keep their namespace prefixes ("xsi:type").
#pragma once

#include <string>
#include <unordered_map>

#include <pugixml.hpp>

namespace grim {

class XmlDocument {
public:
    static constexpr const char* XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
    static constexpr const char* XsdNamespace = "http://www.w3.org/2001/XMLSchema";

    // Replaces the content; false with a message naming the offset on malformed text. The prefixes
    // of the instance attributes are resolved here, in one pass over the document, so reading them
    // later costs nothing however many namespaces the document declares.
    bool Parse(const std::string& iText, std::string* outError = nullptr);
    // Empties the document and gives it the declaration <?xml version="1.0" encoding="iEncodingLabel"?>.
    void Reset(const std::string& iEncodingLabel = "utf-8");

    // The root element (empty handle when there is none).
    pugi::xml_node root() const { return mDocument.document_element(); }
    // Adds the root element, declaring the xsi and xsd prefixes on it.
    pugi::xml_node AppendRoot(const std::string& iName);

    // UTF-8 without a byte-order mark, indented by two spaces, declaration first when there is one.
    std::string ToText() const;

    // The instance attributes of an element of this document, as Parse found them and the setters
    // below wrote them (attributes added to the nodes by other means are not seen).
    // The local name of the element's instance type (xsi:type, the prefix resolved by its namespace),
    // empty when it has none.
    std::string InstanceType(pugi::xml_node iElement) const;
    // A null entry of a list: xsi:nil "true" (or "1"), the prefix resolved as for the instance type.
    bool IsNil(pugi::xml_node iElement) const;
    // Writes the instance type under a prefix that is a valid name bound to the instance namespace in
    // scope; when none is, one of its own is declared on the element, so the written document always
    // reads back.
    void SetInstanceType(pugi::xml_node iElement, const std::string& iType);
    void SetNil(pugi::xml_node iElement);

private:
    // The qualified names of an element's instance attributes; empty when it has none.
    struct InstanceNames {
        std::string type;
        std::string nil;
    };

    void IndexInstanceAttributes();
    pugi::xml_attribute InstanceAttribute(pugi::xml_node iElement, bool iType) const;
    void SetInstanceAttribute(pugi::xml_node iElement, bool iType, const std::string& iValue);

    pugi::xml_document mDocument;
    std::unordered_map<const pugi::xml_node_struct*, InstanceNames> mInstanceNames;
};

}  // namespace grim
