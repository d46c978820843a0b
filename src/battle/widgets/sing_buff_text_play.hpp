#pragma once
// On a buff icon's count label; it has no state and its start does nothing.
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class SingBuffTextPlay : public Platform::Component {
public:
    void Start() override {}
};

}  // namespace Velk::Engine
