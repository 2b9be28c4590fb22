#pragma once

#include "core/di/SystemComposition.h"
#include "foundation/progressor/ProgressorRepository.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::Progressor {

class IProgressorFactory {
public:
    // Types with their multipliers, in order; a type occurs once.
    using MultiplierTable = std::vector<std::pair<std::string, std::int32_t>>;

    virtual ~IProgressorFactory() = default;
    virtual std::shared_ptr<IProgressor> Create(const std::vector<std::string>& requestedProgressorTypes) = 0;
    virtual std::shared_ptr<IProgressor>
    Create(const MultiplierTable& requestedProgressorsWithMultiplier) = 0;
};

// One combined progressor over the requested types, each through its multiplier. Types are
// resolved when Create runs: a progressor registered later is not part of it.
class CompositeProgressorFactory final : public IProgressorFactory {
public:
    explicit CompositeProgressorFactory(std::shared_ptr<IProgressorRepository> progressorRepository)
        : progressorRepository_(std::move(progressorRepository)) {}

    // Each type with multiplier 1; a type listed twice is an argument error.
    std::shared_ptr<IProgressor> Create(const std::vector<std::string>& requestedProgressorTypes) override;
    std::shared_ptr<IProgressor> Create(const MultiplierTable& requestedProgressorsWithMultiplier) override;

private:
    std::shared_ptr<IProgressorRepository> progressorRepository_;
};

// The package's composition: one repository behind both checking decorators.
class ProgressorSystemComposer : public SystemComposition::ISystemComposer {
public:
    ProgressorSystemComposer();

    std::shared_ptr<IProgressorRegistry> progressorRegistry;
    std::shared_ptr<IProgressorRepository> progressorRepository;
    std::shared_ptr<IProgressorFactory> progressorFactory;

private:
    struct Parts;
    explicit ProgressorSystemComposer(const Parts& parts);
};

} // namespace KorvaneModules::Progressor
