#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"

namespace KorvaneModules::InAppPurchase::Data {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductSaleInfo>& r) {
    r.Name("KorvaneModules.InAppPurchase.Data.InAppProductSaleInfo")
        .Field("Amount", &InAppProductSaleInfo::Amount)
        .Field("PercentageOff", &InAppProductSaleInfo::PercentageOff);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<InAppProductKorvaneInfo>& r) {
    using P = InAppProductKorvaneInfo;
    r.Name("KorvaneModules.InAppPurchase.Data.InAppProductKorvaneInfo")
        .Field("Identifier", &P::Identifier)
        .Field("Title", &P::Title)
        .Field("Description", &P::Description)
        .Field("Price", &P::Price)
        .Field("CurrencyCode", &P::CurrencyCode)
        .Field("FormattedPrice", &P::FormattedPrice)
        .Field("Amount", &P::Amount)
        .Field("ProductType", &P::ProductType)
        .Field("OnSale", &P::OnSale);
}

} // namespace KorvaneModules::InAppPurchase::Data
