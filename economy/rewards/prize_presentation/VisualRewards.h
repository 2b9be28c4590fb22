/*
 * Declares a small value type for a reward on display, plus two pure interfaces: one turns game
 * item amounts into such values and creates runners, the other splits a showing into phases. The
 * phases and the single-reward showing return fiber routines, so a caller has to drive them.
 * Engine::Transform and GameItemAmount are only forward declared here, so an implementation must
 * include their headers itself.
 */
#pragma once

#include "core/fibers/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace KorvaneModules::GameItems {
class GameItemAmount;
}

namespace KorvaneModules::VisualRewards {

// A reward as it is shown: its id, amount and a multiplier the showing may change.
class VisualReward {
public:
    // Stores amount and multiplier as given, with no range check, so zero and negative values pass
    // through unchanged.
    VisualReward(std::string id, std::int32_t amount, std::int32_t multiplier)
        : id_(std::move(id)), amount_(amount), multiplier_(multiplier) {}

    const std::string& Id() const { return id_; }
    std::int32_t Amount() const { return amount_; }
    std::int32_t Multiplier() const { return multiplier_; }
    // The multiplier alone has a setter; id and amount stay as constructed unless the whole object
    // is assigned over.
    void SetMultiplier(std::int32_t multiplier) { multiplier_ = multiplier; }

private:
    std::string id_;
    std::int32_t amount_;
    std::int32_t multiplier_;
};

class IVisualizeRewardsInViewRunner {
public:
    virtual ~IVisualizeRewardsInViewRunner() = default;
    virtual Fibers::Routine Present() = 0;
    virtual Fibers::Routine WaitForInput() = 0;
    virtual Fibers::Routine Give(bool animateInViewBelow) = 0;
    virtual Fibers::Routine RunAll(bool animateInViewBelow) = 0;
};

// Nothing in the game implements or calls these yet.
class IVisualRewardsFacade {
public:
    virtual ~IVisualRewardsFacade() = default;
    virtual bool IsAnyRewardsVisualizing() = 0;
    virtual Fibers::Routine VisualizeSingleRewardFromPivot(VisualReward reward, Engine::Transform* pivot,
                                                           float sizeMultiplier) = 0;
    virtual std::shared_ptr<IVisualizeRewardsInViewRunner>
    CreateRewardsInViewRunner(std::vector<VisualReward> rewards, std::string visualPackageId,
                              std::string context) = 0;
    virtual std::vector<VisualReward>
    ConvertToVisualRewards(const std::vector<GameItems::GameItemAmount>& rewards) = 0;
};

} // namespace KorvaneModules::VisualRewards
