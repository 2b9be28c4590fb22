/*
 * Looks up what a continue costs and gives for a reason, and counts the continues of the current
 * attempt. A price request reads the current reason and count, fetches the configuration afresh,
 * finds the first entry for that reason and asks it for the price at that count. Level session
 * events move the count, so the next price follows without a call from the purchase code.
 */
#include "game/level_end_flow/ContinueServices.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/system/Exceptions.h"

namespace Client::LevelEndFlow {

namespace {

// Shared by costs and rewards; what only goes into the error text. Null entries are skipped and
// list order decides between duplicates. An empty list and a list without a match raise the same
// exception type with different messages.
template <class Entry>
std::shared_ptr<const Entry> FirstForReason(const std::vector<std::shared_ptr<Entry>>& entries,
                                            const std::string& reason, const char* what) {
    if (entries.empty())
        throw System::InvalidOperationException(std::string("No Continue ") + what +
                                                " data has been set in configuration.");
    for (const auto& entry : entries)
        if (entry && entry->GetAskForContinueReason() == reason) return entry;
    throw System::InvalidOperationException(std::string("Couldn't find Continue ") + what + " data for " +
                                            reason);
}

} // namespace

ContinueConfigRetriever::ContinueConfigRetriever(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> /*configurationRepository*/)
    : getter_(configurationGetterFactory ? configurationGetterFactory->GetConfiguration<ContinueConfig>()
                                         : nullptr) {}

std::shared_ptr<const ContinueConfig> ContinueConfigRetriever::GetConfig() {
    // With no factory or no configuration from the getter, a default-built one is returned, so
    // callers can use the pointer without a null check.
    if (std::shared_ptr<ContinueConfig> config = getter_ ? getter_->Get() : nullptr) return config;
    return std::make_shared<const ContinueConfig>();
}

std::shared_ptr<const ContinueCostData> ContinueCostDataGetter::GetForReason(const std::string& reason) {
    std::shared_ptr<const ContinueConfig> config = retriever_->GetConfig();
    return FirstForReason(config->ContinueCost, reason, "Cost");
}

std::shared_ptr<const ContinueRewardData> ContinueRewardDataGetter::GetForReason(const std::string& reason) {
    std::shared_ptr<const ContinueConfig> config = retriever_->GetConfig();
    return FirstForReason(config->ContinueReward, reason, "Reward");
}

ContinueCountState::ContinueCountState(
    const std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents>& levelSessionEvents) {
    // Without session events the count stays at 0.
    if (!levelSessionEvents) return;
    // The handlers capture this, so the object has to stay at one address while they are
    // connected.
    attemptStarted_ = levelSessionEvents->AddAttemptStarted([this](const auto&) { continueCount_ = 0; });
    continued_ = levelSessionEvents->AddContinue([this](const auto&) { ++continueCount_; });
}

std::int32_t ContinueCostRetriever::GetContinueCost() {
    // The count is read before the new continue is added: the first continue of an attempt asks
    // for GetCost(0), and after two continues the third asks for GetCost(2).
    return costDataGetter_->GetForReason(reasonState_->GetReason())
        ->GetCost(countReader_->GetContinueCount());
}

} // namespace Client::LevelEndFlow
