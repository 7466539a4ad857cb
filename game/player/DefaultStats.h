// A character's starting upgrade levels and its one ability, carried by its data asset. A run has an
// ability when its character or its monster has it; the run's settings apply it.
#pragma once

#include "engine/core/FieldVisitor.h"

namespace grim {

class DefaultStats {
public:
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

    int magnet = 0;
    int shield = 0;
    int potionEnchanter = 0;
    int scoreBoost = 0;
    int scoreMultiplier = 1;
    // The monster lifetime level.
    int lifeTime = 0;
    Ability ability = Ability::None;

    void VisitFields(FieldVisitor& ioVisitor) {
        ioVisitor.Field("magnet", magnet);
        ioVisitor.Field("shield", shield);
        ioVisitor.Field("potionEnchanter", potionEnchanter);
        ioVisitor.Field("scoreBoost", scoreBoost);
        ioVisitor.Field("scoreMultiplier", scoreMultiplier);
        ioVisitor.Field("lifeTime", lifeTime);
        ioVisitor.Field("ability", ability,
                        {Ability::None, Ability::StartRunFrom500, Ability::StartRunFrom1500, Ability::StartRunFrom3000,
                         Ability::DoubleEyeResource, Ability::DoubleBrainResource, Ability::DoubleVezoReward,
                         Ability::EasyMonsterTransform, Ability::FirstResurrectionIsFree, Ability::ProtectionFromTwoObstacles,
                         Ability::ProtectionFromThreeObstacles, Ability::AutoTurn, Ability::FloatsOverFallObstacles});
    }
};

}  // namespace grim
