/*
 * Registers codecs for four configuration element types, for a vector of each, and for the sale
 * record inside a product. The registry belongs to the caller and nothing is kept here.
 */
#include "liveops/consequences/codecs/ModuleListElementCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "liveops/consequences/ConsequenceId.h"
#include "services/crash_log_filter/AllowedLogDto.h"
#include "services/external_accounts/AccountTypeConfiguration.h"

#include <vector>

namespace Codecs {

void AddModuleListElementCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::InAppPurchase::Data;
    using KorvaneModules::Consequences::ConsequenceId;
    using KorvaneModules::EmbraceLogTransport::AllowedLogDto;
    using KorvaneModules::ExternalAccountsSynchronization::Configuration::AccountTypeConfiguration;

    registry.Register<InAppProductKorvaneInfo>();
    registry.Register<ConsequenceId>();
    registry.Register<AccountTypeConfiguration>();
    registry.Register<AllowedLogDto>();
    // A vector is a type of its own to Register, so a new element type needs a line in the block
    // above and another in this one.
    registry.Register<std::vector<InAppProductKorvaneInfo>>();
    registry.Register<std::vector<ConsequenceId>>();
    registry.Register<std::vector<AccountTypeConfiguration>>();
    registry.Register<std::vector<AllowedLogDto>>();

    // The sale record the product holds, as far as it needs it.
    registry.Register<InAppProductSaleInfo>();
}

} // namespace Codecs
