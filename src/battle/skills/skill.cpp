/*
 * Carries out a single item skill: a trigger type picks the event to listen to, an effect type
 * picks what happens, and the numbers value1 to value3 mean something different for each effect.
 * Up subscribes to an event of the fighter, its health, the weapon or the star ability, and each
 * raise runs the effect; Down undoes this. Purchase skills have no event and are run by a direct
 * call. The describing methods switch over the same types and numbers as the effects, so a change
 * of meaning on one side must be made on the other.
 */
#include "battle/skills/skill.hpp"

#include "battle/fighter/buff_base.hpp"
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/holder_link.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/star_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"
#include "platform/serial/base64.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <regex>

namespace Velk::Engine {

// The fields registered by name are the skill's data; the subscription and the counted weapon
// belong to a running skill and are not listed.
PLATFORM_RECORD(Skill, "Skill", Field("Owner", &Skill::Owner), Field("id", &Skill::id),
                Field("skillType", &Skill::skillType), Field("_SkillEffect", &Skill::_SkillEffect),
                Field("value1", &Skill::value1), Field("value2", &Skill::value2), Field("value3", &Skill::value3),
                Field("value4", &Skill::value4), Field("value5", &Skill::value5));

namespace {

using Platform::TruncateToInt;
using Platform::Text::FormatGeneral;
using Effect = Skill::SkillEffect;

std::string F(float v) { return FormatGeneral(v); }

// Whole-number products of skills saturate instead of overflowing.
int SaturatingProduct(int a, int b) { return Platform::TruncateToInt(double(std::int64_t(a) * std::int64_t(b))); }

// Tries the character's direct reference first and searches its abilities only when that is empty;
// the result may still be null, which callers check.
CharacterShield* ShieldOf(Character& c) {
    if (CharacterShield* s = c._CharacterShield.Get()) return s;
    return c.GetAbility<CharacterShield>();
}

CharacterHandleBlue* ManaOf(Character& c) {
    if (CharacterHandleBlue* m = c._CharacterHandleBlue.Get()) return m;
    return c.GetAbility<CharacterHandleBlue>();
}

// The player's fighter: the one that owns the player's grid.
Character* PlayerFighter(const Platform::Scene& scene) {
    // Every link from the holder to the character may be absent, and any gap gives null.
    const PlayerInventoryHolder* holder = scene.FindObjectOfType<PlayerInventoryHolder>();
    const Inventory* grid = holder ? holder->PlayerInventory() : nullptr;
    const CharacterHandleInventory* owner = grid ? grid->Owner.Get() : nullptr;
    return owner ? owner->Owner_Character.Get() : nullptr;
}

// The enum text of a tag value: the names of its bits in ascending order, joined by ", ".
std::string TagText(ItemTag tags) {
    static constexpr std::array<std::pair<int, const char*>, 12> names{{
        {1, "武器"},
        {2, "护盾"},
        {4, "饰品"},
        {8, "食物"},
        {16, "宝石"},
        {32, "飞剑"},
        {64, "背包"},
        {128, "蛋"},
        {256, "火"},
        {512, "专属"},
        {1024, "秘籍"},
        {2048, "杂物"},
    }};
    const int value = int(tags);
    if (value == 0) return "无";
    std::string text;
    // Collects the bits that had a name, to compare with the whole value at the end. 257 gives
    // "武器, 火", while 4097 contains the unnamed bit 4096 and so prints as "4097".
    int covered = 0;
    for (const auto& [bit, name] : names) {
        if ((value & bit) == 0) continue;
        covered |= bit;
        if (!text.empty()) text += ", ";
        text += name;
    }
    // Bits without a name print as the number, as the enum text does.
    return covered == value ? text : std::to_string(value);
}

}  // namespace

// The way from the skill to its item; the fighter, weapon and star lookups all start here and give
// null or 0 when the ability or the item is gone.
Item* Skill::OwnerItem() const {
    const SkillItemAbility* ability = Owner.Get();
    return ability ? ability->Owner.Get() : nullptr;
}

// Looked up at each call and not stored, so a skill acts for whoever holds the item at that
// moment.
Character* Skill::FighterNow() const {
    const Item* item = OwnerItem();
    return item ? FighterOf(*item) : nullptr;
}

WeaponItemAbility* Skill::ItemWeapon() const {
    const Item* item = OwnerItem();
    return item ? item->_WeaponItemAbility.Get() : nullptr;
}

int Skill::Stars() const {
    const Item* item = OwnerItem();
    return item ? static_cast<int>(item->StarItem_List.size()) : 0;
}

// Here value1 is a selector and not an amount: 0 raises the weapon's damage, 1 the maximum health,
// 2 the money, and any other value does nothing. GetAttstr names the same three codes.
void Skill::GainAttribute(int n) {
    if (value1 == 0) {
        if (WeaponItemAbility* weapon = ItemWeapon()) weapon->AddDamage(float(n));
    } else if (value1 == 1) {
        Character* fighter = FighterNow();
        if (Health* health = fighter ? fighter->Player_Health.Get() : nullptr) health->AddMaxHP_float(float(n));
    } else if (value1 == 2) {
        if (Character* fighter = FighterNow()) fighter->AddMoney(n);
    }
}

// Runs at every raise of the chosen event. The opponent is reached through the fighter, so without
// a fighter both are null, and an effect whose receiver is absent is skipped silently.
void Skill::SKillOne() {
    Character* fighter = FighterNow();
    Character* enemy = fighter ? fighter->Enemy_Character.Get() : nullptr;
    switch (_SkillEffect) {
        case Effect::获得Buffer:
            // The buff's id is value2 and its layers are value1. Both are stored as floats and cut
            // to whole numbers, so 2.9 counts as 2.
            if (fighter) fighter->AddBuff(TruncateToInt(value2), TruncateToInt(value1));
            break;
        case Effect::下次攻击造成伤害:
            if (WeaponItemAbility* weapon = ItemWeapon()) weapon->AddNextDamage(value1);
            break;
        case Effect::每有一个星获取属性:
            // Three stars with a value2 of 2 give 6 points of the attribute that value1 selects.
            GainAttribute(SaturatingProduct(Stars(), TruncateToInt(value2)));
            break;
        case Effect::对手获得Buffer:
            if (enemy) enemy->AddBuff(TruncateToInt(value2), TruncateToInt(value1));
            break;
        case Effect::摧毁护盾:
            if (CharacterShield* shield = enemy ? ShieldOf(*enemy) : nullptr) {
                // Stops at zero: a shield of 5 hit for 8 ends at 0, not at -3. The event follows
                // the write, so listeners read the new amount.
                const float left = shield->Shield_float - value1;
                shield->Shield_float = left > 0 ? left : 0;
                shield->ChangeShield.Raise();
            }
            break;
        case Effect::对手几率获得Buffer:
            if (!enemy) break;
            if (enemy->scene().random().Value() > value3) enemy->AddBuff(TruncateToInt(value2), TruncateToInt(value1));
            break;
        case Effect::几率减免伤害移除耐力:
            if (!fighter) break;
            if (fighter->scene().random().Value() > value3) {
                if (Health* health = fighter->Player_Health.Get()) health->_Damage_Info.Damage_float -= value1;
                if (CharacterHandleBlue* mana = enemy ? ManaOf(*enemy) : nullptr) mana->ReduceMP_float(value2);
            }
            break;
        case Effect::恢复生命和耐力:
            if (!fighter) break;
            // Health and mana are handled separately; the absence of one does not hold back the
            // other.
            if (Health* health = fighter->Player_Health.Get()) health->AddHP_float(value1);
            if (CharacterHandleBlue* mana = ManaOf(*fighter)) mana->AddMP_float(value2);
            break;
        case Effect::获取属性:
            GainAttribute(TruncateToInt(value2));
            break;
        case Effect::背包内物品获取冷却:
            if (const Item* item = OwnerItem()) {
                // Works on a copy of the list, so a change to the bag's contents cannot disturb
                // the loop. Each run lowers the rate again: with value1 at 0.1, a tool's cooldown
                // factor goes from 1 to 0.9, then to 0.8.
                const auto tools = item->BackPackInItem_List;
                for (const auto& ref : tools)
                    if (Item* tool = ref.Get())
                        if (WeaponItemAbility* weapon = tool->_WeaponItemAbility.Get()) weapon->cooldownRate -= value1;
            }
            break;
        case Effect::获得护盾:
            if (CharacterShield* shield = fighter ? ShieldOf(*fighter) : nullptr) {
                shield->Shield_float += value1;
                shield->ChangeShield.Raise();
            }
            break;
        case Effect::每有一个星获取Buffer:
            // The roles are swapped against the other buff effects: here value1 is the buff's id
            // and value2 the layers per star. Four stars with a value2 of 2 add 8 layers.
            if (fighter) fighter->AddBuff(TruncateToInt(value1), SaturatingProduct(Stars(), TruncateToInt(value2)));
            break;
        case Effect::第下攻击双倍伤害:
            // value1 serves as the counter. Starting from 0, the third call brings it to 3 and
            // doubles that attack; later calls move past 3 and double nothing. On the attackBefore
            // trigger the damage is already rolled but not yet dealt, so the doubling reaches the
            // target.
            value1 += 1;
            if (value1 == 3 && fighter)
                if (WeaponItemAbility* current = fighter->Current_WeaponItemAbility.Get()) current->randomDamage *= 2;
            break;
        case Effect::获得灵石: {
            const SkillItemAbility* ability = Owner.Get();
            // Found through the scene and not through the item's grid, so it also works for an
            // item that has just been bought and lies in no grid yet.
            if (Character* player = ability ? PlayerFighter(ability->scene()) : nullptr)
                player->AddMoney(TruncateToInt(value1));
            break;
        }
    }
}

// Calling it twice is harmless, since the leading Down leaves at most one subscription and one
// count. If the object that owns the event cannot be reached now, the skill stays unsubscribed
// until Up is called again.
void Skill::Up() {
    Down();
    Item* item = OwnerItem();
    Character* fighter = item ? FighterOf(*item) : nullptr;
    Health* health = fighter ? fighter->Player_Health.Get() : nullptr;
    WeaponItemAbility* weapon = item ? item->_WeaponItemAbility.Get() : nullptr;
    Platform::Event<>* event = nullptr;
    switch (skillType) {
        case SkillType::战斗开始时:
            event = fighter ? &fighter->BattleStart : nullptr;
            break;
        case SkillType::星的武器击中对手:
            // This event belongs to the star ability, which forwards the hits of partner weapons,
            // so the skill need not follow the star list itself.
            if (StarAbility* star = item ? item->_StarAbility.Get() : nullptr) event = &star->StarHit;
            break;
        case SkillType::对手攻击落空:
            event = health ? &health->Missed_Damage : nullptr;
            break;
        case SkillType::击中对手:
            event = weapon ? &weapon->onHit : nullptr;
            break;
        case SkillType::受到攻击:
            event = health ? &health->Before_Damage : nullptr;
            break;
        case SkillType::每几秒:
            event = weapon ? &weapon->ItemTriggle : nullptr;
            break;
        case SkillType::攻击前触发:
            event = fighter ? &fighter->attackBefore : nullptr;
            break;
        case SkillType::购买成功触发:
            // Leaves the event null on purpose: BuySuccess runs this kind directly.
            break;
    }
    if (!event) return;
    // The callback holds a bare pointer to this skill, so the object must stay at its address
    // while it is subscribed.
    subscription_ = event->Connect([this] { SKillOne(); });
    // The count is what keeps the cooldown of a non-weapon item running; at 0 its Update returns
    // early and the trigger is never raised. The weapon is not null here, because the event was
    // taken from it.
    if (skillType == SkillType::每几秒) {
        weapon->ItemTriggle_EventCount += 1;
        countedOn_ = weapon;
    }
}

// Lowers the count on the weapon remembered by Up, not on the one the item has now, and then
// forgets it, so a second Down cannot subtract twice.
void Skill::Down() {
    subscription_.Disconnect();
    if (WeaponItemAbility* weapon = countedOn_.Get()) weapon->ItemTriggle_EventCount -= 1;
    countedOn_.Reset();
}

void Skill::BuySuccess() {
    if (skillType == SkillType::购买成功触发) SKillOne();
}

std::string Skill::GetSkillTypeDescription(SkillType type) const {
    switch (type) {
        case SkillType::战斗开始时:
            return "战斗开始时";
        case SkillType::星的武器击中对手:
            return "星的武器击中对手";
        case SkillType::对手攻击落空:
            return "对手攻击落空";
        case SkillType::击中对手:
            return "击中对手";
        case SkillType::受到攻击:
            return "受到攻击";
        case SkillType::每几秒:
            // Shows the cooldown with the fighter's buffs included, so 2.5 seconds reads 每2.5秒;
            // without a weapon ability the general wording is used.
            if (const WeaponItemAbility* weapon = Owner.Get() ? ItemWeapon() : nullptr)
                return "每" + F(weapon->Getcooldown()) + "秒";
            return "每几秒";
        case SkillType::攻击前触发:
            return "攻击前触发";
        case SkillType::购买成功触发:
            return "整局触发一次";
    }
    // Reached by a number outside the enum, which is possible because the type can be cast from a
    // plain integer.
    return std::to_string(int(type));
}

std::string Skill::getBufferName(int ID) { return std::string(BuffDisplayName(ID)); }

// The unit words for the codes of GainAttribute, written to follow directly after the amount.
std::string Skill::GetAttstr() const {
    if (value1 == 0) return "点武器伤害";
    if (value1 == 1) return "点最大生命值";
    if (value1 == 2) return "个灵石";
    return {};
}

std::string Skill::EffectDeac() const {
    auto buff = [](float id) { return getBufferName(TruncateToInt(id)); };
    const Item* item = OwnerItem();
    // The star type may combine several tags, which are then listed with commas; a skill without
    // an item uses the plain word for a star.
    const std::string starWord = item ? TagText(item->_StarType) : "星";
    switch (_SkillEffect) {
        case Effect::获得Buffer:
            return fmt::format("获得{}层{}。", F(value1), buff(value2));
        case Effect::下次攻击造成伤害:
            return fmt::format("{}下次攻击造成伤害+{}。", item ? item->ItemName : "本体", F(value1));
        case Effect::每有一个星获取属性:
            return fmt::format("每有一个星的{}，提供{}{}。", starWord, F(value2), GetAttstr());
        case Effect::对手获得Buffer:
            return fmt::format("向对手施加{}层{}。", F(value1), buff(value2));
        case Effect::摧毁护盾:
            return fmt::format("摧毁{}点护盾。", F(value1));
        case Effect::对手几率获得Buffer:
            return fmt::format("将有{}%的几率向对手施加{}层{}。", F(value3 * 100.f), F(value1), buff(value2));
        case Effect::几率减免伤害移除耐力:
            return fmt::format("将有{}%的几率减免{}伤害和消耗对方{}点真气。", F(value3 * 100.f), F(value1), F(value2));
        case Effect::恢复生命和耐力:
            return fmt::format("回复{}点生命和{}点真气。", F(value1), F(value2));
        case Effect::获取属性:
            return fmt::format("提供{}{}。", F(value2), GetAttstr());
        case Effect::背包内物品获取冷却:
            return fmt::format("储物碎片内所有物品冷却减少{}%。", F(value1 * 100.f));
        case Effect::获得护盾:
            return fmt::format("获得{}点护盾。", F(value1));
        case Effect::每有一个星获取Buffer:
            return fmt::format("每有一个星的{}，提供{}{}。", starWord, F(value2), buff(value1));
        case Effect::第下攻击双倍伤害:
            return "第三下攻击双倍伤害。";
        case Effect::获得灵石:
            return fmt::format("获得{}灵石。", F(value1));
    }
    return {};
}

// Wraps every run of ASCII digits in a colour tag and copies all other bytes unchanged. In 1.5 the
// 1 and the 5 get a tag each and the point stays outside. UTF-8 text passes through whole, since
// the bytes of its multibyte characters lie outside the digit range.
std::string Skill::ColorNumbersInString(std::string_view input, Platform::Color color) {
    auto channel = [](float c) {
        // NaN is caught first because clamp would let it through and rounding it has no defined
        // result. A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
        const float clamped = std::isnan(c) ? 0.f : std::clamp(c, 0.f, 1.f);
        return static_cast<int>(std::lround(clamped * 255.f));
    };
    const std::string open =
        fmt::format("<color=#{:02X}{:02X}{:02X}>", channel(color.r), channel(color.g), channel(color.b));
    std::string out;
    out.reserve(input.size() * 2);
    std::size_t i = 0;
    while (i < input.size()) {
        if (input[i] < '0' || input[i] > '9') {
            out += input[i++];
            continue;
        }
        std::size_t end = i;
        while (end < input.size() && input[end] >= '0' && input[end] <= '9') ++end;
        out += open;
        out.append(input.substr(i, end - i));
        out += "</color>";
        i = end;
    }
    return out;
}

// Only the effect part has its numbers coloured; a cooldown in the trigger part keeps the
// heading's colour. The number tags lie inside the white pair, so the result contains nested tags.
std::string Skill::GetFullDescriptionInfo() const {
    return "<color=#E7EC86>" + GetSkillTypeDescription(skillType) + ":</color><color=#FFFFFF>" +
           ColorNumbersInString(EffectDeac(), kNumberYellow) + "</color>";
}

std::string Skill::str() const {
    // Matches each opening or closing tag by itself, not in pairs, so nested colours are removed
    // completely.
    static const std::regex tags("<\\/?color.*?>");
    return std::regex_replace(GetFullDescription(), tags, "");
}

// Copies by way of JSON text and Base64. The listed keys must match those read back below, so a
// new data field has to be added in both places. The copy starts unsubscribed and needs its own
// Up.
Skill Skill::DeepClone() const {
    const nlohmann::json written = {
        {"id", id},
        {"skillType", int(skillType)},
        {"_SkillEffect", int(_SkillEffect)},
        {"value1", value1},
        {"value2", value2},
        {"value3", value3},
        {"value4", value4},
        {"value5", value5},
    };
    Skill copy;
    // The owner is a reference and not part of the written data, so it is handed over directly,
    // before anything can fail.
    copy.Owner = Owner;
    const std::optional<std::string> bytes = Platform::Base64::Decode(Platform::Base64::Encode(written.dump()));
    // With exceptions switched off, unreadable text gives a discarded value, which is not an
    // object; the copy then returns with its owner and default numbers.
    const nlohmann::json read = bytes ? nlohmann::json::parse(*bytes, nullptr, false) : nlohmann::json();
    if (!read.is_object()) {
        Platform::Log::Error("a skill did not read back from its copy");
        return copy;
    }
    copy.id = read.value("id", 0);
    copy.skillType = SkillType(read.value("skillType", 0));
    copy._SkillEffect = Effect(read.value("_SkillEffect", 0));
    copy.value1 = read.value("value1", 0.f);
    copy.value2 = read.value("value2", 0.f);
    copy.value3 = read.value("value3", 0.f);
    copy.value4 = read.value("value4", 0.f);
    copy.value5 = read.value("value5", 0.f);
    return copy;
}

}  // namespace Velk::Engine
