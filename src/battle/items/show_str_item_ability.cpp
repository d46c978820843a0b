/*
 * Builds the tooltip text of the owner item in a fixed order: storage line, weapon stats, skill
 * lines, then quality and tags. The weapon and skill parts come from the item's other abilities
 * and are left out when those are absent. Nothing is cached, so each call reads the item's present
 * numbers.
 */
#include "battle/items/show_str_item_ability.hpp"

#include "battle/items/item.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/text.hpp"

#include <array>
#include <regex>
#include <string_view>

namespace Velk::Engine {

PLATFORM_COMPONENT(ShowStrItemAbility, "ShowStrItemAbility", Inherit<ItemAbility>());

namespace {
struct TagWord {
    ItemTag tag;
    std::string_view prefix;
};
// The order here is the order on screen. The shown word may differ from the tag's own name: 护盾
// prints as [盾牌] and 背包 as [储物].
constexpr std::array kTagWords{
    TagWord{ItemTag::武器, "[武器] "}, TagWord{ItemTag::护盾, "[盾牌] "}, TagWord{ItemTag::饰品, "[饰品] "},
    TagWord{ItemTag::食物, "[食物] "}, TagWord{ItemTag::宝石, "[宝石] "}, TagWord{ItemTag::飞剑, "[飞剑] "},
    TagWord{ItemTag::背包, "[储物] "}, TagWord{ItemTag::蛋, "[蛋] "},     TagWord{ItemTag::火, "[火] "},
    TagWord{ItemTag::专属, "[专属] "}, TagWord{ItemTag::秘籍, "[秘籍] "},
};
}  // namespace

std::string ShowStrItemAbility::GetItemColorPrefix(int itemColor) {
    switch (itemColor) {
        case 1:
            return "<color=#808080>凡</color> ";
        case 2:
            return "<color=#00FF00>灵</color> ";
        case 3:
            return "<color=#8A2BE2>天</color> ";
        case 4:
            return "<color=#FFA500>玄</color> ";
        case 5:
            return "<color=#FF4500>道</color> ";
        default:
            return "<color=#FFFFFF>未知</color> ";
    }
}

std::string ShowStrItemAbility::GetItemTagPrefix(ItemTag itemTag) {
    std::string prefix;
    // Each bit is tested by itself, so 武器 with 火 (1 + 256 = 257) gives "[武器] [火] ".
    for (const TagWord& w : kTagWords)
        if ((itemTag & w.tag) == w.tag) prefix += w.prefix;
    return prefix;
}

std::string ShowStrItemAbility::GetPropertiesString() const {
    const Item* item = Owner.Get();
    if (!item) return {};
    std::string text;
    if (item->HasTag(ItemTag::背包)) text += "增加" + Platform::Text::FormatGeneral(item->SharpCount) + "储物空间\n";
    // Read every frame by the open tooltip: a weapon template without its ability shows no stats
    // rather than a line of log per frame.
    if (item->HasTag(ItemTag::武器))
        if (const WeaponItemAbility* weapon = item->_WeaponItemAbility.Get()) text += weapon->GetPropertiesString();
    // Asked of every item, weapon or not, since a bag or an ornament can carry skills too.
    if (const SkillItemAbility* skills = item->_SkillItemAbility.Get()) text += skills->GetDescriptionsForSkillIdList();
    text += '\n';
    text += GetItemColorPrefix(item->ItemColor);
    text += GetItemTagPrefix(item->_ItemTag);
    return text;
}

std::string ShowStrItemAbility::str() const {
    // Static, so the pattern is compiled once. The lazy groups stop at the nearest closing tag,
    // which keeps neighbouring pairs apart.
    static const std::regex tags("<color=.*?>(.*?)</color>");
    return std::regex_replace(GetPropertiesString(), tags, "$1");
}

}  // namespace Velk::Engine
