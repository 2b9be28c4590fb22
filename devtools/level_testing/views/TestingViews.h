#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "board/visuals/goals/GoalPanel.h"
#include "boot/camera_stacking/ICameraLayer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "devtools/level_testing/RaviZezu.h"
#include "economy/booster_services/BoosterServices.h"
#include "economy/boosters/BoosterModel.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine
namespace BoardEngine {
class IBoosterUtility;
class IGoalData;
class ResourceQuad;
class VisualGoalPiece;
} // namespace BoardEngine
namespace BrisevaleGameboardGameCore {
class IGameboardHud;
}
namespace KorvaneModules::Boosters::GameCore {
class BoostersContainerWidget;
}

namespace BoardEngineLevelTesting {

class BoardEngineLevelTestingIMGUIBoosters;
class BoardEngineLevelTestingIMGUITutorialVisuals;
class BoardEngineLevelTestingGoalSlot;

// Hosts the board of the level under test: the session's visuals fitted into the board area, the
// game's own HUD over it (or the moves and a goal row of its own), every in-level booster for free
// in the game's booster row, and the immediate-mode boosters bar and tutorial visuals on the same
// object.
class BoardEngineLevelTestingGameView final : public Engine::ScriptBehaviour,
                                              public BoardEngine::ICollectGoalPanel,
                                              public ITestingGameView {
public:
    static constexpr const char* BoostersDatabasePath =
        "BrisevaleGameboardGameCore/Boosters/BoostersDatabase";
    static constexpr const char* FlowContext = "BrisevaleGameboard";

    // A booster of the database as the tester offers it: unlocked, free and always one in stock.
    class TestingBooster final : public KorvaneModules::Boosters::IBooster {
    public:
        explicit TestingBooster(std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData> metaData)
            : metaData_(std::move(metaData)) {}
        std::string Id() const override { return metaData_->Id(); }
        std::string DisplayName() const override { return metaData_->DisplayName(); }
        std::string Description() const override { return metaData_->Description(); }
        KorvaneModules::Boosters::SpritePtr Icon() const override { return metaData_->Icon(); }
        KorvaneModules::Boosters::SpritePtr LockedIcon() const override { return metaData_->LockedIcon(); }
        std::int32_t GetCoinPrice() const override { return 0; }
        std::int32_t GetGrantAmountOnPurchase() const override { return 0; }
        bool GetIsUnlocked() const override { return true; }
        std::int32_t GetUnlockLevel() const override { return 0; }
        KorvaneModules::Boosters::BoosterActivationMode ActivationMode() const override {
            return metaData_->ActivationMode();
        }
        std::int32_t GetAmount() const override { return 1; }
        std::int32_t GetFreeAmount() const override { return 1; }
        bool HasUnlimited() const override { return false; }
        float GetUnlimitedTimeRemainingSeconds() const override { return 0.0f; }

    private:
        std::shared_ptr<KorvaneModules::Boosters::IBoosterMetaData> metaData_;
    };

    class FixedLevelPlayingContextGetter final
        : public Client::LevelPlayingContext::ICurrentLevelPlayingContextGetter {
    public:
        explicit FixedLevelPlayingContextGetter(
            KorvaneModules::LevelAbstractions::LevelPlayingContext context)
            : context_(std::move(context)) {}
        KorvaneModules::LevelAbstractions::LevelPlayingContext Get() const override { return context_; }

    private:
        KorvaneModules::LevelAbstractions::LevelPlayingContext context_;
    };

    BoardEngineLevelTestingGameView();
    ~BoardEngineLevelTestingGameView() override;

    // Template fields.
    Engine::Ref<Engine::UI::Text> movesLabel;
    Engine::Ref<Engine::Transform> boardArea;
    Engine::Ref<Engine::Transform> goalPanel;
    // Used only when it is a game HUD.
    Engine::Ref<Engine::Component> gameHud;
    // When unset, the first row among the children, inactive ones included.
    Engine::Ref<KorvaneModules::Boosters::GameCore::BoostersContainerWidget> boostersContainer;
    Engine::Ref<BoardEngineLevelTestingIMGUITutorialVisuals> tutorialVisuals;
    Engine::Ref<BoardEngine::ResourceQuad> background;
    // The template path of the fallback goal row's slots.
    std::string goalSlotTemplate;
    // The moves label and the goal row of a view without a HUD; hidden when the HUD is used.
    Engine::Ref<Engine::GameObject> fallbackHud;

    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void Init(std::shared_ptr<BoardEngine::IGameboardSession> session,
              std::shared_ptr<BoardEngine::LevelAsset> levelAsset) override;
    void DestroyView() override;
    void MovesAmountChanged(std::int32_t movesLeft);
    void OnBoosterButtonClicked(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster);

    void TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                         BoardEngine::IGoalData& goalData) override;
    Engine::Vector3 GetFinalPosition(BoardEngine::IGoalData& goalData) const override;
    Engine::Vector3 GetGoalIconSize(BoardEngine::IGoalData& goalData) const override;
    void UpdateGoalNumber(BoardEngine::IGoalData& goalData, std::int32_t amountCollected) override;

    // A slot of the fallback goal row for `goal`, from the slot template, placed after the others.
    BoardEngineLevelTestingGoalSlot* AddGoalSlot(BoardEngine::IGoalData& goal,
                                                 BoardEngine::VisualGoalPiece* visualGoalPiece);
    // Sets up the booster row (when there is one) over `utility`; again, it leaves one row.
    void SetUpTestingBoosters(BoardEngine::IBoosterUtility* utility);
    void RefreshLevelPlayingContextVisuals(BoardEngine::LevelDifficulty difficulty);

    BoardEngine::ICollectGoalPanel* CollectGoalPanelInUse() const { return collectGoalPanel_; }
    BrisevaleGameboardGameCore::IGameboardHud* ProductionHud() const { return productionHud_; }
    const std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector>& TestingBoosterSelector() const {
        return testingBoosterSelector_;
    }
    const std::shared_ptr<KorvaneModules::Boosters::BoosterEvents>& TestingBoosterEvents() const {
        return testingBoosterEvents_;
    }
    bool IsBoosterRunning() const { return !boosterFiber_.IsTerminated(); }

    // The world size the board is fitted into: what the camera sees between the HUD and the rows
    // of boosters.
    static Engine::Vector2 BoardAreaSize(const Engine::Camera& camera);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine RunBooster(std::shared_ptr<KorvaneModules::Boosters::IBooster> booster);
    void CreateFallbackGoalSlots(BoardEngine::IGameboardSession& session);
    BoardEngineLevelTestingGoalSlot* SlotOf(const BoardEngine::IGoalData& goal) const;
    void TearDownBoosterRow();

    std::shared_ptr<BoardEngine::IGameboardSession> session_;
    std::vector<std::pair<const BoardEngine::IGoalData*, Engine::Ref<BoardEngineLevelTestingGoalSlot>>>
        goalSlots_;
    BoardEngine::ICollectGoalPanel* collectGoalPanel_ = this;
    BrisevaleGameboardGameCore::IGameboardHud* productionHud_ = nullptr;
    Fibers::Fiber boosterFiber_{Fibers::FiberBucket::Manual};
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> testingBoosterSelector_;
    std::shared_ptr<KorvaneModules::Boosters::BoosterEvents> testingBoosterEvents_;
    BoardEngine::IBoosterUtility* boosterUtility_ = nullptr;
    std::shared_ptr<KorvaneModules::Boosters::IBooster> pendingBooster_;
    std::shared_ptr<KorvaneModules::Boosters::IBooster> runningBooster_;
    // The immediate-mode bar is held off while a booster of the row runs.
    bool barHeld_ = false;
    Engine::Subscription boosterClicks_;
    // The fallback counter's, without a production HUD.
    Engine::Subscription movesChanged_;
    // The input event system this view made, when the scene had none.
    Engine::Ref<Engine::GameObject> testingEventSystem_;
};

// Counts a goal down on the fallback goal row, never below nothing.
class BoardEngineLevelTestingGoalSlot final : public Engine::ScriptBehaviour {
public:
    std::int32_t amount = 0;
    Engine::Ref<Engine::UI::Text> amountLabel;
    // Where the goal's picture goes.
    Engine::Ref<Engine::Transform> iconPivot;

    BoardEngine::VisualGoalPiece* VisualGoalPiece() const { return visualGoalPiece_.get(); }
    void Initialize(BoardEngine::IGoalData& goal, BoardEngine::VisualGoalPiece* visualGoalPiece);
    void DecreaseAmount(std::int32_t amountCollected);

private:
    Engine::Ref<BoardEngine::VisualGoalPiece> visualGoalPiece_;
};

// Shows a texture of the built-in resources on its quad, sized to a rectangle of the scene.
class LevelTestingLoadSprite final : public Engine::ScriptBehaviour {
public:
    Engine::Ref<BoardEngine::ResourceQuad> spriteRenderer;
    std::string resourcesPath;
    Engine::Ref<Engine::UI::RectTransform> scaler;

protected:
    void Start() override;
};

// The tester's world camera as the bottom layer of the camera stack.
class WorldCameraLayer final : public KorvaneModules::CameraStacking::ICameraLayer {
public:
    explicit WorldCameraLayer(Engine::Camera* camera);
    void Cameras(std::vector<Engine::Camera*>& cameras) const override;
    int SortOrder() const override { return std::numeric_limits<std::int32_t>::min(); }
    void SetCameraEnabled(bool enabled) override;

private:
    Engine::Ref<Engine::Camera> camera_;
};

// The attempt's result, with a way on: dismiss, or continue with more moves.
class BoardEngineLevelTestingMessageView final : public Engine::ScriptBehaviour, public ITestingMessageView {
public:
    // The moves the continue button asks for.
    static constexpr std::int32_t ContinueMoves = 5;

    // Template fields.
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::GameObject> wonPivot;
    Engine::Ref<Engine::GameObject> lostPivot;

    std::int32_t AddMovesToAttemptResult() const override { return addMovesToAttemptResult_; }
    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void DestroyView() override;
    Fibers::Routine ShowMessage(std::string message, bool wonLevel) override;
    void ContinueAttempt(std::int32_t moves) override;
    void Dismissed() { dismissed_ = true; }
    bool IsDismissed() const { return dismissed_; }

private:
    bool dismissed_ = false;
    std::int32_t addMovesToAttemptResult_ = 0;
};

inline constexpr const char* GoalSlotPath = "LevelTesting/GoalSlot";

// The two views' templates, "LevelTesting/GameView_Testing" (with the game's HUD) and
// "LevelTesting/MessageView", and the goal slot's; a path registered already is left as it is.
void RegisterLevelTestingViewTemplates();
// The game view on `root`; without the game's HUD it shows the moves and goals itself.
void BuildTestingGameView(Engine::GameObject& root, bool withGameHud);

} // namespace BoardEngineLevelTesting
