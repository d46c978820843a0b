// Template rules that the weapons and skills rely on. A template that breaks one yields no item.
#include "battle/items/fill_item_ability.hpp"
#include "battle/items/item.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/assets/component_registry.hpp"

#include <fmt/format.h>

namespace Velk::Engine {
namespace {

// Skills whose trigger or effect reaches the item's own weapon.
bool NeedsWeapon(const Skill& skill) {
    using Effect = Skill::SkillEffect;
    if (skill.skillType == SkillType::击中对手 || skill.skillType == SkillType::每几秒) return true;
    if (skill._SkillEffect == Effect::下次攻击造成伤害) return true;
    return (skill._SkillEffect == Effect::每有一个星获取属性 || skill._SkillEffect == Effect::获取属性) &&
           skill.value1 == 0;
}

[[maybe_unused]] const bool kAbilityRules = [] {
    Platform::Types::AddCheck<Item>([](const Item& item, Platform::Problems& problems) {
        const Platform::GameObject& object = item.gameObject();
        const bool weapon = object.GetComponent<WeaponItemAbility>() != nullptr;
        if (weapon && !object.GetComponent<FillItemAbility>())
            problems.Add("Item: a WeaponItemAbility needs a FillItemAbility beside it to show its cooldown");
        // Star spots and a bag's cooldown skill can reach any tool.
        if (!weapon && item._ItemType == ItemType::Tool)
            problems.Add("Item: every tool needs a WeaponItemAbility (star spots and bags reach its weapon)");
        if (weapon) return;
        if (const SkillItemAbility* skills = object.GetComponent<SkillItemAbility>())
            for (std::size_t i = 0; i < skills->AllSkill.size(); ++i)
                if (NeedsWeapon(skills->AllSkill[i]))
                    problems.Add(fmt::format("Item: skill {} acts on the item's own weapon, which it lacks", i));
    });
    return true;
}();

}  // namespace
}  // namespace Velk::Engine
