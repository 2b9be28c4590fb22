#pragma once

#include "economy/items/reward_targets/RewardTarget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/player/Player.h"

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// A reward target that writes down what it is told, in order.
class RecordingTarget final : public KorvaneModules::Rewards::RewardTarget {
public:
    RecordingTarget() = default;
    RecordingTarget(const RecordingTarget&) = default;

    Engine::Transform* CollectPosition() const override { return transform(); }
    bool SupportsId(const std::string& itemId) const override { return itemId == item; }
    void BeginRewardAnimation(const KorvaneModules::Rewards::RewardAnimationData& animation) override {
        log.push_back("begin " + animation.Item.ItemName() + " " + std::to_string(animation.SignedAmount()));
    }
    void EndRewardAnimation() override { log.push_back("end"); }
    void StartCountingReward(float duration) override {
        log.push_back("count");
        countDurations.push_back(duration);
    }
    void PlayRewardImpact(float, float) override { log.push_back("impact"); }

    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& line : log)
            n += line == entry ? 1 : 0;
        return n;
    }

    std::string item = "Coin";
    std::vector<std::string> log;
    std::vector<float> countDurations;
};

// The game's built-in resources for the life of the scope.
class GameResources {
public:
    GameResources();
    ~GameResources();
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

private:
    std::filesystem::path previous_;
};

// A root canvas drawn at a sorting order, with a full-screen rectangle.
Engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// A target of `item` under `parent`, a rectangle of 100 by 100 at (x, y).
RecordingTarget* MakeTarget(Engine::GameObject* parent, const std::string& item, float x = 0, float y = 0);
// Steps whole frames of 1/60 s until the time has passed.
void StepSeconds(Engine::Player& player, double seconds);

} // namespace TestSupport
