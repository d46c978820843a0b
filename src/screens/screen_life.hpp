#pragma once
// A screen's own lifeline, for the routines a screen starts that outlive the call.
#include "platform/core/object.hpp"

#include <memory>

namespace Velk::Engine {

/// Routines that outlive a call check it before they touch the screen, since the screen goes with
/// its UIManager.
class ScreenLife {
public:
    ScreenLife() = default;
    ScreenLife(const ScreenLife&) = delete;
    ScreenLife& operator=(const ScreenLife&) = delete;
    ~ScreenLife() { life_->alive = false; }
    std::shared_ptr<Platform::Lifeline> Get() const { return life_; }

private:
    std::shared_ptr<Platform::Lifeline> life_ = std::make_shared<Platform::Lifeline>();
};

}  // namespace Velk::Engine
