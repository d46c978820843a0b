/*
 * Gives an item's skills their owner, passes grid and purchase events on to them, and builds the
 * item's description. The keyword flags come from the finished skill texts, so owners are set
 * before the texts are searched. The same flags later choose the glossary lines that follow the
 * skill lines.
 */
#include "battle/skills/skill_item_ability.hpp"

#include "platform/assets/component_registry.hpp"

#include <array>
#include <string_view>

namespace Velk::Engine {

PLATFORM_COMPONENT(SkillItemAbility, "SkillItemAbility", Inherit<ItemAbility>(),
                   Field("_SkillItemType", &SkillItemAbility::_SkillItemType),
                   Field("AllSkill", &SkillItemAbility::AllSkill));

namespace {

// One table row: when word occurs in a skill line, flag is set. A row with an empty header, such
// as 荆棘, still sets its flag but adds no text.
struct Keyword {
    SkillItemType flag;
    std::string_view word;
    std::string_view header;  // empty: no glossary line
    std::string_view body;
};

// In flag order, which is also the glossary's order.
constexpr std::array<Keyword, 20> kKeywords{{
    {SkillItemType::荆棘, "荆棘", "", ""},
    {SkillItemType::致盲, "致盲", "致盲<color=yellow>[瞳影障目]</color>:", "每层降低5%命中率，瞳目受阻，难以锁定。"},
    {SkillItemType::狂热, "狂热",
     "狂热<color=yellow>[炙焰狂暴]</color>:", "每层使所有物品触发快2%，炙热如焰，燃尽敌人。"},
    {SkillItemType::恢复, "恢复",
     "恢复<color=yellow>[生机复苏]</color>:", "每2秒，每层恢复1点生命值，生机回流，伤痕尽愈。"},
    {SkillItemType::充能, "充能", "充能<color=yellow>[灵力贯通]</color>:", "每层增强1点武器伤害，灵力贯通，威能倍增。"},
    {SkillItemType::幸运, "幸运", "幸运<color=yellow>[天眼精通]</color>:", "每点增加5%命中率，天命垂青，必中无疑。"},
    {SkillItemType::魔法, "魔法", "魔法<color=yellow>[灵力凝聚]</color>:", "魔法物品的消耗品，凝聚灵力，运转法则。"},
    {SkillItemType::尖刺, "尖刺",
     "尖刺<color=yellow>[金刚罩]</color>:", "当被敌人用近战武器击中时，每层造成1点伤害（最高造成100%伤害的量）"},
    {SkillItemType::吸血, "吸血", "吸血<color=yellow>[吸纳敌血]</color>:",
     "当使用近战武器击中敌人时，每层恢复1点生命值（最高恢复100%伤害的量），吸纳敌血，续命无忧。"},
    {SkillItemType::冰冷, "冰冷",
     "冰冷<color=yellow>[寒气弥漫]</color>:", "每层使所有物品触发慢2%，寒气弥漫，动作迟缓。"},
    {SkillItemType::中毒, "中毒",
     "中毒<color=yellow>[毒素侵体]</color>:", "每2秒，每层造成1点伤害，毒素侵体，生机渐灭。"},
    {SkillItemType::狂战士之怒, "狂战士之怒",
     "狂战士之怒<color=yellow>[怒火中烧]</color>:", "狂战士会进入更强的状态，怒火中烧，威力倍增。"},
    {SkillItemType::护盾, "护盾", "护盾<color=yellow></color>:",
     "每层吸收1点伤害，有些伤害源会绕过护甲并直接对生命值造成伤害，结界守护，护体无惧。"},
    {SkillItemType::治愈, "治愈", "治愈<color=yellow>[神圣术法]</color>:", "获得生命值，神圣术法，疗伤救命。"},
    {SkillItemType::无敌, "无敌",
     "无敌<color=yellow>[真诀护身]</color>:", "在一定时间内防止受到任何伤害，真诀护身，无敌无碍。"},
    {SkillItemType::无效, "无效", "无效<color=yellow>[玄功无效]</color>:", "防止获得增益效果，玄功无效，增益尽失。"},
    {SkillItemType::反弹, "反弹",
     "反弹<color=yellow>[天符反弹]</color>:", "反弹下一个减益到你对手身上，天符反弹，减益回击。"},
    {SkillItemType::复活, "复活",
     "复活<color=yellow>[灵魂再生]</color>:", "玩家不会死亡，而是恢复健康并且战斗继续，灵魂再生，生还之术。"},
    {SkillItemType::抵挡, "抵挡", "抵挡<color=yellow>[护盾御障]</color>:", "防止造成减益效果，护盾御障，减益无效。"},
    {SkillItemType::眩晕, "眩晕",
     "眩晕<color=yellow>[符咒定身]</color>:", "暂停所有物品冷却一段时间，符咒定身，冷却暂停。"},
}};

}  // namespace

void SkillItemAbility::OnValidate() {
    ItemAbility::OnValidate();
    for (Skill& skill : AllSkill) skill.Owner = this;
    CheckAndSetSkillItemType();
}

void SkillItemAbility::Init() {
    ItemAbility::Init();
    // Copying a skill copies its Owner too, so a skill copied from another item names that item's
    // ability until this loop runs.
    for (Skill& skill : AllSkill) skill.Owner = this;
    CheckAndSetSkillItemType();
}

// AllSkill must keep its size from here until Down: growing the vector can move the skills to new
// storage, and a moved skill is not subscribed.
void SkillItemAbility::Up() {
    for (Skill& skill : AllSkill) skill.Up();
}

void SkillItemAbility::Down() {
    for (Skill& skill : AllSkill) skill.Down();
}

void SkillItemAbility::BuySuccess() {
    for (Skill& skill : AllSkill) skill.BuySuccess();
}

// True only when every bit of type is set: with flags 384 (致盲 128 and 狂热 256), asking for 256
// gives true and 512 gives false. Asking for 无 is true for any flags.
bool SkillItemAbility::HasSkillItemType(SkillItemType type) const { return (_SkillItemType & type) == type; }

void SkillItemAbility::CheckAndSetSkillItemType() {
    // Starting from zero drops flags of skills that have since changed or left the list.
    _SkillItemType = SkillItemType::无;
    for (const Skill& skill : AllSkill) {
        const std::string line = skill.GetFullDescriptionInfo();
        // A plain substring search, and one line can set several flags: a text with 狂热 and 冰冷
        // gives 256 | 32768 = 33024.
        for (const Keyword& k : kKeywords)
            if (line.find(k.word) != std::string::npos) _SkillItemType = _SkillItemType | k.flag;
    }
}

std::string SkillItemAbility::GetDescriptionsForSkillIdList() const {
    std::string text;
    // A separate flag rather than a test for empty text, so an empty first line still gets its
    // line break.
    bool first = true;
    auto line = [&](const std::string& l) {
        if (!first) text += '\n';
        first = false;
        text += l;
    };
    for (const Skill& skill : AllSkill) line(skill.GetFullDescriptionInfo());
    for (const Keyword& k : kKeywords) {
        // Reads the flags of the last CheckAndSetSkillItemType call, so a change to AllSkill needs
        // that call before the glossary follows it.
        if (k.header.empty() || !HasSkillItemType(k.flag)) continue;
        line(std::string(k.header) + Skill::ColorNumbersInString(k.body, Skill::kNumberYellow));
    }
    return text;
}

}  // namespace Velk::Engine
