/*
 * Passes progress events from registered sources through multipliers into one combined signal. The
 * factory looks up each requested type, wraps it with its multiplier and joins the wrappers.
 * Lookups report a missing type with a NullProgressor, which the two checking decorators turn into
 * exceptions or take as a free name.
 */
#include "base/logging/Log.h"
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "foundation/progressor/ProgressorException.h"
#include "foundation/progressor/ProgressorLogger.h"
#include "foundation/progressor/Progressors.h"

#include <algorithm>

namespace KorvaneModules::Progressor {

ProgressorWithMultiplier::ProgressorWithMultiplier(std::shared_ptr<IProgressor> decoratee,
                                                   std::int32_t multiplier)
    : decoratee_(std::move(decoratee)), multiplier_(multiplier) {
    // The callback holds a bare this, so it must not be called once this object is gone.
    subscription_ = decoratee_->ProgressChanged().Subscribe(
        [this](std::int32_t amount) { HandleProgressChanged(amount); });
}

void ProgressorWithMultiplier::HandleProgressChanged(std::int32_t amount) {
    // Multiplying as unsigned makes overflow wrap instead of being undefined. 2,000,000,000 times
    // 2 becomes -294,967,296, while -3 times 2 still gives -6.
    const auto product = static_cast<std::uint32_t>(amount) * static_cast<std::uint32_t>(multiplier_);
    progressChanged_.Raise(static_cast<std::int32_t>(product));
}

CompositeProgressor::CompositeProgressor(std::vector<std::shared_ptr<IProgressor>> progressors)
    : progressors_(std::move(progressors)) {
    // Events are forwarded one by one, not summed: 3 from one source and 4 from another raise
    // twice. Keeping progressors_ matters because the factory's wrappers have no other owner.
    for (const auto& progressor : progressors_) {
        subscriptions_.push_back(progressor->ProgressChanged().Subscribe(
            [this](std::int32_t amount) { progressChanged_.Raise(amount); }));
    }
}

void ProgressorRepository::Register(std::shared_ptr<IProgressor> newProgressor) {
    progressors_.push_back(std::move(newProgressor));
}

// The first match in registration order wins. An unknown type gives a new NullProgressor rather
// than a null pointer, and the decorators depend on that.
std::shared_ptr<IProgressor> ProgressorRepository::Get(const std::string& requestedProgressorType) {
    auto it = std::find_if(progressors_.begin(), progressors_.end(),
                           [&](const auto& p) { return p->Type() == requestedProgressorType; });
    if (it != progressors_.end()) return *it;
    return std::make_shared<NullProgressor>();
}

void ProgressorRepositoryWithDuplicateProgressorException::Register(
    std::shared_ptr<IProgressor> newProgressor) {
    const std::string type = newProgressor->Type();
    // A NullProgressor means the name is free. The decoratee must therefore be a repository that
    // does not throw for unknown types, or no new type could be registered.
    if (dynamic_cast<NullProgressor*>(decoratee_->Get(type).get()) == nullptr) {
        throw ProgressorException("Progress of type " + type + " is already registered!");
    }
    decoratee_->Register(std::move(newProgressor));
}

std::shared_ptr<IProgressor>
ProgressorRepositoryWithNonRegisteredProgressorException::Get(const std::string& requestedProgressorType) {
    auto progressor = decoratee_->Get(requestedProgressorType);
    if (dynamic_cast<NullProgressor*>(progressor.get()) != nullptr) {
        throw ProgressorException("Cannot find a registered progressor for " + requestedProgressorType);
    }
    return progressor;
}

std::shared_ptr<IProgressor>
CompositeProgressorFactory::Create(const std::vector<std::string>& requestedProgressorTypes) {
    MultiplierTable table;
    for (const auto& type : requestedProgressorTypes) {
        // Listing A, B, A throws at the second A. The overload taking a table makes no such check
        // and relies on its caller.
        const bool listed =
            std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.first == type; });
        if (listed)
            throw System::ArgumentException("An item with the same key has already been added. Key: " + type);
        table.emplace_back(type, 1);
    }
    return Create(table);
}

std::shared_ptr<IProgressor>
CompositeProgressorFactory::Create(const MultiplierTable& requestedProgressorsWithMultiplier) {
    std::vector<std::shared_ptr<IProgressor>> wrappers;
    for (const auto& [type, multiplier] : requestedProgressorsWithMultiplier) {
        // With the checked repository, one unregistered type throws here and no composite is made.
        wrappers.push_back(
            std::make_shared<ProgressorWithMultiplier>(progressorRepository_->Get(type), multiplier));
    }
    return std::make_shared<CompositeProgressor>(std::move(wrappers));
}

// Both decorators wrap the same repository, so what is registered through one is found through the
// other. Members are initialized in declaration order, so repository has to stay first.
struct ProgressorSystemComposer::Parts {
    std::shared_ptr<ProgressorRepository> repository = std::make_shared<ProgressorRepository>();
    std::shared_ptr<ProgressorRepositoryWithDuplicateProgressorException> registry =
        std::make_shared<ProgressorRepositoryWithDuplicateProgressorException>(repository);
    std::shared_ptr<ProgressorRepositoryWithNonRegisteredProgressorException> checkedRepository =
        std::make_shared<ProgressorRepositoryWithNonRegisteredProgressorException>(repository);
};

// Delegating lets the public pointers come from one Parts; they share ownership, so the temporary
// may go afterwards.
ProgressorSystemComposer::ProgressorSystemComposer() : ProgressorSystemComposer(Parts{}) {}

ProgressorSystemComposer::ProgressorSystemComposer(const Parts& parts)
    : progressorRegistry(parts.registry), progressorRepository(parts.checkedRepository),
      progressorFactory(std::make_shared<CompositeProgressorFactory>(parts.checkedRepository)) {}

void ProgressorLogger::Write(ProgressorLogType type, const std::string& message) {
    using KorvaneLogging::Log;
    const auto& category = ProgressorLogCategory::Instance();
    // Captures message by reference, so it is valid only during this call.
    const auto text = [&message] { return message; };
    switch (type) {
    case ProgressorLogType::Debug:
        Log::Debug(category, text);
        break;
    case ProgressorLogType::Warning:
        Log::Warning(category, text);
        break;
    case ProgressorLogType::Error:
        Log::Error(category, text);
        break;
    // Entries of this type write nothing here.
    case ProgressorLogType::Exception:
        break;
    }
}

} // namespace KorvaneModules::Progressor
