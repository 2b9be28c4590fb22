/*
 * Keeps the state of an automated run without playing anything itself. Start launches an endless
 * fiber, and the run counts as running until Stop or the destructor terminates it.
 */
#include "devtools/smoke_test/SmokeTest.h"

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
    // Set before the loop starts, so the flag is right from its first step.
    skipPlacements_ = skipPlacements;
    runLoop_.Start(RunLoop());
}

void SmokeTest::Stop() {
    runLoop_.Terminate();
    skipPlacements_ = false;
}

void SmokeTest::RegisterHandler(std::shared_ptr<ISmokeTestHandler> handler) {
    // Null is dropped; a handler registered twice is kept twice.
    if (handler != nullptr) handlers_.push_back(std::move(handler));
}

Fibers::Routine SmokeTest::RunLoop() {
    // The yield hands control back at each turn; without it the loop would never return.
    for (;;)
        co_yield nullptr;
}

} // namespace KorvaneModules::SmokeTest
