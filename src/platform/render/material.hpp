#pragma once
// The shader values of one renderer. Only "_FillAmount" means something to our renderers.
#include <string_view>

namespace Platform {

/// "_FillAmount": the share of the picture, from its bottom edge, drawn at full brightness; the
/// rest is drawn dimmed. 1 draws the whole picture as it is.
class Material {
public:
    /// Unknown names are logged and ignored.
    void SetFloat(std::string_view name, float value);
    /// 0 for unknown names.
    float GetFloat(std::string_view name) const;

    float FillAmount() const { return fillAmount_; }
    /// SetFloat("_FillAmount", value) without the name lookup, for writers of every frame.
    void SetFillAmount(float value) { fillAmount_ = value >= 0 ? (value <= 1 ? value : 1.f) : 0.f; }

private:
    float fillAmount_ = 1;
};

}  // namespace Platform
