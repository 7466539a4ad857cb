// XML documents (the sound manifest, the profile): every element's instance type and nil mark are
// read, a document that parsed must parse again once written out, and an instance type written on
// every element reads back on every element.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/XmlDocument.h"
#include "fuzz/FuzzSetup.h"

namespace {

void Elements(pugi::xml_node iElement, std::vector<pugi::xml_node>& outElements) {
    for (pugi::xml_node child = iElement.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        outElements.push_back(child);
        Elements(child, outElements);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    grim::XmlDocument document;
    if (!document.Parse(std::string(reinterpret_cast<const char*>(iData), iSize))) return 0;
    std::vector<pugi::xml_node> elements;
    Elements(document.root().parent(), elements);
    for (pugi::xml_node element : elements) {
        document.InstanceType(element);
        document.IsNil(element);
    }
    grim::XmlDocument again;
    if (!again.Parse(document.ToText())) std::abort();

    for (pugi::xml_node element : elements) document.SetInstanceType(element, "Probe");
    grim::XmlDocument typed;
    if (!typed.Parse(document.ToText())) std::abort();
    std::vector<pugi::xml_node> readBack;
    Elements(typed.root().parent(), readBack);
    if (readBack.size() != elements.size()) std::abort();
    for (pugi::xml_node element : readBack) {
        if (typed.InstanceType(element) != "Probe") std::abort();
    }
    return 0;
}
