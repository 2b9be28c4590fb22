#pragma once

#include "base/random/IRandom.h"
#include "board/rules/boosters/BoosterLightning.h"
#include "board/visuals/boosters/VisualBoosters.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
}

namespace BoardEngine {

namespace AudioCore {
class SoundEffectAsset;
}

// The lightning booster's view: clouds drift in above the board, each strike falls from one of
// them as a bolt, hit effects burst on the struck cells as the logic hits them, and the clouds
// drift out again. The view paces the storm: a strike lands when its bolt does, and the next one is
// asked for only once this one has been shown.
class VisualBoosterLightning final : public VisualBooster<BoosterLightning> {
public:
    struct CloudSlot {
        Engine::Ref<Engine::GameObject> cloud;
        bool entersFromRight = false;
        float animationOffset = 0.0f;

        Engine::GameObject* Cloud() const { return cloud.get(); }
        bool EntersFromRight() const { return entersFromRight; }
        float AnimationOffset() const { return animationOffset < 0.0f ? 0.0f : animationOffset; }
    };

    struct StrikeBeat {
        float delayBeforeStrike = 0.0f;
        float impactTime = 0.0f;

        float DelayBeforeStrike() const { return delayBeforeStrike < 0.0f ? 0.0f : delayBeforeStrike; }
        float ImpactTime() const { return impactTime < 0.0f ? 0.0f : impactTime; }
    };

    // Control points as (share of the way from start to end, offset along the left-hand normal).
    struct CloudBezierPath {
        Engine::Vector2 controlPoint1;
        Engine::Vector2 controlPoint2;

        Engine::Vector3 Evaluate(Engine::Vector3 from, Engine::Vector3 to, float progress) const;
    };

    VisualBoosterLightning() = default;
    VisualBoosterLightning(const VisualBoosterLightning& other);

    std::vector<CloudSlot> cloudSlots;
    Engine::Vector2 cloudStartAreaSize{2.0f, 0.5f};
    std::string introAnimationStateName = "Base Layer.Intro";
    std::string preStrikeAnimationStateName = "Base Layer.PreStrike";
    std::string strikeAnimationStateName = "Base Layer.Strike";
    std::string outroAnimationStateName = "Base Layer.Outro";
    float cloudOffscreenPadding = 2.0f;
    float cloudAdaptiveVerticalPlacement = 0.5f;
    CloudBezierPath cloudEntrancePath;
    CloudBezierPath cloudExitPath;
    std::vector<StrikeBeat> strikeBeats;
    float finalRecoveryDelay = 0.5f;
    const Engine::GameObject* boltTemplate = nullptr;
    float boltDepthOffset = -25.0f;
    const Engine::GameObject* hitEffect = nullptr;
    float hitEffectDepthOffset = -25.0f;
    std::shared_ptr<const AudioCore::SoundEffectAsset> cloudsAppearAudio;
    std::shared_ptr<const AudioCore::SoundEffectAsset> strikeAudio;
    HapticSequence strikeHapticFeedback;

    // In the middle column, on the row just above the board.
    Coord GetEffectSpawnPos(Coord target, VisualBoard& visualBoard) override;
    void SetupBoosterPlacement(VisualBoard&) override {}

    // The beat of a strike; strikes beyond the table use its last beat.
    StrikeBeat GetStrikeBeat(int strikeIndex) const;
    // How long the logic takes to reach the strike's farthest cell.
    static float GetHitDuration(const Lightning::LightningStrikeInfo& info);
    // The pacing this view's storm takes, for a board that plays the storm without it: the clouds'
    // entrance, the beats, the strike animation and the final pause, read as the view reads them.
    Lightning::LightningStormTimings StormTimings() const;
    // Each cloud strikes once per cycle, in a new random order every cycle; -1 without clouds.
    int GetNextStrikeCloudIndex(KorvaneModules::Random::IRandom& random);

    float SequenceTime() const { return sequenceTime_; }
    const std::vector<Engine::Vector3>& CloudCenterPositions() const { return cloudCenterPositions_; }
    const std::vector<Engine::Vector3>& CloudEntrancePositions() const { return cloudEntrancePositions_; }

protected:
    Fibers::Routine AnimationLogic(BoosterLightning& definition, VisualBoard& visualBoard,
                                   std::shared_ptr<void> stateData) override;
    using VisualBooster<BoosterLightning>::AnimationLogic;

private:
    using StrikeRequest = BoosterLightning::StrikeRequest;

    void PrepareCloud(VisualBoard& visualBoard);
    Fibers::Routine PlayCloudIntroduction(VisualBoard& visualBoard);
    Fibers::Routine PlayStrike(VisualBoard& visualBoard, StrikeRequest request);
    Fibers::Routine WaitOnSequenceClock(float duration);
    Fibers::Routine MoveCloudsOut();
    static float PlayAnimation(Engine::Animator* animator, const std::string& stateName,
                               float normalizedTime);
    void ResumePreStrike(int cloudIndex);
    void SpawnBolt(KorvaneModules::Random::IRandom& random, const Lightning::LightningStrikeInfo& info,
                   float holdDuration, int cloudIndex);
    void SpawnHitEffect(VisualBoard& visualBoard, Coord coord);
    Engine::Vector3 GetCloudLocalCenter(int cloudIndex) const;
    Engine::Vector3 ToEffectLocal(Coord coord, float depth) const;
    Engine::GameObject* SpawnLocalChild(const Engine::GameObject& objectTemplate,
                                        Engine::Vector3 localPosition);
    Engine::Animator* AnimatorOf(int cloudIndex) const;
    void PlayFeedback(VisualBoard& visualBoard,
                      const std::shared_ptr<const AudioCore::SoundEffectAsset>& sound);

    std::vector<Engine::Ref<Engine::Animator>> cloudAnimationControllers_;
    std::vector<Engine::Vector3> cloudTemplatePositions_;
    std::vector<Engine::Vector3> cloudEntrancePositions_;
    std::vector<Engine::Vector3> cloudCenterPositions_;
    std::vector<Engine::Vector3> cloudExitPositions_;
    std::vector<float> cloudIntroDurations_;
    std::vector<float> cloudPreStrikeDurations_;
    std::vector<int> availableStrikeClouds_;
    float sequenceTime_ = 0.0f;
};

} // namespace BoardEngine
