/*
 * Separates Interactive requests, which skip the slot limit, from Default ones.
 */
#pragma once

namespace KorvaneModules::KorvaneRequest {

enum class RequestPriority : int { Default = 0, Interactive = 100 };

} // namespace KorvaneModules::KorvaneRequest
