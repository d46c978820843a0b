#pragma once
// A type that fills itself from a parsed JSON map, for the object readers of CParse.
#include "config/json_value.hpp"

namespace Cfg::H {

class ICC {
public:
    virtual ~ICC() = default;
    /// `map` is null when the value was missing or no map. The map is owned by the caller and
    /// lives only for the call.
    virtual void Initialize(const JsonMap* map) = 0;
};

}  // namespace Cfg::H
