/*
 * Sets the contract between the ad presenters and whoever serves the ads: a provider interface for
 * each ad format, the small records their callbacks hand over, and the context text that names a
 * place in the game. The banner and interstitial presenters hold providers through these
 * interfaces, rank them by priority, ask whether they are enabled and available, and then run the
 * show routine. A show reports back through the callbacks passed to it, so its outcome arrives as
 * a parameter record and not as a return value.
 */
#pragma once

#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the presenters ask of whoever serves them ads: availability, requests and the show.
namespace KorvaneModules::Ads {

// The values are written out, so reordering the names does not change the number behind each one.
enum class AdFormat : std::int32_t { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

inline const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::RewardedVideo:
        return "RewardedVideo";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Banner:
        return "Banner";
    }
    // Reached only by a number outside the three formats, which the fixed 32-bit type can hold: a
    // cast from 7 ends here and reads as "RewardedVideo", so callers never get a null name.
    return "RewardedVideo";
}

// The place in the game an ad event happens ("Aftermath" after a won level). Any text is a context;
// the named ones are the game's own places. Compared and hashed as the exact text.
struct AdGroupContext {
    std::string value;

    // A default context holds empty text, which is not equal to DEFAULT, whose text is "Default".
    AdGroupContext() = default;
    AdGroupContext(std::string text) : value(std::move(text)) {}  // NOLINT: a text is a context
    // The null test comes first because building a std::string from a null pointer is undefined; a
    // null text becomes an empty context.
    AdGroupContext(const char* text) : value(text ? text : "") {} // NOLINT: a text is a context
    operator const std::string&() const { return value; }         // NOLINT: and reads as its text
    const std::string& ToString() const { return value; }
    friend bool operator==(const AdGroupContext&, const AdGroupContext&) = default;

    // Only declared here: the struct is still incomplete inside its own body, so objects of its
    // type cannot be defined until after the closing brace.
    static const AdGroupContext POPUP;
    static const AdGroupContext MAIN_MAP_BUTTON;
    static const AdGroupContext KORVANE_HUB;
    static const AdGroupContext OUT_OF_LIVES;
    static const AdGroupContext SHOP_VIEW;
    static const AdGroupContext LEVEL_OBJECTIVE;
    static const AdGroupContext LEVEL_START;
    static const AdGroupContext IN_LEVEL;
    static const AdGroupContext OUT_OF_MOVES;
    static const AdGroupContext AFTERMATH;
    static const AdGroupContext REWARD_FLOW;
    static const AdGroupContext DEFAULT;
    static const AdGroupContext DEBUG;
};

// inline lets this header be included in many source files while the program keeps one object for
// each constant.
inline const AdGroupContext AdGroupContext::POPUP{"Popup"};
inline const AdGroupContext AdGroupContext::MAIN_MAP_BUTTON{"MainMapButton"};
inline const AdGroupContext AdGroupContext::KORVANE_HUB{"KorvaneHub"};
inline const AdGroupContext AdGroupContext::OUT_OF_LIVES{"OutOfLives"};
inline const AdGroupContext AdGroupContext::SHOP_VIEW{"Shop"};
inline const AdGroupContext AdGroupContext::LEVEL_OBJECTIVE{"LevelObjective"};
inline const AdGroupContext AdGroupContext::LEVEL_START{"LevelStart"};
inline const AdGroupContext AdGroupContext::IN_LEVEL{"InLevel"};
inline const AdGroupContext AdGroupContext::OUT_OF_MOVES{"OutOfMoves"};
inline const AdGroupContext AdGroupContext::AFTERMATH{"Aftermath"};
inline const AdGroupContext AdGroupContext::REWARD_FLOW{"RewardFlow"};
inline const AdGroupContext AdGroupContext::DEFAULT{"Default"};
inline const AdGroupContext AdGroupContext::DEBUG{"Debug"};

// One reward offered for a video: the item's text ("Ads|Coin" to the ad layer, "Coin" in
// analytics) and its amount.
struct RewardedVideoReward {
    std::string ItemType;
    std::int32_t Amount = 0;
    bool operator==(const RewardedVideoReward&) const = default;
};

// Takes the rewards as a list but keeps them as text, so a reader of the record has to parse them
// again to get at single items.
struct RewardedVideoParameters {
    RewardedVideoParameters(AdGroupContext adGroupContext, const std::vector<RewardedVideoReward>& rewards,
                            std::optional<std::string> context = std::nullopt);

    AdGroupContext adGroupContext;
    // The offered rewards as the JSON text of their list: [{"ItemType": .., "Amount": ..}].
    std::string rewards;
    // Separate from adGroupContext, and left without a value when the caller passes none.
    std::optional<std::string> context;
};

struct VideoImpressionParameters {
    std::string uniqueIdentifier;
};

struct VideoCompletedParameters {
    bool didComplete = false;
    std::string forceCloseReason;
    std::string uniqueIdentifier;
};

struct InterstitialImpressionParameters {
    std::string uniqueIdentifier;
};

// The interstitial presenter counts a show and raises its completed event only when didComplete is
// true, so a provider that leaves the default false reports a show that ended unfinished.
struct InterstitialCompletedParameters {
    bool didComplete = false;
    bool didForceClose = false;
    std::string uniqueIdentifier;
};

struct BannerParameters {
    std::string uniqueIdentifier;
};

struct AvailableVideoProviderData {
    std::string UniqueIdentifier;
};

class IMusicControlProvider {
public:
    virtual ~IMusicControlProvider() = default;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};

// Availability and preparation can be asked for one context or for the provider as a whole, so
// callers pick the question that matches what they are about to show.
class IRewardedVideoProvider {
public:
    virtual ~IRewardedVideoProvider() = default;
    virtual Engine::Signal<>& OnVideoAvailable() = 0;
    virtual std::optional<AvailableVideoProviderData>
    GetAvailableVideoDataForContext(const AdGroupContext& context) = 0;
    virtual bool IsVideoAvailableForContext(const AdGroupContext& context) = 0;
    virtual bool IsVideoAvailable() = 0;
    virtual bool IsPreparingVideoForContext(const AdGroupContext& context) = 0;
    virtual bool IsPreparingVideo() = 0;
    virtual void RequestVideo() = 0;
    virtual std::int32_t Priority() = 0;
    virtual std::string AdProviderDisplayName() = 0;
    virtual bool AreVideosEnabled() = 0;
    // The context and the callbacks come by value because a routine can outlive the call that made
    // it; references to a caller's temporaries could dangle by the time it resumes.
    virtual Fibers::Routine
    ShowVideo(AdGroupContext context, std::function<void(const VideoImpressionParameters&)> videoStarted,
              std::function<void(const VideoCompletedParameters&)> videoCompleted) = 0;
};

// The presenter also looks providers up by display name, so two of them sharing a name would leave
// only the higher ranked one reachable that way.
class IInterstitialProvider {
public:
    virtual ~IInterstitialProvider() = default;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRequestingInterstitial() = 0;
    virtual void RequestInterstitial() = 0;
    virtual std::int32_t Priority() = 0;
    virtual std::string AdProviderDisplayName() = 0;
    virtual bool AreInterstitialsEnabled() = 0;
    // An implementation has to call both callbacks before the routine ends: the presenter treats a
    // missing one as a failed show.
    virtual Fibers::Routine
    ShowInterstitial(std::function<void(const InterstitialImpressionParameters&)> interstitialStarted,
                     std::function<void(const InterstitialCompletedParameters&)> interstitialCompleted) = 0;
};

// The presenter calls ShowBanner only after the provider says it is available and enabled, and
// HideBanner or DestroyBanner only while IsBannerActive is true.
class IBannerProvider {
public:
    virtual ~IBannerProvider() = default;
    virtual std::string AdProviderDisplayName() = 0;
    virtual bool AreBannersEnabled() = 0;
    virtual bool IsBannerActive() = 0;
    virtual std::int32_t Priority() = 0;
    virtual bool IsBannerAvailable() = 0;
    virtual void RequestBanner() = 0;
    virtual Fibers::Routine ShowBanner(std::function<void(const BannerParameters&)> bannerImpression) = 0;
    virtual void HideBanner(std::function<void(const BannerParameters&)> bannerHidden) = 0;
    virtual void DestroyBanner() = 0;
};

} // namespace KorvaneModules::Ads

// Lets a context be the key of an unordered container. It hashes the same text that equality
// compares, so equal contexts get equal hashes, and it has to be declared before the first such
// container is used.
template <> struct std::hash<KorvaneModules::Ads::AdGroupContext> {
    std::size_t operator()(const KorvaneModules::Ads::AdGroupContext& context) const noexcept {
        return std::hash<std::string>{}(context.value);
    }
};
