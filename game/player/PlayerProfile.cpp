/*
 * Creates a new player's record, folds a finished run into it, and turns its timestamps into text
 * and back for the save. Run gains are added through clamping helpers, so a counter near the int
 * limit stops there instead of wrapping to a negative number. Changing a counter does not move the
 * modification time: a caller that wants this copy to count as fresher than the cloud's must also
 * call UpdateModificationTimestamp.
 */
#include "game/player/PlayerProfile.h"

#include "engine/core/Guid.h"
#include "engine/core/Mathf.h"
#include "game/framework/TextManager.h"
#include "game/gameplay/SessionStats.h"
#include "game/player/EventContributionValidator.h"

namespace grim {

namespace {

// Text that cannot be parsed costs only this one timestamp, not the whole load; each setter below
// chooses its own fallback.
DateTime ParsedOr(const std::string& iText, const DateTime& iFallback) {
    const std::optional<DateTime> parsed = DateTime::TryParse(iText);
    return parsed ? *parsed : iFallback;
}

}  // namespace

const DateTime PlayerProfile::EarliestCreationTimestamp = DateTime(2017, 11, 29, 0, 0, 0);

std::unique_ptr<PlayerProfile> PlayerProfile::Create() {
    auto profile = std::make_unique<PlayerProfile>();
    profile->guid = Guid::NewGuid().ToString();
    profile->tutorialState = TutorialController::TutorialState::Controls;
    profile->monsterCharges = 5;
    profile->freeChestCharged = true;
    profile->audioOptions = std::make_shared<AudioOptions>();
    profile->UpdateModificationTimestamp();
    profile->mProfileCreatedTimestamp = DateTime::UtcNow();
    // Date arithmetic saturates at the calendar's ends, so this cannot fail.
    profile->mFreeChestRechargeTimestamp = DateTime::UtcNow().AddHours(-5);
    // Progressions and active avatars are still absent at this point;
    // ProfileManager::ValidateProfile supplies them once the world objects exist.
    return profile;
}

void PlayerProfile::ApplySessionStats(const SessionStats& iSessionStats) {
    coins = Mathf::AddClamped(coins, iSessionStats.coins);
    const int totalScore = iSessionStats.totalScore();
    // The record only rises: with 900 stored, a run of 700 leaves it at 900.
    if (scoreRecord < totalScore) scoreRecord = totalScore;
    // Each run's distance becomes a whole number before it is added, so fractions never build up
    // across runs. ProfileManager compares this total when a cloud copy of the same profile is
    // fresher.
    totalDistance = Mathf::AddClamped(totalDistance, Mathf::ToIntClamped(iSessionStats.distance));
    totalRunSessions = Mathf::AddClamped(totalRunSessions, 1);
    accumulatedEventContribution = Mathf::AddClamped(
        accumulatedEventContribution, EventContributionValidator::CalculateContribution(iSessionStats, prodEventData.get()));
}

// Returns the address of the field itself, so a write through it changes the profile; it must not
// be kept once the profile is replaced.
int* PlayerProfile::ResourceCounter(Resource iResource) {
    switch (iResource) {
        case Resource::Coins: return &coins;
        case Resource::Gems: return &gems;
        case Resource::Keys: return &keys;
        case Resource::Magnet: return &resourcesMagnet;
        case Resource::PotionEnchanter: return &resourcesPotionEnchanter;
        case Resource::Shield: return &resourcesShield;
        case Resource::ScoreBoost: return &resourcesScoreBoost;
        case Resource::Eye: return &resourcesEye;
        case Resource::Brain: return &resourcesBrain;
    }
    // Reached when a number cast to Resource matches no case; SaveResources turns this null into
    // an exception.
    return nullptr;
}

void PlayerProfile::UpdateModificationTimestamp() { mModificationTimestamp = DateTime::UtcNow(); }

// Date() drops the time of day before formatting, so a save made on 5 March 2020 at 17:45 reads
// "03/05/2020 00:00:00".
std::string PlayerProfile::GetProfileDescription() const {
    // The date in the invariant culture's default date-time form.
    return TextManager::GetText("Popup_CloudSaveDescription_ProfileTime") + " " + mModificationTimestamp.Date().Format("MM/dd/yyyy HH:mm:ss") + "\n" +
           TextManager::GetText("Popup_CloudSaveDescription_ScoreRecord") + " " + std::to_string(scoreRecord) + "\n";
}

std::string PlayerProfile::ModificationTimestampForXml() const { return mModificationTimestamp.ToRoundTripString(); }

void PlayerProfile::SetModificationTimestampForXml(const std::string& iText) {
    mModificationTimestamp = ParsedOr(iText, DateTime::UtcNow());
}

std::string PlayerProfile::FreeChestRechargeTimestampForXml() const { return mFreeChestRechargeTimestamp.ToRoundTripString(); }

void PlayerProfile::SetFreeChestRechargeTimestampForXml(const std::string& iText) {
    mFreeChestRechargeTimestamp = ParsedOr(iText, DateTime::UtcNow());
}

std::string PlayerProfile::RateMeRequestTimestampForXml() const { return mRateMeRequestTimestamp.ToRoundTripString(); }

void PlayerProfile::SetRateMeRequestTimestampForXml(const std::string& iText) {
    mRateMeRequestTimestamp = ParsedOr(iText, DateTime::UtcNow().AddDays(-2));
}

std::string PlayerProfile::ProfileCreatedTimestampForXml() const { return mProfileCreatedTimestamp.ToRoundTripString(); }

void PlayerProfile::SetProfileCreatedTimestampForXml(const std::string& iText) {
    mProfileCreatedTimestamp = ParsedOr(iText, DateTime::UtcNow());
}

}  // namespace grim
