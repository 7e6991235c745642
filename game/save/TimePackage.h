#pragma once
// The player's progress in one timed package.
#include <string>

#include "game/config/ConfigRecords.h"

namespace game {

struct TimePackage : BaseConfig {
    float CurrentTime = 0;
    float CurrentReward = 0;
    std::string BundleStateString;  // a BundlState name

    // A fresh package: nothing spent, nothing rewarded, Running.
    static TimePackage Fresh(const std::string& codeName);

    template <class Self, class V>
    static void Describe(Self& self, V& v) {
        v.Field("CurrentTime", self.CurrentTime);
        v.Field("CurrentReward", self.CurrentReward);
        v.Field("BundleStateString", self.BundleStateString);
        BaseConfig::Describe(self, v);
    }
    bool operator==(const TimePackage&) const = default;
};

}  // namespace game
