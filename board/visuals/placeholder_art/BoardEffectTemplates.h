/*
 * Gives the board effects fixed template paths and declares the call that puts a template behind
 * each of them. Other code names an effect through these constants, as the booster views do with
 * BlowApart and Particles, and so shares one spelling with the registration.
 * RegisterBoardEffectTypes has the signature a registration table expects and leads to the same
 * work.
 */
#pragma once

#include "base/reflection/Forward.h"

namespace BoardEngine {

// The board effects' templates, built from generated placeholder art.
struct BoardEffectTemplates {
    static constexpr const char* Particles = "BoardEffects/Particles";
    static constexpr const char* ColorableParticles = "BoardEffects/ColorableParticles";
    static constexpr const char* ScaledParticles = "BoardEffects/ScaledParticles";
    static constexpr const char* BoxShapeParticles = "BoardEffects/BoxShapeParticles";
    static constexpr const char* NormalPieceCleared = "BoardEffects/NormalPieceCleared";
    static constexpr const char* PiecesMerged = "BoardEffects/PiecesMerged";
    static constexpr const char* BlowApart = "BoardEffects/BlowApart";
    static constexpr const char* Squash = "BoardEffects/Squash";
    // This path also serves as the mark that the set is registered: RegisterBoardEffectTemplates
    // looks it up and adds no templates when it is found.
    static constexpr const char* Shockwave = "BoardEffects/Shockwave";
    static constexpr const char* PieceGoalTrail = "BoardEffects/PieceGoalTrail";
    static constexpr const char* ColoredPieceGoalTrail = "BoardEffects/ColoredPieceGoalTrail";
    static constexpr const char* PieceGoalTrails = "BoardEffects/PieceGoalTrails";
    static constexpr const char* SeekerTrail = "BoardEffects/SeekerTrail";
    static constexpr const char* FlyingRocketHead = "BoardEffects/FlyingRocketHead";
    static constexpr const char* HealthParticles = "BoardEffects/HealthParticles";
    static constexpr const char* AnimationPop = "BoardEffects/AnimationPop";
    static constexpr const char* MagicRay = "BoardEffects/MagicRay";
};

// Registers the effect component types and one template per path above. Safe to call again.
void RegisterBoardEffectTemplates();
// The registration table's entry.
void RegisterBoardEffectTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
