/*
 * Numbers the states of tracking authorization explicitly, with NotSupported below zero.
 */
#pragma once

#include <cstdint>

enum class TrackingAuthorizationStatus : std::int32_t {
    NotSupported = -1,
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
};
