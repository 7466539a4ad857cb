/*
 * Checks XmlDocument, which wraps pugixml, in both directions: parsing text into nodes, and
 * building a tree that ToText writes out. pugixml treats a prefixed name as plain text, so much of
 * the work here is about xsi:type and xsi:nil, which InstanceType, SetInstanceType and IsNil must
 * resolve through the xmlns declarations in scope. The writing tests parse their own output again,
 * so what is written is also shown to be readable.
 */
#include "engine/platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace grim {

TEST(XmlDocumentTest, ElementsInDocumentOrderWithPrefixesAndInstanceTypes) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
        "<PlayerProfile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<b>1</b><a>2</a><challenges><Challenge xsi:type=\"RunDistanceChallenge\"/><Challenge/></challenges>"
        "</PlayerProfile>";
    XmlDocument document;
    // The label says utf-16 while the string holds single bytes, so parsing must go by the bytes
    // and not by the label.
    ASSERT_TRUE(document.Parse(text));
    std::vector<std::string> names;
    for (pugi::xml_node child : document.root().children()) names.push_back(child.name());
    // "b" comes before "a" in the text, so a reader that sorted names would fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "challenges"}));
    pugi::xml_node first = document.root().child("challenges").first_child();
    EXPECT_EQ(std::string(first.attribute("xsi:type").value()), "RunDistanceChallenge");
    EXPECT_EQ(document.InstanceType(first), "RunDistanceChallenge");
    // The second Challenge has no type attribute, and that is reported as an empty string.
    EXPECT_EQ(document.InstanceType(first.next_sibling()), "");
}

TEST(XmlDocumentTest, InstanceTypeFollowsTheNamespaceNotThePrefix) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<r xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsi=\"other\">"
                               "<c i:type=\"Right\" xsi:type=\"Wrong\"/></r>"));
    // Both attributes end in "type"; only i is bound to the schema instance namespace, so matching
    // on the usual xsi prefix would return "Wrong".
    EXPECT_EQ(document.InstanceType(document.root().first_child()), "Right");
}

TEST(XmlDocumentTest, ByteOrderMarkStrippedAndEncodingLabelIgnored) {
    // A Latin-1 label would make an auto-detecting reader turn the UTF-8 bytes of é into two letters.
    const std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><name>caf\xC3\xA9</name>";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    EXPECT_EQ(std::string(document.root().name()), "name");
    EXPECT_EQ(std::string(document.root().text().get()), "caf\xC3\xA9");
}

TEST(XmlDocumentTest, EntitiesOfADocumentTypeAreNeitherExpandedNorFetched) {
    const std::string text =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">"
        "<!ENTITY word \"expanded\">]><r><a>&xxe;</a><b>&word;</b><c>&lt;&#65;</c></r>";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    // The reference comes back as literal text, so neither the file named by the entity nor the
    // replacement word reaches the caller.
    EXPECT_EQ(std::string(document.root().child("a").text().get()), "&xxe;");
    EXPECT_EQ(std::string(document.root().child("b").text().get()), "&word;");
    // Predefined entities and character references are still decoded: &lt; gives '<' and &#65;
    // gives 'A'.
    EXPECT_EQ(std::string(document.root().child("c").text().get()), "<A");
}

TEST(XmlDocumentTest, MalformedTextFailsWithAnOffset) {
    // A mismatched end tag, then four inputs without a root element: empty, blank, a declaration
    // alone and a byte order mark alone.
    for (const char* text : {"<a><b></a>", "", "   ", "<?xml version=\"1.0\"?>", "\xEF\xBB\xBF"}) {
        XmlDocument document;
        std::string error;
        EXPECT_FALSE(document.Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        // A null pugixml node converts to false, so a failed parse leaves no root to walk by
        // mistake.
        EXPECT_FALSE(document.root());
    }
}

TEST(XmlDocumentTest, WritesTheDeclaredLabelAsUtf8WithoutByteOrderMark) {
    XmlDocument document;
    // The label only goes into the declaration. The text stays UTF-8, as the bytes of é searched
    // for below show.
    document.Reset("utf-16");
    pugi::xml_node root = document.AppendRoot("PlayerProfile");
    root.append_child("name").text() = "caf\xC3\xA9 <&>";
    pugi::xml_node challenge = root.append_child("challenges").append_child("Challenge");
    document.SetInstanceType(challenge, "CoinsChallenge");
    const std::string text = document.ToText();
    // rfind with position 0 can match only at the very start, so this also rules out a byte order
    // mark before the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u) << text;
    // The test adds no declaration itself, so XmlDocument has to supply the one that xsi:type
    // needs.
    EXPECT_NE(text.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
    EXPECT_NE(text.find("caf\xC3\xA9 &lt;&amp;&gt;"), std::string::npos);
    // pugixml puts a space before the slash of an empty element, and the expected text includes
    // it.
    EXPECT_NE(text.find("<Challenge xsi:type=\"CoinsChallenge\" />"), std::string::npos) << text;

    XmlDocument reread;
    ASSERT_TRUE(reread.Parse(text));
    EXPECT_EQ(std::string(reread.root().child("name").text().get()), "caf\xC3\xA9 <&>");
    EXPECT_EQ(reread.InstanceType(reread.root().child("challenges").first_child()), "CoinsChallenge");
}

// What a namespace-aware reader demands: every prefix on an element or attribute name is declared
// on it or an ancestor. Returns the first undeclared name.
std::string UndeclaredPrefix(pugi::xml_node iElement) {
    // Names without a colon need no declaration, and xmlns: attributes are declarations
    // themselves. For "xsi:type" the search is for an attribute named "xmlns:xsi".
    const auto declared = [&](const std::string& iName) {
        const size_t colon = iName.find(':');
        if (colon == std::string::npos || iName.rfind("xmlns:", 0) == 0) return true;
        const std::string declaration = "xmlns:" + iName.substr(0, colon);
        // Climbs from the element through its ancestors. The parent of the root is the document
        // node, which is not an element, so the loop ends there.
        for (pugi::xml_node node = iElement; node.type() == pugi::node_element; node = node.parent()) {
            if (node.attribute(declaration.c_str())) return true;
        }
        return false;
    };
    // Checks the element's own name, then its attributes, then its children by recursion, so the
    // result is the first undeclared name in document order.
    if (!declared(iElement.name())) return iElement.name();
    for (pugi::xml_attribute attribute : iElement.attributes()) {
        if (!declared(attribute.name())) return attribute.name();
    }
    for (pugi::xml_node child : iElement.children()) {
        // Text and comments carry no prefixed names to check.
        if (child.type() != pugi::node_element) continue;
        if (std::string name = UndeclaredPrefix(child); !name.empty()) return name;
    }
    // An empty string means that no undeclared prefix was found in this subtree.
    return {};
}

// The instance type once went out as "xsi:type" with "xsi" declared nowhere, or bound to another
// namespace: a document no namespace-aware reader takes.
TEST(XmlDocumentTest, AnInstanceTypeIsWrittenInItsNamespaceWhateverTheDocumentDeclares) {
    struct Case {
        const char* name;
        const char* document;
        const char* expectedAttribute;
    };
    // The prefix has to be one that means the instance namespace at the Challenge itself. In the
    // second case xsi already means urn:other, so a new xsi1 is expected. In the third the root
    // binds xsi correctly, but List rebinds it closer to the Challenge, so xsi1 is expected again.
    // A usable prefix that is already in scope is taken over instead of adding another, as with i
    // and j.
    const Case cases[] = {
        {"nothing declared", "<Root><Challenge/></Root>", "xsi:type"},
        {"xsi declared for another namespace", "<Root xmlns:xsi=\"urn:other\"><Challenge/></Root>", "xsi1:type"},
        {"the instance namespace hidden by a closer declaration",
         "<Root xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><List xmlns:xsi=\"urn:other\"><Challenge/></List></Root>",
         "xsi1:type"},
        {"the instance namespace under its own prefix",
         "<Root xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><Challenge/></Root>", "i:type"},
        // "8:type" would not parse again.
        {"the instance namespace under a prefix that is not a name",
         "<Root xmlns:8=\"http://www.w3.org/2001/XMLSchema-instance\"><Challenge/></Root>", "xsi:type"},
        {"a type read under a prefix that is not a name, the instance prefix declared",
         "<Root xmlns:8=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<Challenge/></Root>",
         "xsi:type"},
        {"a type read under the undeclared xsi", "<Root><Challenge xsi:type=\"Old\"/></Root>", "xsi:type"},
        {"a type read under one prefix, written under the closer one",
         "<Root xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><List xmlns:j=\"http://www.w3.org/2001/XMLSchema-instance\">"
         "<Challenge i:type=\"Old\"/></List></Root>",
         "j:type"},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        ASSERT_TRUE(document.Parse(c.document)) << c.name;
        // find_node searches the descendants, so the Challenge is found directly under the root as
        // well as inside List.
        pugi::xml_node challenge = document.root().find_node([](pugi::xml_node iNode) {
            return std::string(iNode.name()) == "Challenge";
        });
        document.SetInstanceType(challenge, "CoinsChallenge");
        // The second call must replace the first value, and the prefix it uses must hold up when a
        // type is already present.
        document.SetInstanceType(challenge, "RunDistanceChallenge");
        const std::string text = document.ToText();

        XmlDocument reread;
        ASSERT_TRUE(reread.Parse(text)) << c.name;
        // Checked on the reread tree, so it covers the declarations that were really written out.
        EXPECT_EQ(UndeclaredPrefix(reread.root()), "") << c.name << "\n" << text;
        pugi::xml_node readBack = reread.root().find_node([](pugi::xml_node iNode) {
            return std::string(iNode.name()) == "Challenge";
        });
        // Looks up the literal attribute name. If another prefix was used, the attribute is
        // missing and its value reads as an empty string.
        EXPECT_EQ(std::string(readBack.attribute(c.expectedAttribute).value()), "RunDistanceChallenge") << c.name << "\n" << text;
        EXPECT_EQ(reread.InstanceType(readBack), "RunDistanceChallenge") << c.name;
        int typed = 0;
        // Counts by the ":type" ending of the name, whatever the prefix, so an old type left
        // beside the new one raises the count to 2. Declarations such as xmlns:xsi1 do not match.
        for (pugi::xml_attribute attribute : readBack.attributes()) typed += std::string(attribute.name()).find(":type") != std::string::npos;
        EXPECT_EQ(typed, 1) << "one instance type: " << c.name << "\n" << text;
    }
}

TEST(XmlDocumentTest, AnInstanceTypeOfAnotherNamespaceIsNotRead) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<Root xmlns:xsi=\"urn:other\"><Challenge xsi:type=\"CoinsChallenge\"/></Root>"));
    EXPECT_EQ(document.InstanceType(document.root().first_child()), "");
    // Parsing again into the same object replaces the earlier document. Here xsi is declared
    // nowhere and is still accepted as the instance prefix; in the document above it was bound to
    // another namespace and refused.
    ASSERT_TRUE(document.Parse("<Root><Challenge xsi:type=\"CoinsChallenge\"/></Root>"));
    EXPECT_EQ(document.InstanceType(document.root().first_child()), "CoinsChallenge");
}

// Declarations are scoped: a closer one hides a farther one, and leaving an element ends its own.
TEST(XmlDocumentTest, NilFollowsTheDeclarationsInScopeOfEachElement) {
    const std::string xsi = "\"http://www.w3.org/2001/XMLSchema-instance\"";
    // "hidden" fails because its list rebinds p, while "farther" still sees q from the root.
    // "again" shows p restored in the next list, and that "1" counts as true. "own" uses z inside
    // the element that declares it; "ended" uses z after that element has closed. "lenient" relies
    // on an undeclared xsi being accepted, which does not extend to the undeclared y or to an xsi
    // bound elsewhere.
    const std::string text = "<r xmlns:p=" + xsi + " xmlns:q=" + xsi +
                             ">"
                             "<list xmlns:p=\"urn:other\"><e n=\"hidden\" p:nil=\"true\"/><e n=\"farther\" q:nil=\"true\"/></list>"
                             "<list><e n=\"again\" p:nil=\"1\"/><e n=\"false\" p:nil=\"false\"/></list>"
                             "<list><s xmlns:z=" + xsi + "><e n=\"own\" z:nil=\"true\"/></s><e n=\"ended\" z:nil=\"true\"/></list>"
                             "<list><e n=\"lenient\" xsi:nil=\"true\"/><e n=\"undeclared\" y:nil=\"true\"/></list>"
                             "<list xmlns:xsi=\"urn:other\"><e n=\"xsi elsewhere\" xsi:nil=\"true\"/></list>"
                             "</r>";
    XmlDocument document;
    ASSERT_TRUE(document.Parse(text));
    std::vector<std::string> nil;
    // Walks the e elements at any depth and collects their n labels, so a failure names the case
    // that went wrong.
    for (pugi::xpath_node entry : document.root().select_nodes("//e")) {
        if (document.IsNil(entry.node())) nil.push_back(entry.node().attribute("n").value());
    }
    EXPECT_EQ(nil, (std::vector<std::string>{"farther", "again", "own", "lenient"}));
}

}  // namespace grim
