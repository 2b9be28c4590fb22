#include "services/cloud/request/RequestBuilder.h"

#include "base/random/IRandom.h"
#include "core/json/JsonSerializer.h"
#include "core/json/JsonText.h"
#include "core/system_info/ISystemInfo.h"
#include "foundation/runtime_tools/TextHelpers.h"
#include "platform/system/Digest.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Utf16.h"
#include "services/analytics/InstallId.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/request/PersistedStateHandler.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

namespace {

std::vector<std::string_view> Segments(std::string_view text) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        segments.push_back(
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return segments;
        start = slash + 1;
    }
}

// Adding a key that is already there is the caller's fault, as with a dictionary.
void Add(Hashtable& table, const std::string& key, Value value) {
    if (table.ContainsKey(key))
        throw System::ArgumentException("An item with the same key has already been added. Key: " + key);
    table.Append(key, std::move(value));
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::uint8_t> Utf8(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

bool EndpointWildcardMatcher::IsMatch(const std::string& endpoint, const std::string& pattern) {
    if (pattern.find('*') == std::string::npos) return endpoint == pattern;
    const auto endpointSegments = Segments(endpoint);
    const auto patternSegments = Segments(pattern);
    if (endpointSegments.size() != patternSegments.size()) return false;
    for (std::size_t i = 0; i < patternSegments.size(); ++i)
        if (patternSegments[i] != "*" && patternSegments[i] != endpointSegments[i]) return false;
    return true;
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<NonceBodyPart>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.NonceBodyPart")
        .Field("nonceSession", &NonceBodyPart::NonceSession)
        .Field("nonceValue", &NonceBodyPart::NonceValue)
        .Field("cnonce", &NonceBodyPart::CNonce);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContextData>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.ContextData")
        .Field("packageName", &ContextData::PackageName)
        .Field("versionCode", &ContextData::VersionCode)
        .Field("versionName", &ContextData::VersionName)
        .Field("deviceUid", &ContextData::DeviceUid)
        .Field("signature", &ContextData::Signature)
        .Field("installId", &ContextData::InstallId);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContextBodyPart>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.ContextBodyPart")
        .Field("context", &ContextBodyPart::Context);
}

Hashtable NonceBodyPart::ToHashtable() const {
    return JsonSerializer::ObjectToHashtable(*this).value_or(Hashtable());
}

Hashtable ContextBodyPart::ToHashtable() const {
    return JsonSerializer::ObjectToHashtable(*this).value_or(Hashtable());
}

std::string SignatureHasher::GetHashedSignature(const NonceBodyPart& noncePart) {
    const std::string text =
        Lower(systemInfo_->GetSignature() + systemInfo_->GetDeviceId() + std::to_string(noncePart.CNonce));
    return Lower(RuntimeTools::Md5Utilities::CreateMd5(text));
}

RequestBodyPartFactory::RequestBodyPartFactory(std::shared_ptr<CloudRequestConfiguration> configuration,
                                               std::shared_ptr<IPersistedStateHandler> state,
                                               std::shared_ptr<Random::IRandom> random,
                                               std::shared_ptr<ISignatureHasher> hasher,
                                               std::shared_ptr<Analytics::IInstallId> installId)
    : configuration_(std::move(configuration)), state_(std::move(state)), random_(std::move(random)),
      hasher_(std::move(hasher)), installId_(std::move(installId)) {}

NonceBodyPart RequestBodyPartFactory::GetNonceBodyPart() {
    return NonceBodyPart{
        .NonceSession = state_->GetNonceSession(),
        .NonceValue = state_->GetNonceValue(),
        .CNonce = random_->Range(0, std::numeric_limits<std::int32_t>::max()),
    };
}

ContextBodyPart RequestBodyPartFactory::GetContextBodyPart(const NonceBodyPart& noncePart) {
    return ContextBodyPart{ContextData{
        .PackageName = configuration_->PackageName(),
        .VersionCode = configuration_->VersionCode(),
        .VersionName = configuration_->VersionName(),
        .DeviceUid = configuration_->DeviceUid(),
        .Signature = hasher_->GetHashedSignature(noncePart),
        .InstallId = installId_->Get(),
    }};
}

Hashtable ContextDecorator::GetContextDecorationData() {
    Hashtable data;
    for (const auto& provider : providers_) {
        std::string key = provider->GetKey();
        std::string value = provider->GetValue();
        if (key.empty() || value.empty()) continue;
        Add(data, key, Value(std::move(value)));
    }
    return data;
}

void ContextDecorator::Register(std::shared_ptr<IContextDecorationProvider> provider) {
    providers_.push_back(std::move(provider));
}

void RequestMetaDataDecoratorRegistry::RegisterProvider(
    std::shared_ptr<IRequestMetaDataDecorator> decorator) {
    for (const std::string& pattern : decorator->GetEndPoints()) {
        auto it = std::find_if(byPattern_.begin(), byPattern_.end(),
                               [&](const auto& e) { return e.first == pattern; });
        if (it == byPattern_.end()) {
            byPattern_.emplace_back(pattern, std::vector<std::shared_ptr<IRequestMetaDataDecorator>>{});
            it = std::prev(byPattern_.end());
        }
        it->second.push_back(decorator);
    }
}

std::vector<std::shared_ptr<IRequestMetaDataDecorator>>
RequestMetaDataDecoratorRegistry::GetProviders(const std::string& endpoint) {
    std::vector<std::shared_ptr<IRequestMetaDataDecorator>> providers;
    for (const auto& [pattern, decorators] : byPattern_)
        if (EndpointWildcardMatcher::IsMatch(endpoint, pattern))
            providers.insert(providers.end(), decorators.begin(), decorators.end());
    return providers;
}

std::vector<std::uint8_t> HmacHashGenerator::ComputeHash(const std::vector<std::uint8_t>& key,
                                                         const std::string& text) {
    return System::Digest::HmacSha256(key, System::Digest::AsBytes(text));
}

SharedSecretGenerator::SharedSecretGenerator(std::shared_ptr<CloudRequestConfiguration> configuration,
                                             std::shared_ptr<IPersistedStateHandler> state,
                                             std::shared_ptr<IAuthenticationProviderRepository> repository)
    : configuration_(std::move(configuration)), state_(std::move(state)), repository_(std::move(repository)) {
}

std::vector<std::uint8_t> SharedSecretGenerator::BuildKey(const std::string& providerPart,
                                                          const std::string& sharedSecret,
                                                          const std::string& nonceValue) {
    // Halves count 16-bit text units, as the back end's key builder does.
    auto firstHalf = [](const std::string& text) {
        return System::Utf16::Substring(text, 0, System::Utf16::CodeUnitCount(text) / 2);
    };
    auto secondHalf = [](const std::string& text) {
        const std::size_t n = System::Utf16::CodeUnitCount(text);
        return System::Utf16::Substring(text, n / 2, n - n / 2);
    };
    std::vector<std::uint8_t> key = Utf8(firstHalf(providerPart) + firstHalf(sharedSecret));
    const auto middle = Utf8(nonceValue);
    key.insert(key.end(), middle.begin(), middle.end());
    const auto last = Utf8(secondHalf(providerPart) + secondHalf(sharedSecret));
    key.insert(key.end(), last.begin(), last.end());
    return key;
}

std::vector<std::uint8_t> SharedSecretGenerator::Generate(AuthenticationMode mode) {
    const std::string providerPart = repository_->GetAuthenticationProvider(mode)->GetSecretPart();
    return BuildKey(providerPart, configuration_->SharedGameSecret(), state_->GetNonceValue());
}

std::string RequestSignature::Calculate(const std::string& endpoint, const std::string& json,
                                        AuthenticationMode mode) {
    return System::Digest::ToHex(hmac_->ComputeHash(generator_->Generate(mode), endpoint + json));
}

RequestBuilder::RequestBuilder(std::shared_ptr<IRequestMetaDataDecoratorRegistry> registry,
                               std::shared_ptr<IRequestSignature> signature,
                               std::shared_ptr<IRequestBodyPartFactory> parts,
                               std::shared_ptr<IContextDecorator> contextDecorator)
    : registry_(std::move(registry)), signature_(std::move(signature)), parts_(std::move(parts)),
      contextDecorator_(std::move(contextDecorator)) {}

Hashtable RequestBuilder::GetRequestBody(const CloudDto& parameters, const std::string& endpoint) {
    Hashtable body;
    if (parameters.record && parameters.type) {
        Value table = JsonSerializer::GetPartialSerialization().ObjectToHashtable(*parameters.type,
                                                                                  parameters.record.get());
        if (auto* entries = table.AsObject())
            for (auto& [key, value] : *entries)
                Add(body, key, std::move(value));
    }

    const NonceBodyPart noncePart = parts_->GetNonceBodyPart();
    for (auto& [key, value] : noncePart.ToHashtable())
        Add(body, key, value);

    Hashtable contextTable = parts_->GetContextBodyPart(noncePart).ToHashtable();
    Hashtable& context = *contextTable.Find("context")->AsObject();
    for (auto& [key, value] : contextDecorator_->GetContextDecorationData())
        Add(context, key, value);
    Value* existing = body.Find("context");
    if (existing != nullptr && existing->AsObject() != nullptr) {
        for (auto& [key, value] : context)
            Add(*existing->AsObject(), key, value);
    } else {
        if (existing != nullptr && existing->IsNull()) body.Remove("context");
        Add(body, "context", Value(std::move(context)));
    }

    for (const auto& decorator : registry_->GetProviders(endpoint))
        body.Set(decorator->GetMetaDataKey(), decorator->GetMetaDataValue(endpoint));
    return body;
}

std::string RequestBuilder::GetPostData(const Hashtable& table) {
    return KorvaneModules::JSON::JsonText::Write(Value(table));
}

std::map<std::string, std::string>
RequestBuilder::GetHeaders(AuthenticationMode mode, const std::string& endpoint, const Hashtable& table) {
    return GetPostDataAndHeaders(mode, endpoint, table).second;
}

std::pair<std::string, std::map<std::string, std::string>>
RequestBuilder::GetPostDataAndHeaders(AuthenticationMode mode, const std::string& endpoint,
                                      const Hashtable& table) {
    std::string json = GetPostData(table);
    std::map<std::string, std::string> headers{{"Content-Type", "application/json"}};
    if (mode != AuthenticationMode::None)
        headers.emplace(SignatureHeader, signature_->Calculate(endpoint, json, mode));
    return {std::move(json), std::move(headers)};
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
