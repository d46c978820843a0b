/*
 * Shows a tooltip for one item and keeps it current while it is open. Open takes the item from the
 * open data, applies its tint and turns the canvas off; Opening then sizes the panel over several
 * frames and turns the canvas on with the last pass. Independently, Update places the panel at one
 * of three anchors and rewrites both texts from the item, turning keywords into inline sprites.
 * All sizes are in world units, converted from logical pixels through PixelsPerUnit.
 */
#include "screens/show_item_desc_ui.hpp"

#include "battle/items/item.hpp"
#include "battle/items/show_str_item_ability.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/content_size_fitter.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/outline.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "toolkit/aa_resources.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

namespace Velk::Engine {

REGISTER_SCREEN(ShowItemDescUI);

namespace {
constexpr std::string_view kStar = "星";
constexpr std::string_view kStarSprite = "<sprite name=\"star\">";

/// Every `word` that has no "[" right before it and no "]" right after it, left to right, each
/// match ending where the next search begins.
std::string ReplaceUnbracketed(std::string_view input, std::string_view word, std::string_view with) {
    std::string out;
    out.reserve(input.size());
    std::size_t from = 0;
    // The step searches from `at + 1`; after a replacement `at` is set to `end - 1`, so the search
    // goes on exactly at `end`. With "X" for "ab", "ab [ab] ab" becomes "X [ab] X": the middle
    // match is skipped and copied along with the text around it. `word` must not be empty, or the
    // search would never move on.
    for (std::size_t at = input.find(word); at != std::string_view::npos; at = input.find(word, at + 1)) {
        const bool openBefore = at > 0 && input[at - 1] == '[';
        const std::size_t end = at + word.size();
        const bool closeAfter = end < input.size() && input[end] == ']';
        if (openBefore || closeAfter) continue;
        out.append(input.substr(from, at - from));
        out.append(with);
        from = end;
        at = end - 1;
    }
    out.append(input.substr(from));
    return out;
}
}  // namespace

ShowItemDescUI::ShowItemDescUI() {
    PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/ShowItemDescUI.prefab";
    // The order of the rows is the order of replacement. The indices are not continuous, 11
    // belongs to no keyword, so a row's place in the table cannot stand in for its number.
    buffSpriteMapping = {
        {"尖刺", 0},  {"充能", 1},  {"狂热", 2},  {"幸运", 3},  {"恢复", 4},  {"空空如也", 5}, {"吸血", 6},
        {"致盲", 7},  {"冰冷", 8},  {"中毒", 9},  {"狂怒", 10}, {"治愈", 12}, {"疲惫", 13},    {"无敌", 14},
        {"无效", 15}, {"反弹", 16}, {"复活", 17}, {"抵挡", 18}, {"眩晕", 19},
    };
}

void ShowItemDescUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"))
        close->ButtonDown.Add([this] { OnCloseButton(); });
    BG = GetOrAddComponent<Platform::Image>("BG");
    BGT = GetOrAddComponent<Platform::Image>("BGT");
    Desc = GetOrAddComponent<Platform::UIText>("Desc");
    Name = GetOrAddComponent<Platform::UIText>("Name");
    // The name is shown as it is written: no tag in it ever becomes markup.
    if (Platform::UIText* name = Name.Get()) name->richText = false;
    Name_RectTransform = GetOrAddComponent<Platform::RectTransform>("Name");
    Desc_RectTransform = GetOrAddComponent<Platform::RectTransform>("Desc");
    parentRectTransform = GetOrAddComponent<Platform::RectTransform>("OptionsWindow");
    PositionOne = GetOrAddComponent<Platform::RectTransform>("PositionOne");
    PositionTwo = GetOrAddComponent<Platform::RectTransform>("PositionTwo");
    PositionThree = GetOrAddComponent<Platform::RectTransform>("PositionThree");
    outline = GetOrAddComponent<Platform::Outline>("BG (1)");
    canvas_ = uiObject ? uiObject->GetComponent<Platform::Canvas>() : nullptr;

    // A starting width of a fifth of the logical width; the first SizePass lays the description
    // out in it and then widens the panel to a quarter.
    if (Platform::RectTransform* panel = parentRectTransform.Get())
        panel->sizeDelta.x = float(Platform::kLogicalWidth / 5) / PixelsPerUnit();

    sprite1 = Velk::Tool::AAResources::LoadAsset<Platform::Sprite>(kBackgroundSprite);
    sprite2 = Velk::Tool::AAResources::LoadAsset<Platform::Sprite>(kBackgroundSprite);
    sprite3 = Velk::Tool::AAResources::LoadAsset<Platform::Sprite>(kBackgroundSprite);
    sprite4 = Velk::Tool::AAResources::LoadAsset<Platform::Sprite>(kBackgroundSprite);
    sprite5 = Velk::Tool::AAResources::LoadAsset<Platform::Sprite>(kBackgroundSprite);
    // All five sprites come from the same path, so checking the first one speaks for the rest.
    if (!sprite1) Platform::Log::Warning("{}: no sprite at {}", PrefabsPath, kBackgroundSprite);
}

void ShowItemDescUI::Open() {
    UIBase::Open();
    data = std::dynamic_pointer_cast<ShowItemDescUIData>(UIData);
    Platform::Canvas* canvas = canvas_.Get();
    if (!data) {
        // Nothing to describe: the panel stays hidden rather than show an earlier item.
        Platform::Log::Warning("{}: opened without an item's tooltip data; nothing is shown", PrefabsPath);
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    // If the item is already gone, the tint of the earlier opening stays and the opening goes on.
    if (const Item* item = data->_Item.Get()) {
        const Platform::Color tint = GetColorFromInt(item->ItemColor);
        if (Platform::Image* bgt = BGT.Get()) bgt->color = tint;
        if (Platform::Outline* o = outline.Get()) o->effectColor = tint;
    }
    if (canvas) canvas->SetEnabled(false);
    Opening().Forget();
}

Platform::Task<void> ShowItemDescUI::Opening() {
    Platform::GameObject* root = UIObject();
    if (!root) co_return;
    Platform::Scene& scene = root->scene();
    const std::shared_ptr<Platform::Lifeline> life = life_.Get();
    // Open leaves the texts alone and Update writes them, so measuring before a frame has passed
    // could size the panel for the earlier item.
    co_await Platform::Tasks::NextFrame(scene);
    // One pass is not enough, because each takes the description's width from the panel as the
    // pass before left it. With a logical width of 1000, 100 pixels per unit and no padding, the
    // first opening's first pass lays the text out 2 units wide and then sets the panel to 2.5;
    // the second wraps the text at 2.5 and corrects the height.
    for (int pass = 0; pass < 3; ++pass) {
        // Checked after each wait, since SizePass reads members and the screen may have been
        // destroyed meanwhile.
        if (!life->alive) co_return;
        SizePass(pass == 2);
        co_await Platform::Tasks::NextFrame(scene);
    }
}

void ShowItemDescUI::SizePass(bool last) {
    Platform::RectTransform* panel = parentRectTransform.Get();
    Platform::RectTransform* desc = Desc_RectTransform.Get();
    const float ppu = PixelsPerUnit();
    if (panel && desc) desc->sizeDelta.x = panel->sizeDelta.x - paddingX / ppu;
    // Called for its effect, and the returned size is dropped: a fitter on the label updates the
    // rectangle whose height is read just below.
    if (Platform::UIText* text = Desc.Get()) GetPreferredSize(*text);
    if (panel) {
        const Platform::RectTransform* name = Name_RectTransform.Get();
        // Description and name stacked, plus 10 logical pixels; a part that is missing counts as
        // no height.
        const float height = (desc ? desc->sizeDelta.y : 0) + (name ? name->sizeDelta.y : 0) + 10 / ppu;
        panel->sizeDelta = {float(Platform::kLogicalWidth / 4) / ppu, height};
    }
    // The canvas comes on only after the final size is set, so the earlier passes are not seen.
    if (last)
        if (Platform::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(true);
}

void ShowItemDescUI::Update() {
    UIBase::Update();
    const Item* item = data ? data->_Item.Get() : nullptr;
    if (!item) return;

    if (const Platform::Camera* camera = UICamera()) {
        // The item's place as a fraction of the screen width: on a screen 1000 wide, 100 gives 0.1
        // and PositionTwo, 500 gives PositionThree and 800 gives PositionOne. The limits belong to
        // the right-hand range, so exactly 0.3 is PositionThree and 0.6 is PositionOne.
        const float x = camera->WorldToScreenPoint(item->transform().Position()).x / Platform::Camera::ScreenWidth();
        const Platform::RectTransform* anchor = x < 0.3f   ? PositionTwo.Get()
                                                : x < 0.6f ? PositionThree.Get()
                                                           : PositionOne.Get();
        Platform::RectTransform* panel = parentRectTransform.Get();
        if (anchor && panel) panel->transform().SetPosition(anchor->transform().Position());
    }
    if (Platform::UIText* desc = Desc.Get()) {
        const ShowStrItemAbility* text = item->_ShowStrItemAbility.Get();
        // An item without an ability text clears the description, so nothing of an earlier item
        // remains.
        desc->text = text ? ReplaceThornsWithSprite(text->GetPropertiesString()) : std::string();
    }
    if (Platform::UIText* name = Name.Get()) name->text = item->ItemName;
}

std::string ShowItemDescUI::ReplaceThornsWithSprite(std::string_view input) const {
    // The tags put in are plain ASCII and the keywords are not, so a later keyword cannot match
    // inside an earlier tag. Each keyword works on the result of the one before it.
    std::string text = ReplaceUnbracketed(input, kStar, kStarSprite);
    for (const auto& [keyword, index] : buffSpriteMapping)
        text = ReplaceUnbracketed(text, keyword, "<sprite=" + std::to_string(index) + ">");
    return text;
}

// Numbers 1 to 8 give a tint at 0.3 opacity. Any other number, 0 and negatives included, gives a
// mid grey that is fully opaque.
Platform::Color ShowItemDescUI::GetColorFromInt(int colorInt) {
    switch (colorInt) {
        case 1:
            return {0.545f, 0.271f, 0.075f, 0.3f};
        case 2:
            return {0, 0, 1, 0.3f};
        case 3:
            return {0.502f, 0, 0.502f, 0.3f};
        case 4:
            return {0.502f, 0, 0.125f, 0.3f};
        case 5:
            return {0.1f, 0.1f, 0.1f, 0.3f};
        case 6:
            return {0.854f, 0.647f, 0.125f, 0.3f};
        case 7:
            return {0.118f, 0.565f, 1, 0.3f};
        case 8:
            return {1, 0.078f, 0.576f, 0.3f};
        default:
            return {0.5f, 0.5f, 0.5f, 1};
    }
}

// Only 2 to 5 have a sprite of their own; 1, 6, 7, 8 and unknown numbers share the first.
Platform::SpritePtr ShowItemDescUI::GetColorSprite(int colorInt) const {
    switch (colorInt) {
        case 2:
            return sprite2;
        case 3:
            return sprite3;
        case 4:
            return sprite4;
        case 5:
            return sprite5;
        default:
            return sprite1;
    }
}

Platform::Vec2 ShowItemDescUI::GetPreferredSize(Platform::UIText& text) const {
    const Platform::Camera* camera = UICamera();
    if (!camera) return {0, 0};
    // The fitter runs before the measuring, so the size returned belongs to the rectangle it
    // leaves. Without a camera neither happens and the size is zero.
    if (auto* fitter = text.gameObject().GetComponent<Platform::ContentSizeFitter>()) fitter->SetLayout(*camera);
    return text.GetPreferredSize(*camera);
}

// The tooltip closes on the item's release; the button only clicks.
void ShowItemDescUI::OnCloseButton() {}

// Prefers the UIManager's camera and falls back to the scene's main one. The result can be null,
// before the root exists for example, so callers check it.
const Platform::Camera* ShowItemDescUI::UICamera() const {
    if (auto* ui = Velk::Tool::UIManager::TryGetInstance())
        if (const Platform::Camera* camera = ui->uiCamera.Get()) return camera;
    const Platform::GameObject* root = UIObject();
    return root ? Platform::Camera::Main(root->scene()) : nullptr;
}

float ShowItemDescUI::PixelsPerUnit() const {
    const Platform::Camera* camera = UICamera();
    // Without a camera the screens' default view: 10 units of height.
    return camera ? camera->PixelsPerUnit() : float(Platform::kLogicalHeight) / 10;
}

}  // namespace Velk::Engine
