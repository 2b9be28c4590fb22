#include "game/smoke_test/SmokeTest.h"

namespace KorvaneModules::SmokeTest {

SmokeTest::SmokeTest(std::shared_ptr<CanvasViewPresentation::ITopViewGetter> topViewGetter,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
                     std::shared_ptr<ISmokeTestConfiguration> configuration)
    : topViewGetter_(std::move(topViewGetter)), viewPresenter_(std::move(viewPresenter)),
      levelSessionEvents_(std::move(levelSessionEvents)), configuration_(std::move(configuration)) {}

SmokeTest::~SmokeTest() {
    runLoop_.Terminate();
}

void SmokeTest::Start(bool skipPlacements) {
    skipPlacements_ = skipPlacements;
    for (auto& [viewType, handler] : handlers_)
        handler->Init();
    runLoop_.Start(RunLoop());
}

void SmokeTest::Stop() {
    runLoop_.Terminate();
    skipPlacements_ = false;
}

void SmokeTest::RegisterHandler(std::shared_ptr<ISmokeTestViewHandler> handler) {
    if (handler == nullptr) return;
    const std::type_index viewType = handler->ViewType();
    handlers_[viewType] = std::move(handler);
}

std::shared_ptr<ISmokeTestViewHandler> SmokeTest::HandlerFor(std::type_index viewType) const {
    const auto it = handlers_.find(viewType);
    return it == handlers_.end() ? nullptr : it->second;
}

Fibers::Routine SmokeTest::RunLoop() {
    for (;;)
        co_yield nullptr;
}

} // namespace KorvaneModules::SmokeTest
