#include "game/framework/gui/ChangedValue.h"

#include <gtest/gtest.h>

#include <string>

namespace grim {
namespace {

TEST(ChangedValueTest, TheFirstWriteAppliesWhateverTheValueThenOnlyChangesDo) {
    struct Case {
        int value;
        bool changed;
    };
    // -1 and 0 are ordinary values: a cache that starts at either would skip the first write of it.
    const Case cases[] = {{-1, true}, {-1, false}, {0, true}, {0, false}, {5, true}, {-1, true}};
    ChangedValue<int> shown;
    EXPECT_FALSE(shown.hasValue());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(shown.Set(c.value), c.changed);
        EXPECT_EQ(shown.value(), c.value);
    }
    shown.Reset();
    EXPECT_TRUE(shown.Set(-1)) << "after a reset the same value applies again";
}

TEST(ChangedValueTest, TextsCompareByContent) {
    ChangedValue<std::string> text;
    EXPECT_TRUE(text.Set(""));
    EXPECT_FALSE(text.Set(std::string()));
    EXPECT_TRUE(text.Set("120"));
    EXPECT_FALSE(text.Set("120"));
}

}  // namespace
}  // namespace grim
