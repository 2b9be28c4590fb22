/*
 * Gives the tests control over the feature's surroundings: assets that can be switched off, reward
 * flows that can be stretched over frames, level sessions with a chosen result, and recorders for
 * refreshes and animators. Tests set public members before acting and read the recorded ones
 * afterwards. Routines advance when Frames is called, so a check made right after a click may come
 * too early.
 */
#pragma once

// The template features' client side over the real feature manager: templates built from the
// app's template table, a presenter that shows at once, a recording reward giver and a level
// session record of the tests' own.

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TemplateFeatureTesting {

// A model base over templates named by asset file: what a shipped bundle would hand out.
template <class TBase> class TemplateTableModel final : public TBase {
public:
    // Maps an asset's file name to the path of the template that replaces it.
    explicit TemplateTableModel(std::map<std::string, std::string> paths) : paths_(std::move(paths)) {}

protected:
    // The name has to match exactly, extension included. A name outside the table gives null, as
    // for an asset that is not in the bundle.
    Engine::GameObject* GetAsset(const std::string& subPathWithExtension) override {
        const auto it = paths_.find(subPathWithExtension);
        return it == paths_.end() ? nullptr : Engine::ObjectTemplates::Load(it->second);
    }

private:
    std::map<std::string, std::string> paths_;
};

// Both questions are answered from the same flag, so a caller never hears that assets are
// available and then gets no model because of the switch. The model is kept while switched off and
// is the same one when switched on again.
template <class TModel>
class SwitchableAssets final : public KorvaneModules::ViewAssetBundles::IFeatureAssets<TModel> {
public:
    explicit SwitchableAssets(std::shared_ptr<TModel> model) : model_(std::move(model)) {}
    bool AreAssetsAvailable() override { return available; }
    std::shared_ptr<TModel> GetAssetModel() override { return available ? model_ : nullptr; }
    bool available = true;

private:
    std::shared_ptr<TModel> model_;
};

class RecordingRewardGiver final : public KorvaneModules::RewardGiver::IRewardGiver {
public:
    // The parameters are taken by value, so they stay valid while the routine is suspended between
    // frames.
    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext context) override {
        // Recorded before the first yield, so a flow that is cut off midway is still listed.
        // `finished` goes up only for a flow that ran to its end.
        flows.push_back(data);
        contexts.push_back(context);
        // With 0 frames the flow ends without waiting. A large number keeps it suspended so that a
        // test can terminate it.
        for (int i = 0; i < framesPerFlow; ++i)
            co_yield nullptr;
        ++finished;
    }
    // Ends at once and records nothing, so these calls do not show in `flows`.
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
    std::vector<std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData>> flows;
    std::vector<KorvaneModules::Items::ItemContext> contexts;
    int framesPerFlow = 0;
    int finished = 0;
};

// A level session where only the result varies. It has no custom data, whatever type is asked for.
class Session final : public KorvaneModules::LevelAbstractions::ILevelSessionData {
public:
    explicit Session(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const override {
        return context_;
    }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "session";
    KorvaneModules::LevelAbstractions::LevelPlayingContext context_{"main", "main", "normal"};
};

class RecordingRefresher final : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher {
public:
    void RefreshActiveContainers() override { ++refreshes; }
    int refreshes = 0;
};

class RecordingAnimators final
    : public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry {
public:
    using Animator = KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator;
    void Register(std::shared_ptr<Animator> animator) override { animators.push_back(animator); }
    // Compares pointers and removes the matching entry; an animator that is not in the list
    // changes nothing.
    void Unregister(const std::shared_ptr<Animator>& animator) override { std::erase(animators, animator); }
    std::vector<std::shared_ptr<Animator>> animators;
};

// Steps the Update fibers a frame at a time.
inline void Frames(int count = 5) {
    // Five steps are enough for the short chains of nested routines in these tests. An animation
    // needs more, as with the 60 frames given to the button's bounce.
    for (int i = 0; i < count; ++i)
        Fibers::FiberCtrl::ForceUpdate();
}

} // namespace TemplateFeatureTesting
