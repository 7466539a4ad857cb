// Profile texts made to strain the reader and the save, generated at their real size so no large
// file is kept in the repository: tests, the profile benchmark and the fuzz seeds use them.
#pragma once

#include <string>

namespace grim::test {

class HostileProfiles {
public:
    // The root binds iPrefixes prefixes to the instance namespace before it binds xsi, and the
    // progression list binds them all again to another one, so a reader that resolves each entry's
    // prefixes anew walks both lists for every entry; each of the iEntries entries is a nil
    // progression. About 82 bytes per prefix and 39 per entry.
    static std::string NamespaceHeavy(int iPrefixes, int iEntries) { return Build(iPrefixes, iEntries, true); }
    // The same size and shape with attributes that declare nothing.
    static std::string Plain(int iPrefixes, int iEntries) { return Build(iPrefixes, iEntries, false); }

    // A compact list of iEntries empty progressions (23 bytes each) that a save would write out
    // whole, each with every field, more than ten times as large.
    static std::string Inflating(int iEntries) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><PlayerProfile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                           "<guid>inflating</guid><characterProgressions>";
        for (int entry = 0; entry < iEntries; ++entry) text += "<CharacterProgression/>";
        return text + "</characterProgressions></PlayerProfile>";
    }

private:
    static std::string Build(int iPrefixes, int iEntries, bool iDeclare) {
        // Same lengths either way: "xmlns:p" and "plain-p", the namespace and a text as long.
        const std::string rootName = iDeclare ? "xmlns:p" : "plain-p";
        const std::string instance = "http://www.w3.org/2001/XMLSchema-instance";
        const std::string rootValue = iDeclare ? instance : std::string(instance.size(), 'v');
        const std::string listValue = iDeclare ? "urn:other" : "urn:plain";
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-16\"?><PlayerProfile";
        for (int prefix = 0; prefix < iPrefixes; ++prefix) text += " " + rootName + std::to_string(prefix) + "=\"" + rootValue + "\"";
        text += " xmlns:xsi=\"" + instance + "\"><guid>namespaces</guid><characterProgressions";
        for (int prefix = 0; prefix < iPrefixes; ++prefix) text += " " + rootName + std::to_string(prefix) + "=\"" + listValue + "\"";
        text += ">";
        for (int entry = 0; entry < iEntries; ++entry) text += "<CharacterProgression xsi:nil=\"true\" />";
        return text + "</characterProgressions></PlayerProfile>";
    }
};

}  // namespace grim::test
