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
    ASSERT_TRUE(document.Parse(text));
    std::vector<std::string> names;
    for (pugi::xml_node child : document.root().children()) names.push_back(child.name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "challenges"}));
    pugi::xml_node first = document.root().child("challenges").first_child();
    EXPECT_EQ(std::string(first.attribute("xsi:type").value()), "RunDistanceChallenge");
    EXPECT_EQ(XmlDocument::InstanceType(first), "RunDistanceChallenge");
    EXPECT_EQ(XmlDocument::InstanceType(first.next_sibling()), "");
}

TEST(XmlDocumentTest, InstanceTypeFollowsTheNamespaceNotThePrefix) {
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<r xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsi=\"other\">"
                               "<c i:type=\"Right\" xsi:type=\"Wrong\"/></r>"));
    EXPECT_EQ(XmlDocument::InstanceType(document.root().first_child()), "Right");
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
    EXPECT_EQ(std::string(document.root().child("a").text().get()), "&xxe;");
    EXPECT_EQ(std::string(document.root().child("b").text().get()), "&word;");
    EXPECT_EQ(std::string(document.root().child("c").text().get()), "<A");
}

TEST(XmlDocumentTest, MalformedTextFailsWithAnOffset) {
    for (const char* text : {"<a><b></a>", "", "   ", "<?xml version=\"1.0\"?>", "\xEF\xBB\xBF"}) {
        XmlDocument document;
        std::string error;
        EXPECT_FALSE(document.Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(document.root());
    }
}

TEST(XmlDocumentTest, WritesTheDeclaredLabelAsUtf8WithoutByteOrderMark) {
    XmlDocument document;
    document.Reset("utf-16");
    pugi::xml_node root = document.AppendRoot("PlayerProfile");
    root.append_child("name").text() = "caf\xC3\xA9 <&>";
    pugi::xml_node challenge = root.append_child("challenges").append_child("Challenge");
    XmlDocument::SetInstanceType(challenge, "CoinsChallenge");
    const std::string text = document.ToText();
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""), std::string::npos);
    EXPECT_NE(text.find("caf\xC3\xA9 &lt;&amp;&gt;"), std::string::npos);
    EXPECT_NE(text.find("<Challenge xsi:type=\"CoinsChallenge\" />"), std::string::npos) << text;

    XmlDocument reread;
    ASSERT_TRUE(reread.Parse(text));
    EXPECT_EQ(std::string(reread.root().child("name").text().get()), "caf\xC3\xA9 <&>");
    EXPECT_EQ(XmlDocument::InstanceType(reread.root().child("challenges").first_child()), "CoinsChallenge");
}

}  // namespace grim
