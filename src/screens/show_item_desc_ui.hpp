#pragma once
// The item tooltip: the pressed item's name and description, tinted by its quality, next to the
// item. The text is read from the item every frame while the tooltip is open.
#include "battle/items/show_item_desc_ui_data.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tasks.hpp"
#include "platform/render/sprite.hpp"
#include "screens/screen_life.hpp"
#include "toolkit/ui_base.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
class Camera;
class Canvas;
class Image;
class Outline;
class RectTransform;
class UIText;
}  // namespace Platform

namespace Velk::Engine {

/// Opened by an item's press and closed by its release. The opening settles the panel's size over
/// three frames with the canvas off, so the panel is drawn from the third frame after the opening.
/// Every part of the template and the item are held by checked handles: an item destroyed while
/// the tooltip is open leaves the panel as it was.
class ShowItemDescUI : public Velk::Tool::UIBase {
public:
    static constexpr std::string_view kBackgroundSprite = "Assets/Quillmoor/Res/Sprite/ColorBG/Background 001.png";

    ShowItemDescUI();

    Platform::Ref<Platform::UIText> Desc;
    Platform::Ref<Platform::UIText> Name;
    Platform::Ref<Platform::RectTransform> Name_RectTransform;
    Platform::Ref<Platform::RectTransform> Desc_RectTransform;
    Platform::Ref<Platform::Image> BG;
    Platform::Ref<Platform::Image> BGT;
    /// The panel that is sized and moved.
    Platform::Ref<Platform::RectTransform> parentRectTransform;
    Platform::Ref<Platform::RectTransform> PositionOne;
    Platform::Ref<Platform::RectTransform> PositionTwo;
    Platform::Ref<Platform::RectTransform> PositionThree;
    Platform::Ref<Platform::Outline> outline;
    /// Logical pixels taken off the panel's width for the description.
    float paddingX = 0;
    float paddingY = 0;
    Platform::SpritePtr sprite1, sprite2, sprite3, sprite4, sprite5;
    /// The data of the current opening; none when the opening brought none of this kind.
    std::shared_ptr<ShowItemDescUIData> data;
    /// Buff keyword to inline sprite index (the buff's id), in replacement order.
    std::vector<std::pair<std::string, int>> buffSpriteMapping;

    void Init(Platform::GameObject* uiObject) override;
    void Open() override;
    void Update() override;

    /// The star word becomes the star icon, then each keyword its buff icon, in table order;
    /// a word with a bracket right before or right after it stays text.
    std::string ReplaceThornsWithSprite(std::string_view input) const;
    static Platform::Color GetColorFromInt(int colorInt);
    Platform::SpritePtr GetColorSprite(int colorInt) const;
    /// Lays the label's text out now (fitting its rectangle where the template asks for it) and
    /// returns its preferred width and height in world units.
    Platform::Vec2 GetPreferredSize(Platform::UIText& text) const;
    void OnCloseButton();

private:
    Platform::Task<void> Opening();
    void SizePass(bool last);
    /// Logical pixels per world unit of the camera the screens are drawn with.
    float PixelsPerUnit() const;
    const Platform::Camera* UICamera() const;

    Platform::Ref<Platform::Canvas> canvas_;
    /// Ends when the screen goes, so an opening routine still waiting touches nothing.
    ScreenLife life_;
};

}  // namespace Velk::Engine
