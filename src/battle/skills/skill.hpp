#pragma once
// One skill: a trigger, an effect and its numbers. It listens to its trigger while its item lies
// in a fighter's grid, and writes its own line of the item's description.
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

#include <string>
#include <string_view>

namespace Velk::Engine {

class Character;
class Item;
class SkillItemAbility;
class WeaponItemAbility;

/// The triggers; the names are the trigger texts.
enum class SkillType {
    战斗开始时 = 0,
    星的武器击中对手 = 1,
    对手攻击落空 = 2,
    击中对手 = 3,
    受到攻击 = 4,
    每几秒 = 5,
    攻击前触发 = 6,
    购买成功触发 = 7,
};

/// A record held by value in its item's skill list, so every item object has its own copy (effect
/// 12 counts in value1). Copying or moving a skill copies its data only: the copy is not
/// subscribed, and the subscription ends with the skill it was made for.
class Skill {
public:
    enum class SkillEffect {
        获得Buffer = 0,
        下次攻击造成伤害 = 1,
        每有一个星获取属性 = 2,
        对手获得Buffer = 3,
        摧毁护盾 = 4,
        对手几率获得Buffer = 5,
        几率减免伤害移除耐力 = 6,
        恢复生命和耐力 = 7,
        获取属性 = 8,
        背包内物品获取冷却 = 9,
        获得护盾 = 10,
        每有一个星获取Buffer = 11,
        第下攻击双倍伤害 = 12,
        获得灵石 = 13,
    };

    /// The ability that holds the skill; its item's own in every item object.
    Platform::Ref<SkillItemAbility> Owner;
    int id = 0;
    SkillType skillType = SkillType::战斗开始时;
    SkillEffect _SkillEffect = SkillEffect::获得Buffer;
    float value1 = 0;
    float value2 = 0;
    /// A chance threshold: the chance effects act when the roll is greater.
    float value3 = 0;
    float value4 = 0;
    float value5 = 0;

    Skill() = default;
    Skill(const Skill& other) { CopyData(other); }
    Skill(Skill&& other) noexcept { CopyData(other); }
    Skill& operator=(const Skill& other) {
        if (this != &other) CopyData(other);
        return *this;
    }
    Skill& operator=(Skill&& other) noexcept {
        if (this != &other) CopyData(other);
        return *this;
    }

    /// Applies the effect once. What needs a fighter, a weapon or an opponent that is not there
    /// does nothing.
    void SKillOne();
    /// Listens to the trigger's event of the item's fighter or of the item itself; a second Up
    /// replaces the first. Purchase skills listen to nothing.
    void Up();
    void Down();
    void BuySuccess();
    bool Subscribed() const { return subscription_.Connected(); }

    std::string GetSkillTypeDescription(SkillType type) const;
    std::string EffectDeac() const;
    static std::string getBufferName(int ID);
    std::string GetAttstr() const;
    std::string GetFullDescriptionInfo() const;
    std::string GetFullDescription() const { return GetFullDescriptionInfo(); }
    /// Every run of decimal digits wrapped in a colour tag of `color`.
    static std::string ColorNumbersInString(std::string_view input, Platform::Color color);
    /// The full description without colour tags.
    std::string str() const;

    /// A copy written out and read back through the serialiser's JSON and Base64; its Owner is the
    /// same ability.
    Skill DeepClone() const;

    /// The yellow of numbers in skill texts, FFEB04.
    static constexpr Platform::Color kNumberYellow{1.f, 0.92156863f, 0.015686275f, 1.f};

private:
    void CopyData(const Skill& o) {
        Owner = o.Owner;
        id = o.id;
        skillType = o.skillType;
        _SkillEffect = o._SkillEffect;
        value1 = o.value1;
        value2 = o.value2;
        value3 = o.value3;
        value4 = o.value4;
        value5 = o.value5;
    }
    Item* OwnerItem() const;
    Character* FighterNow() const;
    WeaponItemAbility* ItemWeapon() const;
    int Stars() const;
    /// Effects 2 and 8: the gain of `n` chosen by value1.
    void GainAttribute(int n);

    Platform::Connection subscription_;
    /// The timed trigger this skill is counted on while it listens.
    Platform::Ref<WeaponItemAbility> countedOn_;
};

}  // namespace Velk::Engine
