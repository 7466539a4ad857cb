#include "engine/platform/XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace grim {

namespace {
constexpr std::string_view DeclarationPrefix = "xmlns:";

bool IsDeclaration(std::string_view iName) { return iName.substr(0, DeclarationPrefix.size()) == DeclarationPrefix; }

// A prefix a namespace-aware reader takes: a letter or '_' first, then letters, digits, '.', '-' or
// '_' (bytes of other scripts pass as letters).
bool IsValidPrefix(std::string_view iPrefix) {
    if (iPrefix.empty()) return false;
    const auto letter = [](unsigned char iByte) {
        return (iByte >= 'a' && iByte <= 'z') || (iByte >= 'A' && iByte <= 'Z') || iByte == '_' || iByte >= 0x80;
    };
    if (!letter(static_cast<unsigned char>(iPrefix.front()))) return false;
    for (const char character : iPrefix) {
        const auto byte = static_cast<unsigned char>(character);
        if (!letter(byte) && !(byte >= '0' && byte <= '9') && byte != '.' && byte != '-') return false;
    }
    return true;
}

pugi::xml_node FirstElementChild(pugi::xml_node iNode) {
    pugi::xml_node child = iNode.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}

pugi::xml_node NextElementSibling(pugi::xml_node iNode) {
    pugi::xml_node sibling = iNode.next_sibling();
    while (sibling && sibling.type() != pugi::node_element) sibling = sibling.next_sibling();
    return sibling;
}

// Every element in document order, without recursion (a document may nest deeply); every element at
// the top counts, as the reader tolerates more than one. iLeave runs once an element's children are done.
template <typename Enter, typename Leave>
void WalkElements(pugi::xml_node iDocument, Enter&& iEnter, Leave&& iLeave) {
    pugi::xml_node node = FirstElementChild(iDocument);
    while (node) {
        iEnter(node);
        if (pugi::xml_node child = FirstElementChild(node)) {
            node = child;
            continue;
        }
        for (;;) {
            iLeave();
            if (pugi::xml_node sibling = NextElementSibling(node)) {
                node = sibling;
                break;
            }
            node = node.parent();
            if (node.type() != pugi::node_element) {
                node = pugi::xml_node();
                break;
            }
        }
    }
}

// The prefix of an instance attribute ("xsi" of "xsi:nil"); empty for any other attribute.
std::string_view InstancePrefix(std::string_view iName, std::string_view* outLocal = nullptr) {
    const size_t colon = iName.find(':');
    if (colon == std::string_view::npos || IsDeclaration(iName)) return {};
    const std::string_view local = iName.substr(colon + 1);
    if (local != "type" && local != "nil") return {};
    if (outLocal) *outLocal = local;
    return iName.substr(0, colon);
}
}  // namespace

bool XmlDocument::Parse(const std::string& iText, std::string* outError) {
    mInstanceNames.clear();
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
    IndexInstanceAttributes();
    return true;
}

// Walks the elements in document order keeping, for each prefix that an instance attribute uses, its
// closest binding (each binding remembers the one it hides), so every attribute's prefix resolves in
// constant time; declarations of the other prefixes, however many, are passed over.
void XmlDocument::IndexInstanceAttributes() {
    std::unordered_set<std::string_view> used;
    WalkElements(
        mDocument,
        [&used](pugi::xml_node iElement) {
            for (pugi::xml_attribute attribute : iElement.attributes()) {
                const std::string_view prefix = InstancePrefix(attribute.name());
                if (!prefix.empty()) used.insert(prefix);
            }
        },
        [] {});
    if (used.empty()) return;
    // Usually only "xsi": compared directly, without hashing every declaration.
    std::vector<std::string_view> few(used.begin(), used.end());
    const auto tracked = [&used, &few](std::string_view iPrefix) {
        if (few.size() > 4) return used.count(iPrefix) > 0;
        return std::find(few.begin(), few.end(), iPrefix) != few.end();
    };

    struct Binding {
        std::string_view prefix;
        const char* space;
        size_t hidden;
    };
    constexpr size_t None = static_cast<size_t>(-1);
    std::unordered_map<std::string_view, size_t> closest;
    std::vector<Binding> bindings;
    std::vector<size_t> frames;
    const auto resolve = [&](std::string_view iPrefix) -> const char* {
        const auto it = closest.find(iPrefix);
        if (it != closest.end() && it->second != None) return bindings[it->second].space;
        // Leniently, an undeclared "xsi" reads as the instance namespace.
        return iPrefix == "xsi" ? XsiNamespace : nullptr;
    };
    const auto enter = [&](pugi::xml_node iElement) {
        frames.push_back(bindings.size());
        for (pugi::xml_attribute attribute : iElement.attributes()) {
            const std::string_view name = attribute.name();
            if (!IsDeclaration(name)) continue;
            const std::string_view prefix = name.substr(DeclarationPrefix.size());
            if (!tracked(prefix)) continue;
            const auto [it, added] = closest.try_emplace(prefix, None);
            bindings.push_back({prefix, attribute.value(), it->second});
            it->second = bindings.size() - 1;
        }
        for (pugi::xml_attribute attribute : iElement.attributes()) {
            const std::string_view name = attribute.name();
            std::string_view local;
            const std::string_view prefix = InstancePrefix(name, &local);
            if (prefix.empty()) continue;
            const char* space = resolve(prefix);
            if (!space || std::strcmp(space, XsiNamespace) != 0) continue;
            InstanceNames& names = mInstanceNames[iElement.internal_object()];
            std::string& slot = local == "type" ? names.type : names.nil;
            if (slot.empty()) slot = name;
        }
    };
    const auto leave = [&] {
        while (bindings.size() > frames.back()) {
            closest[bindings.back().prefix] = bindings.back().hidden;
            bindings.pop_back();
        }
        frames.pop_back();
    };
    WalkElements(mDocument, enter, leave);
}

void XmlDocument::Reset(const std::string& iEncodingLabel) {
    mInstanceNames.clear();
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

pugi::xml_attribute XmlDocument::InstanceAttribute(pugi::xml_node iElement, bool iType) const {
    const auto it = mInstanceNames.find(iElement.internal_object());
    if (it == mInstanceNames.end()) return {};
    const std::string& name = iType ? it->second.type : it->second.nil;
    return name.empty() ? pugi::xml_attribute() : iElement.attribute(name.c_str());
}

void XmlDocument::SetInstanceAttribute(pugi::xml_node iElement, bool iType, const std::string& iValue) {
    // The closest declaration of each prefix holds (on one element the last, as the reader takes
    // it); a valid prefix bound to the instance namespace is used as it is.
    std::unordered_set<std::string_view> inScope;
    std::string prefix;
    for (pugi::xml_node node = iElement; node && node.type() == pugi::node_element && prefix.empty(); node = node.parent()) {
        for (pugi::xml_attribute attribute = node.last_attribute(); attribute; attribute = attribute.previous_attribute()) {
            const std::string_view name = attribute.name();
            if (!IsDeclaration(name)) continue;
            const std::string_view declaredPrefix = name.substr(DeclarationPrefix.size());
            if (!inScope.insert(declaredPrefix).second) continue;
            if (std::strcmp(attribute.value(), XsiNamespace) == 0 && IsValidPrefix(declaredPrefix)) {
                prefix = declaredPrefix;
                break;
            }
        }
    }
    if (prefix.empty()) {
        // Declared on the element: "xsi" unless that prefix already stands for something here.
        for (pugi::xml_node node = iElement; node && node.type() == pugi::node_element; node = node.parent()) {
            for (pugi::xml_attribute attribute : node.attributes()) {
                if (IsDeclaration(attribute.name())) inScope.insert(std::string_view(attribute.name()).substr(DeclarationPrefix.size()));
            }
        }
        prefix = "xsi";
        for (int number = 1; inScope.count(prefix) > 0; ++number) prefix = "xsi" + std::to_string(number);
        iElement.append_attribute(("xmlns:" + prefix).c_str()) = XsiNamespace;
    }
    const std::string name = prefix + ":" + (iType ? "type" : "nil");
    // One attribute of the name in the instance namespace: one read under another prefix goes.
    if (const pugi::xml_attribute existing = InstanceAttribute(iElement, iType); existing && name != existing.name()) {
        iElement.remove_attribute(existing);
    }
    pugi::xml_attribute attribute = iElement.attribute(name.c_str());
    if (!attribute) attribute = iElement.append_attribute(name.c_str());
    attribute = iValue.c_str();
    InstanceNames& names = mInstanceNames[iElement.internal_object()];
    (iType ? names.type : names.nil) = name;
}

std::string XmlDocument::InstanceType(pugi::xml_node iElement) const {
    const std::string value = InstanceAttribute(iElement, true).value();
    const size_t colon = value.find(':');
    return colon == std::string::npos ? value : value.substr(colon + 1);
}

void XmlDocument::SetInstanceType(pugi::xml_node iElement, const std::string& iType) {
    SetInstanceAttribute(iElement, true, iType);
}

bool XmlDocument::IsNil(pugi::xml_node iElement) const {
    const std::string value = InstanceAttribute(iElement, false).value();
    return value == "true" || value == "1";
}

void XmlDocument::SetNil(pugi::xml_node iElement) { SetInstanceAttribute(iElement, false, "true"); }

}  // namespace grim
