/*
 * Builds a level-end composition that a test can start and then drive frame by frame. Start puts
 * the continue flow in a fiber, Frame steps the player that the fibers are attached to, and Shown
 * gives the view on top for the test to act on. The fakes are shared between LevelEndWorld and the
 * composer, so coins, answer, frames or relevant set on them in mid-test are what the fakes answer
 * with from then on. What the flow asked for is read back from the lists they keep, such as the
 * shop's asked ids and the purchases' calls.
 */
#pragma once

// A level-end composition over the real services, with fakes only where the game has no service
// of its own yet (purchase runners) and for the player's coins.

#include "BuildPaths.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "economy/purchasing/IShop.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/ui/support/FixedTranslations.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LevelEndFlowTestSupport {

using namespace KorvaneModules;
using namespace Client::LevelEndFlow;

inline std::filesystem::path ShippedBundles() {
    return std::filesystem::path(BRISEVALE_RESOURCE_ROOT) / "Bundles";
}

// Give and Spend answer with a default result and leave coins alone, so the balance changes only
// when a test sets it.
class FakeShop final : public Purchasing::IShop {
public:
    Purchasing::TransactionResult Give(const std::vector<GameItems::GameItemAmount>&,
                                       const Purchasing::Context&) override {
        return {};
    }
    Purchasing::TransactionResult Spend(const GameItems::GameItemAmount&,
                                        const Purchasing::Context&) override {
        return {};
    }
    // The same balance answers for every id; the id is noted first, so a test can check which item
    // the flow looked up.
    std::int32_t GetAmount(const GameItems::GameItemId& id) override {
        asked.push_back(id.ToString());
        return coins;
    }
    Fibers::Routine
    Purchase(std::shared_ptr<const Purchasing::Purchase>, Purchasing::Context,
             std::shared_ptr<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>) override {
        // Ends at its first step and leaves the result holder as the caller made it.
        co_return;
    }
    std::int32_t coins = 4000;
    std::vector<std::string> asked;
};

// Records each purchase; each runs `frames` frames and ends with `answer`.
class ScriptedPurchaseRunner final : public Purchasing::IPurchaseRunnerFactory {
public:
    struct Call {
        std::int32_t price;
        Purchasing::Context context;
        bool hadAnimatorSource;
    };
    class Runner final : public Purchasing::IPurchaseRunner {
    public:
        // Holds a reference to the factory, which must therefore outlive its runners. frames and
        // answer are read during the run, so a test may still change them after Create.
        explicit Runner(ScriptedPurchaseRunner& owner) : owner_(owner) {}
        Fibers::Routine
        Run(std::shared_ptr<Fibers::EnumeratorResult<Purchasing::PurchaseRunnerResult>> result) override {
            // With frames at 2 the routine yields twice and writes the answer on its third step;
            // with 0 it writes the answer on the first step without waiting.
            for (int i = 0; i < owner_.frames; ++i)
                co_yield nullptr;
            result->value = owner_.answer;
        }

    private:
        ScriptedPurchaseRunner& owner_;
    };
    std::shared_ptr<Purchasing::IPurchaseRunner> Create(Purchasing::PurchaseRunnerData data) override {
        // The cast gives null for a purchase of another type and for a missing one, and both are
        // recorded with a price of -1.
        const auto* coins = dynamic_cast<const Client::ShopClient::CoinPurchase*>(data.Purchase.get());
        calls.push_back(
            {coins != nullptr ? coins->CoinPrice : -1, data.SpendContext, data.AnimatorSource != nullptr});
        return std::make_shared<Runner>(*this);
    }
    Purchasing::PurchaseRunnerResult answer = Purchasing::PurchaseRunnerResult::Purchased;
    int frames = 0;
    std::vector<Call> calls;
};

// A consequence with the shipped losing-life widget.
class FakeConsequence final : public Consequences::IConsequence {
public:
    FakeConsequence(std::string id, std::shared_ptr<Client::Consequences::IConsequencesAssets> assets)
        : id_(std::move(id)), assets_(std::move(assets)) {}
    std::string Identifier() const override { return id_; }
    bool IsRelevant() override { return relevant; }
    Engine::GameObject* GetConsequenceWidget() override { return assets_->CreateLosingLifeWidget(); }
    // Public, so that a test can change the answer after the consequence has been registered.
    bool relevant = true;

private:
    std::string id_;
    std::shared_ptr<Client::Consequences::IConsequencesAssets> assets_;
};

// Makes one cost tier per price, in the order given, and a single reward that goes with them all.
// Config({900, 1900, 2900}) gives three tiers and 5 moves; an empty list still gives a cost entry,
// with no tiers in it.
inline std::shared_ptr<ContinueConfig> Config(std::vector<std::int32_t> prices, std::int32_t moves = 5) {
    auto config = std::make_shared<ContinueConfig>();
    auto cost = std::make_shared<TieredOutOfMovesContinueCostData>();
    for (std::int32_t price : prices)
        cost->CostTiers.push_back({price});
    auto reward = std::make_shared<DefaultOutOfMovesContinueRewardData>();
    reward->MovesToAdd = moves;
    config->ContinueCost.push_back(cost);
    config->ContinueReward.push_back(reward);
    return config;
}

inline std::shared_ptr<Consequences::ConsequencesConfig> ShowConsequences(std::int32_t maxDisplay) {
    auto config = std::make_shared<Consequences::ConsequencesConfig>();
    config->MaxDisplay = maxDisplay;
    // Both ids are listed whatever maxDisplay is, Lives before WinStreak.
    config->Priorities = std::vector<Consequences::ConsequenceId>{{"Lives"}, {"WinStreak"}};
    return config;
}

// The order of the members matters: consequences is built from configuration, and consequencesView
// from consequences. Destruction runs the other way, so the player, declared first, goes last.
class LevelEndWorld {
public:
    LevelEndWorld() {
        Fibers::FiberCtrl::AttachTo(player);
        L::SetRuntime(translations);
        configuration->Set(Config({900, 1900, 2900}));
        configuration->Set(ShowConsequences(0));
        consequenceAssets = std::make_shared<Client::Consequences::ConsequencesAssets>(
            std::make_shared<Client::Consequences::ShippedConsequencesFeatureAssets>(
                ShippedBundles(), AssetDelivery::AssetIdentifier("ConsequencesDefault")));
        // Built after consequenceAssets, which stays null until the statement above has set it.
        composer = std::make_unique<LevelEndFlowSystemComposer>(
            ui.viewPresenter, consequenceAssets, consequencesView.consequenceState,
            consequences.consequenceRegistry, consequences.consequencesConfigGetter, purchases, configuration,
            nullptr, nullptr, sessionEvents, shop, analytics);
    }
    ~LevelEndWorld() {
        // The running routine came from the composer's runner, so it is stopped while the composer
        // still exists. Detach comes last, undoing the constructor's AttachTo once nothing is left
        // to run.
        fiber.Terminate();
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }

    void Frame() { player.Step(1.0 / 60); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Null when no view is up or the top one is not a T, so a test can also use it to check that a
    // view has gone.
    template <class T> std::shared_ptr<T> Shown() {
        return std::dynamic_pointer_cast<T>(ui.topViewGetter->Get());
    }
    // Only starts the run; the test moves it on with Frame. The data given to the run is returned
    // for later checks.
    ContinueFlowData Start(std::string reason = AskForContinueReasonsConstants::DEFAULT) {
        ContinueFlowData data;
        data.AskForContinueReason = std::move(reason);
        fiber.Start(composer->continueFlowRunner->Run(data));
        return data;
    }
    // Optional for a test: until it is called, lives is null and the registry holds no consequence
    // from this class. The pointer is kept so that relevant can be changed later.
    void RegisterLives() {
        lives = std::make_shared<FakeConsequence>("Lives", consequenceAssets);
        consequences.consequenceRegistry->Register(lives);
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<UiWidgetTests::FixedTranslations> translations =
        std::make_shared<UiWidgetTests::FixedTranslations>();
    std::shared_ptr<TestSupport::FakeConfiguration> configuration =
        std::make_shared<TestSupport::FakeConfiguration>();
    Consequences::ConsequencesSystemComposer consequences{configuration};
    Consequences::ConsequencesViewSystemComposer consequencesView{consequences.consequencesConfigGetter,
                                                                  consequences.consequenceRegistry};
    std::shared_ptr<Client::Consequences::IConsequencesAssets> consequenceAssets;
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessionEvents =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<ScriptedPurchaseRunner> purchases = std::make_shared<ScriptedPurchaseRunner>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<FakeConsequence> lives;
    std::unique_ptr<LevelEndFlowSystemComposer> composer;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

} // namespace LevelEndFlowTestSupport
