/*
 * Checks the lookup of subgroups by name and the text summary of a group, both on groups built in
 * place.
 */
#include <gtest/gtest.h>

#include "game/framework/AudioGroup.h"

namespace grim {
namespace {

TEST(AudioGroupTest, GetSubGroupGivesTheFirstOfThatNameOrNothing) {
    // Wood appears twice with different clips, so w1 shows that the first match wins.
    AudioGroup group{"Break", {{"Wood", {"w1"}}, {"Stone", {"s1"}}, {"Wood", {"w2"}}}};
    ASSERT_NE(group.GetSubGroup("Wood"), nullptr);
    EXPECT_EQ(group.GetSubGroup("Wood")->clipNames, std::vector<std::string>{"w1"});
    // Comparing addresses proves the result points into the group and is not a copy.
    EXPECT_EQ(group.GetSubGroup("Stone"), &group.subGroups[1]);
    EXPECT_EQ(group.GetSubGroup("wood"), nullptr);
    EXPECT_EQ(group.GetSubGroup(""), nullptr);
}

TEST(AudioGroupTest, ToStringSummarizesTheSubgroupsAndTheirClips) {
    const AudioGroup group{"Break", {{"Wood", {"w1", "w2"}}, {"Car", {}}}};
    const std::string text = group.ToString();
    // Position 0 means the text begins with this spelling exactly.
    EXPECT_EQ(text.rfind("Summery for AudioGroup", 0), 0u);
    for (const char* part : {"Break", "2", "Wood: w1 w2", "Car:"}) EXPECT_NE(text.find(part), std::string::npos) << part;
    const AudioGroup silent{"Silent", {}};
    EXPECT_NE(silent.ToString().find("Has no Sub Groups."), std::string::npos);
}

}  // namespace
}  // namespace grim
