// A character's starting upgrade levels and its one ability, carried by its data asset. A run has an
// ability when its character or its monster has it; the run's settings apply it.
#pragma once

#include "engine/core/FieldVisitor.h"

namespace grim {

class DefaultStats {
public:
    // The numbers are written out so that inserting a member cannot silently shift the others.
    // TypeCount is one past the last ability and not an ability itself; a new one goes before it
    // and also needs a case in AbilityName and an entry in the list in VisitFields.
    enum class Ability {
        None = 0,
        StartRunFrom500 = 1,
        StartRunFrom1500 = 2,
        StartRunFrom3000 = 3,
        DoubleEyeResource = 4,
        DoubleBrainResource = 5,
        DoubleVezoReward = 6,
        EasyMonsterTransform = 7,
        FirstResurrectionIsFree = 8,
        ProtectionFromTwoObstacles = 9,
        ProtectionFromThreeObstacles = 10,
        AutoTurn = 11,
        FloatsOverFallObstacles = 12,
        TypeCount = 13
    };

    // The member's name ("StartRunFrom500" ...); "" outside the enumeration.
    static const char* AbilityName(Ability iAbility) {
        // There is no default case, so a compiler that checks enum switches can point out a member
        // without a name.
        switch (iAbility) {
            case Ability::None: return "None";
            case Ability::StartRunFrom500: return "StartRunFrom500";
            case Ability::StartRunFrom1500: return "StartRunFrom1500";
            case Ability::StartRunFrom3000: return "StartRunFrom3000";
            case Ability::DoubleEyeResource: return "DoubleEyeResource";
            case Ability::DoubleBrainResource: return "DoubleBrainResource";
            case Ability::DoubleVezoReward: return "DoubleVezoReward";
            case Ability::EasyMonsterTransform: return "EasyMonsterTransform";
            case Ability::FirstResurrectionIsFree: return "FirstResurrectionIsFree";
            case Ability::ProtectionFromTwoObstacles: return "ProtectionFromTwoObstacles";
            case Ability::ProtectionFromThreeObstacles: return "ProtectionFromThreeObstacles";
            case Ability::AutoTurn: return "AutoTurn";
            case Ability::FloatsOverFallObstacles: return "FloatsOverFallObstacles";
            // Leaves the switch for the empty string below, the same result as a number outside
            // the enumeration.
            case Ability::TypeCount: break;
        }
        return "";
    }

    int magnet = 0;
    int shield = 0;
    int potionEnchanter = 0;
    int scoreBoost = 0;
    // Starts at 1 where the other levels start at 0, so a character whose data leaves it alone has
    // multiplier level 1.
    int scoreMultiplier = 1;
    // The monster lifetime level.
    int lifeTime = 0;
    Ability ability = Ability::None;

    // Passes each member by name to the visitor; the names are the link to the data asset, so
    // renaming one here means renaming it in the assets too.
    void VisitFields(FieldVisitor& ioVisitor) {
        ioVisitor.Field("magnet", magnet);
        ioVisitor.Field("shield", shield);
        ioVisitor.Field("potionEnchanter", potionEnchanter);
        ioVisitor.Field("scoreBoost", scoreBoost);
        ioVisitor.Field("scoreMultiplier", scoreMultiplier);
        ioVisitor.Field("lifeTime", lifeTime);
        // The enum goes with an explicit list of its members, None included and TypeCount left
        // out.
        ioVisitor.Field("ability", ability,
                        {Ability::None, Ability::StartRunFrom500, Ability::StartRunFrom1500, Ability::StartRunFrom3000,
                         Ability::DoubleEyeResource, Ability::DoubleBrainResource, Ability::DoubleVezoReward,
                         Ability::EasyMonsterTransform, Ability::FirstResurrectionIsFree, Ability::ProtectionFromTwoObstacles,
                         Ability::ProtectionFromThreeObstacles, Ability::AutoTurn, Ability::FloatsOverFallObstacles});
    }
};

}  // namespace grim
