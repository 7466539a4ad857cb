/*
 * Queues run notifications of several kinds (challenges, distance milestones, reward lists,
 * destruction notices) and steps the gui frame by frame to check what shows, for how long and in
 * which order. A queued item waits until an Update finds nothing shown. Reward lists are the
 * exception, as they may merge into a shown or queued list or cut the shown item short. Two tests
 * also count allocations, so they build their lists and challenges before they start counting.
 */
#include "game/screens/run/RunNotificationsGui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/framework/TextManager.h"
#include "game/framework/gui/GuiPriceIcon.h"
#include "game/framework/gui/TextMeshShadow.h"
#include "game/player/CatchVezoChallenge.h"
#include "game/player/CollectGemsChallenge.h"
#include "game/player/RunDistanceInARunChallenge.h"
#include "game/screens/menu/GuiChallengeDisplay.h"
#include "tests/game/screens/run/RunScreensFixture.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Price = CastleManager::PriceConstructor;
using Rewards = std::vector<Price>;

class RunNotificationsGuiTest : public test::RunScreensFixture {
protected:
    RunNotificationsGuiTest() : mGui(mCamera) { mGui.UpdateGuiPositions(0.6f); }

    // Frames until nothing is shown or queued; the seconds of game time it took.
    float RunOut(float iLimit = 30.0f) {
        float seconds = 0.0f;
        // Both conditions are needed: between two notifications there is a frame with nothing
        // shown while the queue still holds items. The limit keeps a notification that does not
        // end from hanging the test.
        while ((mGui.notificationActive() || !mGui.notificationQueue().empty()) && seconds < iLimit) {
            mGui.Update(Dt);
            seconds += Dt;
        }
        return seconds;
    }
    // Seconds the first notification is shown, from the frame that shows it to the frame it ends in.
    float ShownFor(float iLimit = 30.0f) {
        // This frame shows the item and is left out of the sum, so a caller has to allow for about
        // a frame of difference.
        mGui.Update(Dt);
        EXPECT_TRUE(mGui.notificationActive());
        float seconds = 0.0f;
        while (mGui.notificationActive() && seconds < iLimit) {
            mGui.Update(Dt);
            seconds += Dt;
        }
        return seconds;
    }
    // Gives -1 when no active icon has the resource, which keeps a missing icon apart from one
    // that shows 0.
    static int ShownAmount(const RunNotificationsGui::RewardsNotificationObject& iShown, Resource iResource) {
        for (const auto& icon : iShown.activeElements()) {
            if (icon->resource() == iResource) return icon->displayedValue();
        }
        return -1;
    }
    // The index must be below the queue's size. The result is null when the item there is not a
    // reward list, so callers that dereference it have to know its kind.
    const Rewards* QueuedList(size_t iIndex) const {
        const auto* list = std::get_if<RunNotificationsGui::RewardList>(&mGui.notificationQueue()[iIndex]);
        return list ? list->get() : nullptr;
    }

    RunNotificationsGui mGui;
};

TEST_F(RunNotificationsGuiTest, EachKindLastsItsOwnTime) {
    CatchVezoChallenge challenge;
    struct Case {
        const char* name;
        std::function<void()> queue;
        float seconds;
    };
    // The reward list cases follow 2.6 s plus 0.4 s for an icon: none gives 2.6, one gives 3.0 and
    // three give 3.8. The lists are locals of the lambdas and are gone before the first Update, so
    // these cases also need the queue to hold its own entries.
    const Case cases[] = {
        {"challenge", [&] { mGui.QueueNotification(challenge); }, 5.0f},
        {"milestone", [&] { mGui.QueueDistanceNotification(1000); }, 4.2f},
        {"three icons", [&] {
             const Rewards list{{Resource::Eye, 2}, {Resource::Brain, 2}, {Resource::Magnet, 1}};
             mGui.QueueNotification(&list);
         }, 3.8f},
        {"one icon", [&] {
             const Rewards list{{Resource::Eye, 2}};
             mGui.QueueNotification(&list);
         }, 3.0f},
        {"empty list", [&] {
             const Rewards list;
             mGui.QueueNotification(&list);
         }, 2.6f},
        {"destruction", [&] { mGui.QueueEventDestructionNotification(); }, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue();
        EXPECT_NEAR(ShownFor(), c.seconds, 1.5f * Dt);
        EXPECT_TRUE(mGui.notificationQueue().empty());
    }
}

TEST_F(RunNotificationsGuiTest, NotificationsFollowEachOtherWithOneFrameBetweenAndAnUnknownItemIsSkippedAtOnce) {
    CatchVezoChallenge first;
    CatchVezoChallenge second;
    mGui.QueueNotification(first);
    // An empty std::monostate is an item of no known kind. It still takes a place in the queue,
    // hence the size of 2 below once the first challenge is shown.
    mGui.Enqueue(std::monostate{});
    mGui.QueueNotification(second);
    mGui.Update(Dt);
    ASSERT_TRUE(mGui.challengeNotification().enabled());
    EXPECT_EQ(mGui.notificationQueue().size(), 2u);
    while (mGui.notificationActive()) mGui.Update(Dt);
    EXPECT_FALSE(mGui.challengeNotification().enabled());
    EXPECT_EQ(mGui.challengeNotification().activeChallengeDisplay(), nullptr) << "the row is destroyed at the end";
    // The next frame drops the unknown item and shows the second challenge in the same frame.
    mGui.Update(Dt);
    EXPECT_TRUE(mGui.notificationActive());
    EXPECT_TRUE(mGui.challengeNotification().enabled());
    EXPECT_TRUE(mGui.notificationQueue().empty());
}

TEST_F(RunNotificationsGuiTest, RewardListsMergeIntoTheShownOrAQueuedListOrCutTheShownOneShort) {
    // 1: the same resources as shown (amounts ignored, as many entries) raise the shown amounts.
    const Rewards eyeAndBrain{{Resource::Eye, 2}, {Resource::Brain, 2}};
    mGui.QueueNotification(&eyeAndBrain);
    mGui.Update(Dt);
    const auto& shown = mGui.rewardsNotification();
    ASSERT_TRUE(shown.enabled());
    // The sums go by resource, not by position: Eye becomes 2 + 1 = 3 and Brain 2 + 4 = 6,
    // although this list names them in the opposite order.
    const Rewards brainAndEye{{Resource::Brain, 4}, {Resource::Eye, 1}};
    mGui.QueueNotification(&brainAndEye);
    EXPECT_TRUE(mGui.notificationQueue().empty());
    EXPECT_EQ(ShownAmount(shown, Resource::Eye), 3);
    EXPECT_EQ(ShownAmount(shown, Resource::Brain), 6);
    EXPECT_NEAR(shown.activityTime(), -0.3f, 1e-5f) << "a merge in the first 0.5 s delays the end";

    // A list that does not match queues; one-entry lists then add into it in place.
    const Rewards magnet{{Resource::Magnet, 1}};
    mGui.QueueNotification(&magnet);
    ASSERT_EQ(mGui.notificationQueue().size(), 1u);
    mGui.QueueNotification(&magnet);
    ASSERT_EQ(mGui.notificationQueue().size(), 1u);
    // The queue adds to entries of its own: 1 + 1 = 2 here, while the const list passed in still
    // says 1.
    EXPECT_EQ(QueuedList(0)->front().value, 2);
    // The same resource as shown but a different count of entries: into the queued list only if it has it.
    const Rewards eye{{Resource::Eye, 5}};
    mGui.QueueNotification(&eye);
    EXPECT_EQ(mGui.notificationQueue().size(), 2u) << "no queued list holds Eye";
    EXPECT_EQ(ShownAmount(shown, Resource::Eye), 3);

    // Later merges do not delay.
    for (int i = 0; i < 60; ++i) mGui.Update(Dt);
    const float later = shown.activityTime();
    mGui.QueueNotification(&brainAndEye);
    EXPECT_EQ(shown.activityTime(), later);

    // A longer list ends the shown one at once and queues behind the rest.
    const Rewards three{{Resource::Shield, 1}, {Resource::ScoreBoost, 1}, {Resource::PotionEnchanter, 1}};
    mGui.QueueNotification(&three);
    EXPECT_FALSE(mGui.notificationActive());
    ASSERT_EQ(mGui.notificationQueue().size(), 3u);
    EXPECT_EQ(QueuedList(2)->size(), 3u);
}

TEST_F(RunNotificationsGuiTest, ALongerListCutsAMilestoneShortButNeverADestructionNotice) {
    const Rewards two{{Resource::Eye, 2}, {Resource::Brain, 2}};
    mGui.QueueDistanceNotification(500);
    mGui.Update(Dt);
    ASSERT_TRUE(mGui.distanceNotification().enabled());
    mGui.QueueNotification(&two);
    EXPECT_FALSE(mGui.notificationActive());
    EXPECT_FALSE(mGui.distanceNotification().enabled());
    // Clears the reward list that the cut left in the queue; otherwise it would show in place of
    // the destruction notice.
    mGui.Reset();

    mGui.QueueEventDestructionNotification();
    mGui.Update(Dt);
    ASSERT_TRUE(mGui.destructionNotification().enabled());
    mGui.QueueNotification(&two);
    EXPECT_TRUE(mGui.notificationActive());
    EXPECT_TRUE(mGui.destructionNotification().enabled());
    // While shown, more destructions queue nothing; while one is queued, neither.
    mGui.QueueEventDestructionNotification();
    // The one item is the reward list queued above, so the second destruction call added nothing.
    EXPECT_EQ(mGui.notificationQueue().size(), 1u);
    mGui.Reset();
    mGui.QueueEventDestructionNotification();
    mGui.QueueEventDestructionNotification();
    EXPECT_EQ(mGui.notificationQueue().size(), 1u);
}

TEST_F(RunNotificationsGuiTest, NotificationsOfARunAllocateNothingAndAKeptIconShowsOnlyItsNewAmount) {
    // The lists a run records: milestone bags, a capture of three boosts, destroyed obstacles.
    const Rewards bag{{Resource::Eye, 2}};
    const Rewards capture{{Resource::Magnet, 1}, {Resource::Shield, 1}, {Resource::ScoreBoost, 1}};
    const Rewards brains{{Resource::Brain, 2}, {Resource::Eye, 1}};
    // Read after the three lists are built, as the vectors allocate. The first round counts as
    // well, so what the gui needs must exist before anything is queued.
    const long before = test::AllocationCount();
    for (int round = 1; round <= 3; ++round) {
        mGui.QueueNotification(&bag);
        mGui.Update(Dt);
        mGui.QueueNotification(&bag);
        // A longer list cuts the shown one short and queues; the next one-entry bag adds into it.
        mGui.QueueNotification(&capture);
        mGui.QueueNotification(&brains);
        // Adds into the queued list that has Eye: the entry from brains goes from 1 to 1 + 2 = 3,
        // while capture has no Eye.
        mGui.QueueNotification(&bag);
        mGui.QueueDistanceNotification(1000 * round);
        mGui.QueueEventDestructionNotification();
        // By the durations tested above about 13.4 s are played here (3.8 for three icons, 3.4 for
        // two, then 4.2 and 2.0), well inside the 30 s limit, so the next round starts with an
        // empty queue.
        RunOut();
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);

    // An icon hidden in the middle of its pulse, with a merged amount, starts over at the new amount.
    mGui.QueueNotification(&bag);
    mGui.Update(Dt);
    mGui.QueueNotification(&bag);
    const auto& shown = mGui.rewardsNotification();
    ASSERT_EQ(ShownAmount(shown, Resource::Eye), 4);
    ASSERT_TRUE(shown.activeElements().front()->pulsationAnimationActive());
    // Hides the icon while its pulse runs and it shows 2 + 2 = 4. The next bag must show 2:
    // neither the old sum nor the running pulse may carry over when the icon is used again.
    mGui.Reset();
    mGui.QueueNotification(&bag);
    mGui.Update(Dt);
    ASSERT_EQ(shown.activeElements().size(), 1u);
    EXPECT_EQ(ShownAmount(shown, Resource::Eye), 2);
    EXPECT_FALSE(shown.activeElements().front()->pulsationAnimationActive());
}

TEST_F(RunNotificationsGuiTest, AChallengeCompletedDuringARunShowsItsRowMadeAheadWithoutAllocating) {
    TextManager::Initialize();
    using Challenges = std::vector<std::shared_ptr<Challenge>>;
    Challenges active{std::make_shared<CatchVezoChallenge>(2.0f), std::make_shared<RunDistanceInARunChallenge>(2500.0f),
                      std::make_shared<CollectGemsChallenge>(3.0f)};
    const auto& notification = mGui.challengeNotification();
    // The ASSERT leaves this lambda and not the test, so a caller goes on after a missing row.
    // Comparing addresses proves the row is bound to this very object, not to an equal challenge.
    const auto expectShown = [&](const Challenge& iChallenge) {
        const GuiChallengeDisplay* shown = notification.activeChallengeDisplay();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(&shown->challenge(), &iChallenge);
        EXPECT_TRUE(shown->enable());
        EXPECT_EQ(shown->description().text(), TextManager::GetText(iChallenge.descriptionKey()));
        EXPECT_EQ(shown->progressionText().text(), iChallenge.valueText());
        for (const auto& row : notification.preparedDisplays()) EXPECT_EQ(row->enable(), row.get() == shown) << "one row shows";
    };
    // The run starts; a milestone plays through as warm-up.
    mGui.PrepareChallengeDisplays(active);
    ASSERT_EQ(notification.preparedDisplays().size(), 3u);
    mGui.QueueDistanceNotification(500);
    RunOut();

    // Counted over the notifications' own work only: the checks compare copies of texts.
    long allocations = 0;
    // The std::function is built from the caller's lambda before this body runs, so memory it may
    // take is not counted.
    const auto counted = [&](const std::function<void()>& iWork) {
        const long before = test::AllocationCount();
        iWork();
        allocations += test::AllocationCount() - before;
    };
    for (const std::shared_ptr<Challenge>& challenge : {active[1], active[0]}) {
        challenge->sessionAccumulatedValue = challenge->targetValue;
        counted([&] {
            mGui.QueueNotification(*challenge);
            mGui.Update(Dt);
        });
        expectShown(*challenge);
        counted([&] {
            // Long enough for the icon to fill, yet shorter than the 5 s a challenge shows, since
            // the next check dereferences the active row.
            for (int frame = 0; frame < 90; ++frame) mGui.Update(Dt);
        });
        EXPECT_TRUE(notification.activeChallengeDisplay()->challengeCompletedMode()) << "the icon filled up";
        counted([&] { RunOut(); });
        EXPECT_EQ(notification.activeChallengeDisplay(), nullptr);
    }
    EXPECT_EQ(allocations, 0);

    // The next run's list, one challenge replaced: the kept rows are bound again and none is made.
    active[1] = std::make_shared<CollectGemsChallenge>(5.0f);
    active[1]->sessionAccumulatedValue = 5.0f;
    mGui.PrepareChallengeDisplays(active);
    EXPECT_EQ(notification.preparedDisplays().size(), 3u);
    mGui.QueueNotification(*active[1]);
    mGui.Update(Dt);
    expectShown(*active[1]);
    // The challenge is already complete with 5 of 5, but its row starts at 0.0001 and outside
    // completed mode, so nothing that the earlier challenges left on the rows may remain.
    EXPECT_EQ(notification.activeChallengeDisplay()->challengeProgress(), 0.0001f) << "the icon fills again from empty";
    EXPECT_FALSE(notification.activeChallengeDisplay()->challengeCompletedMode()) << "in the colours of an open challenge";
    EXPECT_EQ(notification.activeChallengeDisplay()->textTransparency(), 0.0f) << "and fades in again";
    RunOut();

    // A challenge no row was made for still shows, on a kept row.
    RunDistanceInARunChallenge unprepared(100.0f);
    unprepared.sessionAccumulatedValue = 100.0f;
    mGui.QueueNotification(unprepared);
    mGui.Update(Dt);
    expectShown(unprepared);
    EXPECT_EQ(notification.preparedDisplays().size(), 3u);
}

TEST_F(RunNotificationsGuiTest, TheMilestoneCountsUpFromFiveBelowAndStandsStillWithTheGameTime) {
    mGui.QueueDistanceNotification(1000);
    mGui.Update(0.0f);
    auto& milestone = mGui.distanceNotification();
    EXPECT_EQ(milestone.displayedDistance(), 995);
    EXPECT_EQ(milestone.description().text(), "995m");
    for (int i = 0; i < 30; ++i) mGui.Update(0.0f);
    EXPECT_EQ(milestone.displayedDistance(), 995) << "no game time, no ticks";
    int ticks = 0;
    int last = milestone.displayedDistance();
    for (int frame = 0; frame < 120; ++frame) {
        mGui.Update(Dt);
        // Counts the frames in which the number changed. Five changes that cover the five metres
        // from 995 to 1000 mean single steps; a jump by two would give fewer.
        if (milestone.displayedDistance() != last) ++ticks;
        last = milestone.displayedDistance();
    }
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(milestone.description().text(), "1000m");
    EXPECT_EQ(milestone.alpha(), 1.0f);
}

TEST_F(RunNotificationsGuiTest, AResetDropsTheQueueAndHidesWhatIsShown) {
    CatchVezoChallenge challenge;
    mGui.QueueNotification(challenge);
    mGui.QueueDistanceNotification(500);
    // One frame shows the challenge and leaves the milestone queued, so the reset has both a shown
    // item and a waiting one to clear.
    mGui.Update(Dt);
    ASSERT_NE(mGui.challengeNotification().activeChallengeDisplay(), nullptr);
    mGui.Reset();
    EXPECT_FALSE(mGui.notificationActive());
    EXPECT_TRUE(mGui.notificationQueue().empty());
    EXPECT_EQ(mGui.challengeNotification().activeChallengeDisplay(), nullptr);
    EXPECT_EQ(RunOut(), 0.0f);
}

}  // namespace
}  // namespace grim
