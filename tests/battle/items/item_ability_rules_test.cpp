/*
 * Writes a small item prefab as JSON text for each case, stores it under a test address and checks
 * the verdict its template gets. Two flags decide which ability components go in and the skill
 * list is pasted in raw, so a case states only what makes it pass or be refused.
 */
#include "battle/items/item.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Velk::Engine {
namespace {

using ItemAbilityRules = AssetsTest::TempAssets;

// The weapons and skills rely on these; a template that breaks one yields no item and says why.
TEST_F(ItemAbilityRules, WeaponsNeedAFillAndToolsAndWeaponSkillsNeedAWeapon) {
    // skills holds JSON objects that go between the brackets of AllSkill, so an empty text means
    // no skills. problem is null where the template should pass, otherwise it is the complaint
    // expected.
    struct Case {
        const char* name;
        int itemType;
        bool weapon, fill;
        const char* skills;
        const char* problem;
    };
    // BagWithTimer and BagWithTimerAndWeapon share one skill and differ only in weapon and fill,
    // which turns a refusal into a pass. Skills count from 0: BagWithOwnHit expects skill 1 to be
    // blamed, so its first entry is acceptable.
    const Case cases[] = {
        {"ToolWithBoth", 1, true, true, "", nullptr},
        {"WeaponWithoutFill", 1, true, false, "", "needs a FillItemAbility"},
        {"ToolWithoutWeapon", 1, false, false, "", "every tool needs a WeaponItemAbility"},
        {"PlainBag", 0, false, false, R"({"skillType": 0, "_SkillEffect": 9, "value1": 0.1})", nullptr},
        {"BagWithTimer", 0, false, false, R"({"skillType": 5, "_SkillEffect": 10, "value1": 1})", "skill 0"},
        {"BagWithOwnHit", 0, false, false, R"({"skillType": 0, "_SkillEffect": 7}, {"skillType": 3})", "skill 1"},
        {"BagWithNextDamage", 0, false, false, R"({"skillType": 0, "_SkillEffect": 1, "value1": 2})", "skill 0"},
        {"BagWithWeaponGain", 0, false, false, R"({"skillType": 0, "_SkillEffect": 8, "value1": 0})", "skill 0"},
        {"BagWithHealthGain", 0, false, false, R"({"skillType": 0, "_SkillEffect": 2, "value1": 1})", nullptr},
        {"BagWithTimerAndWeapon", 0, true, true, R"({"skillType": 5, "_SkillEffect": 10, "value1": 1})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The one-cell shape agrees across its three fields in every case, so a refusal has to
        // come from elsewhere.
        std::string components = std::string(R"({"type": "Item", "fields": {"_ItemType": )") +
                                 std::to_string(c.itemType) +
                                 R"(, "Sharp_Array": [[1]], "Sharp_List": [1], "SharpCount": 1,)"
                                 R"( "_SkillItemAbility": "", "_ShowStrItemAbility": ""}})";
        components += std::string(R"(, {"type": "SkillItemAbility", "fields": {"AllSkill": [)") + c.skills + "]}}";
        components += R"(, {"type": "ShowStrItemAbility"})";
        if (c.weapon) components += R"(, {"type": "WeaponItemAbility", "fields": {"cooldown": 2}})";
        if (c.fill) components += R"(, {"type": "FillItemAbility"})";
        const std::string address = std::string("Assets/Tests/") + c.name + ".prefab";
        Put(address, std::string(R"({"name": "X", "components": [)") + components + "]}");
        AssetsTest::ExpectTemplateVerdict(address, c.problem);
    }
}

}  // namespace
}  // namespace Velk::Engine
