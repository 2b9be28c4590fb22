#pragma once

#include "board/engine/pieces/IPiece.h"
#include "board/rules/retractable_blocker/RetractableBlocker.h"
#include "board/visuals/board/VisualComponent.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/ChainViewParts.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {

// The start point of a retractable chain drawn as one body per direction (the awning, the metal
// tube): it takes its direction's view when its piece is made, follows each retraction down to
// the shortest body it draws before the chain breaks, and moves its depth to the chain's far end
// once the body has folded in.
template <class DirectionView, class AnimationSettings, std::int32_t MaxLengthBeforeBreaking>
class RetractableChainStartView : public VisualComponent {
public:
    static constexpr std::int32_t MAX_LENGTH_BEFORE_BREAKING = MaxLengthBeforeBreaking;

    using DepthOffsetProvider = ChainViewParts::DepthOffsetProvider;

    Engine::Ref<Engine::GameObject> container;
    std::vector<Engine::Ref<DirectionView>> directions;
    AnimationSettings animationSettings;
    float foldDepthWaitTimeFraction = 0.5f;

    DirectionView* GetDirection(RetractableBlockerDirection direction) const {
        return ChainViewParts::FindDirection(directions, direction);
    }
    DirectionView* ActiveDirection() const { return activeDirection_; }
    const DepthOffsetProvider* DepthOffset() const { return depthOffsetProvider_.get(); }

protected:
    RetractableChainStartView() = default;
    RetractableChainStartView(const RetractableChainStartView& other)
        : VisualComponent(other), container(other.container), directions(other.directions),
          animationSettings(other.animationSettings),
          foldDepthWaitTimeFraction(other.foldDepthWaitTimeFraction) {}

    // The look's name in the log ("Awning", "Metal tube").
    virtual const char* LookName() const = 0;
    // How long one retraction folds the body in.
    virtual float RetractDuration() const = 0;
    virtual void PrepareDirection(DirectionView& view) { view.Hide(); }
    virtual void OnChainCleared() = 0;

    void ReportMissingDirection(RetractableBlockerDirection direction) const {
        ChainViewParts::LogError(std::string(LookName()) + " '" + gameObject()->name() +
                                 "' has no visual configured for " +
                                 ChainViewParts::DirectionName(direction) + ".");
    }

    void OnInitialized() override {
        for (const Engine::Ref<DirectionView>& view : directions)
            if (DirectionView* d = view.get()) PrepareDirection(*d);
        fiber_.Terminate();
        chainRetracted_.Reset();
        state_ = nullptr;
        activeDirection_ = nullptr;
        if (VisualPiece* view = GetVisualPiece())
            wasCreated_ = view->WasCreated.Subscribe([this] { OnVisualPieceWasCreated(); });
    }
    void Update() override {
        if (!fiber_.IsTerminated()) fiber_.Step();
    }
    void OnDisable() override { fiber_.Terminate(); }
    void OnDestroy() override {
        fiber_.Terminate();
        wasCreated_.Reset();
        chainRetracted_.Reset();
    }

    RetractableBlockerState* state_ = nullptr;
    DirectionView* activeDirection_ = nullptr;

private:
    void OnVisualPieceWasCreated() {
        wasCreated_.Reset();
        VisualPiece* view = GetVisualPiece();
        state_ = view != nullptr && view->Piece() != nullptr
                     ? view->Piece()->GetState<RetractableBlockerState>()
                     : nullptr;
        const bool start = state_ != nullptr && state_->IsStartPoint();
        if (Engine::GameObject* c = container.get()) c->SetActive(start);
        ChainViewParts::ReplaceDepthOffsetProvider(view, depthOffsetProvider_, start);
        if (!start) return;
        activeDirection_ = GetDirection(state_->Direction);
        if (activeDirection_ == nullptr) {
            // The template lacks this direction: the chain is left undrawn rather than drawn wrong.
            if (!reportedMissingDirection_) ReportMissingDirection(state_->Direction);
            reportedMissingDirection_ = true;
            return;
        }
        activeDirection_->Show(*state_);
        SetDepth();
        if (state_->GetLength() > MAX_LENGTH_BEFORE_BREAKING)
            chainRetracted_ = state_->ChainRetracted().Subscribe([this] { OnChainRetracted(); });
        Own(state_->ChainCleared().Subscribe([this] { OnChainCleared(); }));
    }
    void SetDepth() { ChainViewParts::UpdateDepth(*this, state_, depthOffsetProvider_.get()); }
    void OnChainRetracted() {
        if (state_ == nullptr || activeDirection_ == nullptr) return;
        // This retraction is still shown; the ones after it are not followed.
        if (state_->GetLength() == MAX_LENGTH_BEFORE_BREAKING) chainRetracted_.Reset();
        activeDirection_->AnimateTo(*state_, animationSettings);
        fiber_.Start(UpdateDepthAfter(RetractDuration() * foldDepthWaitTimeFraction));
    }
    Fibers::Routine UpdateDepthAfter(float seconds) {
        co_yield Fibers::FiberHelper::Wait(seconds);
        SetDepth();
    }

    std::unique_ptr<DepthOffsetProvider> depthOffsetProvider_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Manual};
    Engine::Subscription wasCreated_;
    Engine::Subscription chainRetracted_;
    bool reportedMissingDirection_ = false;
};

} // namespace BoardEngine
