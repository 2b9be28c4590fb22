#include "board/visuals/dynamic_tutorial/VisualDynamicTutorialSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/tutorials/DynamicTutorial.h"
#include "board/visuals/dynamic_tutorial/LogCategory.h"
#include "platform/engine/loop/Input.h"

namespace BoardEngine {

namespace {

// The primary pointer went down this frame: mouse button 0 or the first touch.
bool PrimaryPressedThisFrame() {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    return Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began;
}

} // namespace

void VisualDynamicTutorialSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    if (auto* system = gameBoard.GetSystem<SolleryDynamicTutorialSystem>()) {
        // The engine owns the component; the board's pointer only shares its lifetime.
        system->RegisterDynamicTutorialHandler(std::shared_ptr<IDynamicTutorialHandler>(
            shared_from_this(), static_cast<IDynamicTutorialHandler*>(this)));
        registeredWith_ = system;
    }
}

void VisualDynamicTutorialSystem::CleanUp() {
    visualsHideFiber_.Terminate();
    if (registeredWith_ != nullptr) registeredWith_->RegisterDynamicTutorialHandler(nullptr);
    registeredWith_ = nullptr;
}

Fibers::Routine VisualDynamicTutorialSystem::Handle(const DynamicTutorialData& dynamicTutorialData) {
    return HandleRoutine(dynamicTutorialData);
}

Fibers::Routine VisualDynamicTutorialSystem::HandleRoutine(DynamicTutorialData data) {
    if (visuals_ == nullptr || visualBoard_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(DynamicTutorialViews::LogCategory::Instance(), [&data] {
            const std::string id = data.Tutorial() ? data.Tutorial()->TutorialId() : "";
            return "Could not show dynamic tutorial '" + id + "' because of missing visuals";
        });
        co_return;
    }
    // A hint still fading out stops where it is.
    visualsHideFiber_.Terminate();
    co_yield visuals_->Show(data, *visualBoard_);
    // Only a press after the hint is up dismisses it.
    while (!PrimaryPressedThisFrame())
        co_yield nullptr;
    visualsHideFiber_.Start(visuals_->Hide());
}

} // namespace BoardEngine
