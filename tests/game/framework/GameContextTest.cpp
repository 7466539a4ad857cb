#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/GameContext.h"

namespace grim {
namespace {

std::vector<std::string>& Teardowns() {
    static std::vector<std::string> sTeardowns;
    return sTeardowns;
}

struct Counter {
    int value = 0;
    ~Counter() { Teardowns().push_back("Counter " + std::to_string(value)); }
};

// Made first by nobody: only a destructor during the teardown asks for it.
struct LateService {
    ~LateService() { Teardowns().push_back("LateService"); }
};

struct ReachesOthers {
    ~ReachesOthers() {
        // A state made before this one is still alive; one never made is made now and goes too.
        Teardowns().push_back("ReachesOthers sees " + std::to_string(GameContext::State<Counter>().value));
        GameContext::State<LateService>();
    }
};

TEST(GameContextTest, TeardownGoesFromTheBackAndTakesStatesMadeOnTheWay) {
    Teardowns().clear();
    {
        GameContext context;
        context.Get<Counter>().value = 3;
        context.Get<ReachesOthers>();
    }
    EXPECT_EQ(Teardowns(), (std::vector<std::string>{"ReachesOthers sees 3", "LateService", "Counter 3"}));
    EXPECT_FALSE(GameContext::Exists());
}

TEST(GameContextTest, AFreshContextStartsCleanAndHandsBackToTheOuterOne) {
    GameContext outer;
    outer.Get<Counter>().value = 5;
    {
        GameContext inner;
        EXPECT_EQ(&GameContext::Current(), &inner);
        EXPECT_EQ(GameContext::State<Counter>().value, 0);
        GameContext::State<Counter>().value = 9;
    }
    EXPECT_EQ(&GameContext::Current(), &outer);
    EXPECT_EQ(GameContext::State<Counter>().value, 5);
}

}  // namespace
}  // namespace grim
