#pragma once
// The open data the main menu hands its popups.
#include "platform/core/math.hpp"
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

class SettingUIData : public Velk::Tool::UIData {
public:
    /// A world position; the popups keep it and none reads it.
    Platform::Vec3 pos{};
};

}  // namespace Velk::Engine
