/*
 * Gives access by property name to the single fill value; writing goes through SetFillAmount,
 * which clamps it to 0..1.
 */
#include "platform/render/material.hpp"

#include "platform/core/log.hpp"

namespace Platform {

void Material::SetFloat(std::string_view name, float value) {
    if (name != "_FillAmount") {
        Log::Warning("material: no property \"{}\"", name);
        return;
    }
    SetFillAmount(value);
}

float Material::GetFloat(std::string_view name) const { return name == "_FillAmount" ? fillAmount_ : 0.f; }

}  // namespace Platform
