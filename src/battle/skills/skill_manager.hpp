#pragma once
// The authoring library of skills. Nothing uses it while the game runs.
#include "battle/skills/skill.hpp"

#include <optional>
#include <vector>

namespace Velk::Engine {

/// A plain asset: a list of skills whose ids are their indexes.
class SkillManager {
public:
    std::vector<Skill> AllSkill;

    /// The authoring step: every skill's id becomes its index.
    void AssignIds();
    /// A deep copy of the first skill with that id, or nothing.
    std::optional<Skill> GetSkillByID(int skillID) const;
};

}  // namespace Velk::Engine
