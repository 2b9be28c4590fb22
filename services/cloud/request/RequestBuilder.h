#pragma once

#include "core/json/Record.h"
#include "core/json/Value.h"
#include "services/cloud/request/AuthenticationMode.h"
#include "services/cloud/request/CloudDto.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Random {
class IRandom;
}
namespace KorvaneModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace KorvaneModules::Analytics {
class IInstallId;
}

namespace KorvaneModules::KorvaneCloud::RequestManagement {

class CloudRequestConfiguration;
class IPersistedStateHandler;
class IAuthenticationProviderRepository;

// "/a/*/c" style patterns: "*" stands for exactly one whole path segment.
class EndpointWildcardMatcher {
public:
    static bool IsMatch(const std::string& endpoint, const std::string& pattern);
};

struct NonceBodyPart {
    std::optional<std::string> NonceSession;
    std::string NonceValue;
    std::int32_t CNonce = 0;
    KorvaneModules::JSON::Hashtable ToHashtable() const;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<NonceBodyPart>& r);

struct ContextData {
    std::string PackageName;
    std::int32_t VersionCode = 0;
    std::string VersionName;
    std::string DeviceUid;
    std::string Signature;
    std::optional<std::string> InstallId;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContextData>& r);

struct ContextBodyPart {
    ContextData Context;
    KorvaneModules::JSON::Hashtable ToHashtable() const;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ContextBodyPart>& r);

class ISignatureHasher {
public:
    virtual ~ISignatureHasher() = default;
    virtual std::string GetHashedSignature(const NonceBodyPart& noncePart) = 0;
};

// Lower-case MD5 of (app signature + device id + cnonce), lower-cased first.
class SignatureHasher final : public ISignatureHasher {
public:
    explicit SignatureHasher(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
        : systemInfo_(std::move(systemInfo)) {}
    std::string GetHashedSignature(const NonceBodyPart& noncePart) override;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_;
};

class IRequestBodyPartFactory {
public:
    virtual ~IRequestBodyPartFactory() = default;
    virtual NonceBodyPart GetNonceBodyPart() = 0;
    virtual ContextBodyPart GetContextBodyPart(const NonceBodyPart& noncePart) = 0;
};

class RequestBodyPartFactory final : public IRequestBodyPartFactory {
public:
    RequestBodyPartFactory(std::shared_ptr<CloudRequestConfiguration> configuration,
                           std::shared_ptr<IPersistedStateHandler> state,
                           std::shared_ptr<Random::IRandom> random, std::shared_ptr<ISignatureHasher> hasher,
                           std::shared_ptr<Analytics::IInstallId> installId);
    NonceBodyPart GetNonceBodyPart() override;
    ContextBodyPart GetContextBodyPart(const NonceBodyPart& noncePart) override;

private:
    std::shared_ptr<CloudRequestConfiguration> configuration_;
    std::shared_ptr<IPersistedStateHandler> state_;
    std::shared_ptr<Random::IRandom> random_;
    std::shared_ptr<ISignatureHasher> hasher_;
    std::shared_ptr<Analytics::IInstallId> installId_;
};

class IContextDecorationProvider {
public:
    virtual ~IContextDecorationProvider() = default;
    virtual std::string GetKey() = 0;
    virtual std::string GetValue() = 0;
};

class IContextDecorator {
public:
    virtual ~IContextDecorator() = default;
    virtual KorvaneModules::JSON::Hashtable GetContextDecorationData() = 0;
    virtual void Register(std::shared_ptr<IContextDecorationProvider> provider) = 0;
};

// Extra "context" fields; a provider with an empty key or value adds nothing.
class ContextDecorator final : public IContextDecorator {
public:
    KorvaneModules::JSON::Hashtable GetContextDecorationData() override;
    void Register(std::shared_ptr<IContextDecorationProvider> provider) override;

private:
    std::vector<std::shared_ptr<IContextDecorationProvider>> providers_;
};

class IRequestMetaDataDecorator {
public:
    virtual ~IRequestMetaDataDecorator() = default;
    virtual std::string GetMetaDataKey() = 0;
    virtual KorvaneModules::JSON::Value GetMetaDataValue(const std::string& endpoint) = 0;
    virtual std::vector<std::string> GetEndPoints() = 0;
};

class IRequestMetaDataDecoratorRegistry {
public:
    virtual ~IRequestMetaDataDecoratorRegistry() = default;
    virtual void RegisterProvider(std::shared_ptr<IRequestMetaDataDecorator> decorator) = 0;
    virtual std::vector<std::shared_ptr<IRequestMetaDataDecorator>>
    GetProviders(const std::string& endpoint) = 0;
};

// Decorators filed by pattern, patterns in the order they were first filed.
class RequestMetaDataDecoratorRegistry final : public IRequestMetaDataDecoratorRegistry {
public:
    void RegisterProvider(std::shared_ptr<IRequestMetaDataDecorator> decorator) override;
    std::vector<std::shared_ptr<IRequestMetaDataDecorator>>
    GetProviders(const std::string& endpoint) override;

private:
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<IRequestMetaDataDecorator>>>> byPattern_;
};

class IHmacHashGenerator {
public:
    virtual ~IHmacHashGenerator() = default;
    virtual std::vector<std::uint8_t> ComputeHash(const std::vector<std::uint8_t>& key,
                                                  const std::string& text) = 0;
};

class HmacHashGenerator final : public IHmacHashGenerator {
public:
    std::vector<std::uint8_t> ComputeHash(const std::vector<std::uint8_t>& key,
                                          const std::string& text) override;
};

class ISharedSecretGenerator {
public:
    virtual ~ISharedSecretGenerator() = default;
    virtual std::vector<std::uint8_t> Generate(AuthenticationMode mode) = 0;
};

// The per-request signing key: first halves of the provider's part and the shared secret, the
// nonce value, then the second halves. Built for each signature and never kept.
class SharedSecretGenerator final : public ISharedSecretGenerator {
public:
    SharedSecretGenerator(std::shared_ptr<CloudRequestConfiguration> configuration,
                          std::shared_ptr<IPersistedStateHandler> state,
                          std::shared_ptr<IAuthenticationProviderRepository> repository);
    std::vector<std::uint8_t> Generate(AuthenticationMode mode) override;

    static std::vector<std::uint8_t> BuildKey(const std::string& providerPart,
                                              const std::string& sharedSecret, const std::string& nonceValue);

private:
    std::shared_ptr<CloudRequestConfiguration> configuration_;
    std::shared_ptr<IPersistedStateHandler> state_;
    std::shared_ptr<IAuthenticationProviderRepository> repository_;
};

class IRequestSignature {
public:
    virtual ~IRequestSignature() = default;
    virtual std::string Calculate(const std::string& endpoint, const std::string& json,
                                  AuthenticationMode mode) = 0;
};

// Lower-case hex HMAC-SHA256 of the path followed by the posted text.
class RequestSignature final : public IRequestSignature {
public:
    RequestSignature(std::shared_ptr<ISharedSecretGenerator> generator,
                     std::shared_ptr<IHmacHashGenerator> hmac)
        : generator_(std::move(generator)), hmac_(std::move(hmac)) {}
    std::string Calculate(const std::string& endpoint, const std::string& json,
                          AuthenticationMode mode) override;

private:
    std::shared_ptr<ISharedSecretGenerator> generator_;
    std::shared_ptr<IHmacHashGenerator> hmac_;
};

class IRequestBuilder {
public:
    virtual ~IRequestBuilder() = default;
    virtual KorvaneModules::JSON::Hashtable GetRequestBody(const CloudDto& parameters,
                                                           const std::string& endpoint) = 0;
    virtual std::string GetPostData(const KorvaneModules::JSON::Hashtable& table) = 0;
    virtual std::map<std::string, std::string> GetHeaders(AuthenticationMode mode,
                                                          const std::string& endpoint,
                                                          const KorvaneModules::JSON::Hashtable& table) = 0;
    // The posted text and the headers signed over that very text, from one serialisation.
    virtual std::pair<std::string, std::map<std::string, std::string>>
    GetPostDataAndHeaders(AuthenticationMode mode, const std::string& endpoint,
                          const KorvaneModules::JSON::Hashtable& table) = 0;
};

class RequestBuilder final : public IRequestBuilder {
public:
    static constexpr const char* SignatureHeader = "x-cloud-signature";

    RequestBuilder(std::shared_ptr<IRequestMetaDataDecoratorRegistry> registry,
                   std::shared_ptr<IRequestSignature> signature,
                   std::shared_ptr<IRequestBodyPartFactory> parts,
                   std::shared_ptr<IContextDecorator> contextDecorator);
    KorvaneModules::JSON::Hashtable GetRequestBody(const CloudDto& parameters,
                                                   const std::string& endpoint) override;
    std::string GetPostData(const KorvaneModules::JSON::Hashtable& table) override;
    std::map<std::string, std::string> GetHeaders(AuthenticationMode mode, const std::string& endpoint,
                                                  const KorvaneModules::JSON::Hashtable& table) override;
    std::pair<std::string, std::map<std::string, std::string>>
    GetPostDataAndHeaders(AuthenticationMode mode, const std::string& endpoint,
                          const KorvaneModules::JSON::Hashtable& table) override;

private:
    std::shared_ptr<IRequestMetaDataDecoratorRegistry> registry_;
    std::shared_ptr<IRequestSignature> signature_;
    std::shared_ptr<IRequestBodyPartFactory> parts_;
    std::shared_ptr<IContextDecorator> contextDecorator_;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
