#include "platform/render/material.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {

void Material::SetFloat(std::string_view name, float value) {
    if (name != "_FillAmount") {
        Log::Warning("material: no property \"{}\"", name);
        return;
    }
    fillAmount_ = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

float Material::GetFloat(std::string_view name) const { return name == "_FillAmount" ? fillAmount_ : 0.f; }

}  // namespace Platform
