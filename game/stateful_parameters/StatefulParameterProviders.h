#pragma once

#include <cstdint>
#include <string>

namespace Client::StatefulParameters {

// The value of the "Context" parameter of every analytics event, asked each time an event is built.
class IAnalyticsContextProvider {
public:
    virtual ~IAnalyticsContextProvider() = default;
    virtual std::string GetContext() = 0;
};

// The value of the "UserLives" parameter, asked each time an event is built.
class ILivesAmountProvider {
public:
    virtual ~ILivesAmountProvider() = default;
    virtual std::int32_t GetLivesAmount() = 0;
};

} // namespace Client::StatefulParameters
