#pragma once

#include "board/engine/level_data/LevelIntro.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace Client::Story {

// Until the board tutorials' intros exist, a level starts without an introduction and no
// intro fires during the attempt.
class NoLevelIntroFlow final : public BoardEngine::ILevelIntroFlow {
public:
    Fibers::Routine Run(std::shared_ptr<const BoardEngine::LevelIntroContent> /*levelContent*/) override {
        co_return;
    }
    void StartDynamicIntros(std::shared_ptr<const BoardEngine::LevelIntroContent> /*levelContent*/,
                            std::shared_ptr<BoardEngine::ILevelIntroTriggers> /*triggers*/) override {}
    void StopDynamicIntros() override {}
};

class LevelIntroFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    LevelIntroFlowSystemComposer() : levelIntroFlow(std::make_shared<NoLevelIntroFlow>()) {}

    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow;
};

void RegisterLevelIntroFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Story
