#pragma once

#include "foundation/progressor/IProgressor.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Progressor {

// Never raises: what the repository answers for a type nobody registered.
class NullProgressor final : public IProgressor {
public:
    std::string Type() const override { return Constants::NULL_PROGRESSOR_TYPE; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progressChanged_; }

private:
    Engine::Signal<std::int32_t> progressChanged_;
};

// Raises amount × multiplier (wrapping at 32 bits) for every event of the decoratee. Holds the
// decoratee, so its subscription lives exactly as long as this wrapper.
class ProgressorWithMultiplier final : public IProgressor {
public:
    ProgressorWithMultiplier(std::shared_ptr<IProgressor> decoratee, std::int32_t multiplier);

    std::string Type() const override { return Constants::PROGRESSOR_WITH_MULTIPLIER; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progressChanged_; }

private:
    void HandleProgressChanged(std::int32_t amount);

    Engine::Signal<std::int32_t> progressChanged_;
    std::shared_ptr<IProgressor> decoratee_;
    std::int32_t multiplier_;
    Engine::Subscription subscription_;
};

// Re-raises every event of every progressor it was built over, in their list order.
class CompositeProgressor final : public IProgressor {
public:
    explicit CompositeProgressor(std::vector<std::shared_ptr<IProgressor>> progressors);

    std::string Type() const override { return Constants::RESERVED_PROGRESSOR_TYPE; }
    Engine::Signal<std::int32_t>& ProgressChanged() override { return progressChanged_; }

private:
    Engine::Signal<std::int32_t> progressChanged_;
    std::vector<std::shared_ptr<IProgressor>> progressors_;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace KorvaneModules::Progressor
