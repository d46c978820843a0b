#pragma once
// The item's skills: they listen to their triggers while the item lies in a grid, run once at a
// purchase, and write the skill lines and the keyword glossary of the item's description.
#include "battle/items/item_ability.hpp"
#include "battle/skills/skill.hpp"
#include "battle/skills/skill_item_type.hpp"

#include <string>
#include <vector>

namespace Velk::Engine {

/// Every item carries one. The grid calls Up when the item enters one of its lists and Down
/// before it leaves one, so the skills act for the fighter whose grid holds the item.
class SkillItemAbility : public ItemAbility {
public:
    /// Keyword flags of the skill texts; worked out from the skills at creation.
    SkillItemType _SkillItemType = SkillItemType::无;
    bool isInit = false;
    /// This item object's own skills, in order.
    std::vector<Skill> AllSkill;

    /// The base step, then every skill's Owner becomes this ability, then the keyword flags.
    void OnValidate() override;
    /// The same as the authoring step's last two parts, as no authoring step runs here.
    void Init() override;
    void Up();
    void Down();
    /// The purchase skills, once; the shop calls it after taking the money and before placing
    /// the item. Skills that need a fighter do nothing then, as the item has none yet.
    void BuySuccess();
    bool HasSkillItemType(SkillItemType type) const;
    /// The skill lines, then one glossary line per keyword flag, joined by line breaks.
    std::string GetDescriptionsForSkillIdList() const;
    void CheckAndSetSkillItemType();
};

}  // namespace Velk::Engine
