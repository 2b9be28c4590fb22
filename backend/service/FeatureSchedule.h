#pragma once

#include "core/json/Value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Backend {

// One scheduled feature instance, as the feature-list endpoint hands it out.
struct ScheduledFeature {
    std::string id, type, name;
    std::int64_t startAt = 0;
    // Below 1: no end.
    std::int64_t endAt = 0;
    std::int32_t maxDuration = 0, minDuration = 0;
    KorvaneModules::JSON::Hashtable meta;
    std::int32_t metaVersion = 1;

    bool operator==(const ScheduledFeature&) const = default;

    bool HasEnded(std::int64_t now) const { return endAt >= 1 && now >= endAt; }
    KorvaneModules::JSON::Hashtable ToJson() const;
};

// The feature types the game has built, one instance each: what a fresh server schedules, every
// instance starting within a minute of `now`. Ids come from `nextId`. The feature templates are
// for developers: scheduled only when `templateFeatures` asks for them.
std::vector<ScheduledFeature> SeedFeatureSchedule(std::int64_t now,
                                                  const std::function<std::string()>& nextId,
                                                  bool templateFeatures = false);

// The feature types of the templates (a developer's starting points, not features for players).
bool IsTemplateFeatureType(const std::string& type);
// Adds one instance of each template type `schedule` lacks, starting within a minute of `now`.
void AddTemplateFeatures(std::vector<ScheduledFeature>& schedule, std::int64_t now,
                         const std::function<std::string()>& nextId);

// The offer series the server runs, a new instance each day from `firstStart` on: a one-offer
// with a coin tier, a three-offer with free, coin and store tiers and buy-all, and one with a last
// chance (meta data version 3; the coin offer's first day at version 1, for the client's upgrade).
// Adds to `schedule` the instance of every day begun by `now` (and of the first day) it lacks.
void ExtendDailyOffers(std::vector<ScheduledFeature>& schedule, std::int64_t firstStart, std::int64_t now,
                       const std::function<std::string()>& nextId);

// The feature-list answer over `schedule` at `now` for one request body: available, upcoming,
// unavailable (a meta-data version the client does not accept yet) and unsupported (a type it
// does not name) lists, and the ids of the client's running and ended instances that are over.
// An instance the client ended is not listed again while it lasts.
KorvaneModules::JSON::Hashtable FeatureListAnswer(const std::vector<ScheduledFeature>& schedule,
                                                  std::int64_t now,
                                                  const KorvaneModules::JSON::Hashtable& body);

} // namespace Backend
