#pragma once
// Shows the item's cooldown progress on its picture and pulses the picture when the item fires.
#include "battle/items/item_ability.hpp"
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"

#include <memory>

namespace Velk::Engine {

/// Writes "_FillAmount" over the item's whole picture (ShowItemFill); each cell's renderer has its
/// own material, so items never share a fill.
class FillItemAbility : public ItemAbility {
public:
    /// The last fill written, 0..1.
    float fillAmount = 1;
    /// The whole picture's local scale at rest; a pulse grows from it and returns to it.
    Platform::Vec3 initialScale{1, 1, 1};

    /// The base step, then the model's current local scale becomes the rest scale.
    void OnValidate() override;
    void SetFillAmount(float amount);
    /// To 1.3 times the rest scale in 0.15 s and back in 0.15 s; a new pulse does not stop a
    /// running one, and the last to finish leaves the rest scale.
    void AnimateModel();
};

}  // namespace Velk::Engine
