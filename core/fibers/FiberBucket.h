/*
 * Names the groups that fibers are filed under and turns each into text, with Unknown for a value
 * outside the enum.
 */
#pragma once

#include <string_view>

namespace Fibers {

enum class FiberBucket : int { Manual = 0, Update = 1, Pool = 2 };

inline std::string_view FiberBucketName(FiberBucket bucket) {
    switch (bucket) {
    case FiberBucket::Manual:
        return "Manual";
    case FiberBucket::Update:
        return "Update";
    case FiberBucket::Pool:
        return "Pool";
    }
    return "Unknown";
}

} // namespace Fibers
