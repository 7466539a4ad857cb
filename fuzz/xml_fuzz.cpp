// XML documents (the sound manifest, the profile): every element's instance type is read, and a
// document that parsed must parse again once written out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/XmlDocument.h"
#include "fuzz/FuzzSetup.h"

namespace {

void VisitTypes(pugi::xml_node iElement) {
    for (pugi::xml_node child = iElement.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        grim::XmlDocument::InstanceType(child);
        VisitTypes(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    static const bool sQuiet = (grim::FuzzSetup::Quiet(), true);
    (void)sQuiet;
    grim::XmlDocument document;
    if (!document.Parse(std::string(reinterpret_cast<const char*>(iData), iSize))) return 0;
    VisitTypes(document.root().parent());
    grim::XmlDocument again;
    if (!again.Parse(document.ToText())) std::abort();
    return 0;
}
