/*
 * Numbers skills by their place in the list and returns deep copies by id.
 */
#include "battle/skills/skill_manager.hpp"

namespace Velk::Engine {

void SkillManager::AssignIds() {
    for (std::size_t i = 0; i < AllSkill.size(); ++i) AllSkill[i].id = static_cast<int>(i);
}

std::optional<Skill> SkillManager::GetSkillByID(int skillID) const {
    // Compares the stored id, not the index, so reordering the list after AssignIds does not
    // change the match.
    for (const Skill& skill : AllSkill)
        if (skill.id == skillID) return skill.DeepClone();
    return std::nullopt;
}

}  // namespace Velk::Engine
