#pragma once
// A fighter: who it is, its gold, health, mana, shield, buff layers, grid and opponent.
#include "battle/fighter/buff_base.hpp"
#include "battle/fighter/character_ability.hpp"
#include "battle/fighter/character_status.hpp"
#include "battle/fighter/character_type_data.hpp"
#include "battle/fighter/fighter_events.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/events.hpp"
#include "platform/core/scene.hpp"

#include <array>
#include <string>
#include <vector>

namespace Velk::Engine {

class CharacterHandleBlue;
class CharacterShield;
class Health;
class WeaponItemAbility;

enum class CharacterFaction { Player = 0, Enemy = 1 };

/// The scene holds two: the player's and the opponent's. Its Health and abilities sit on its own
/// object. Fields marked "scene" are filled by the scene; the code gives them no value.
/// Listeners it adds live as long as it does.
class Character : public Platform::Component {
public:
    Character();

    int CharacterType = 0;                                  // scene; the record loaders
    std::vector<CharacterTypeData> CharacterTypeData_List;  // scene
    std::string CharacterName;                              // scene
    bool isInit = false;
    /// Side; the lunge goes right for the player. Set at every battle start.
    bool isPlayer = false;
    Platform::Ref<Platform::GameObject> Model_Object;  // scene
    /// Set at every battle start, never cleared.
    Platform::Ref<Character> Enemy_Character;
    std::vector<Platform::Ref<CharacterAbility>> CharacterAbility_List;
    Platform::Ref<Health> Player_Health;
    CharacterFaction Faction = CharacterFaction::Player;
    CharacterStatus _CharacterStatus = CharacterStatus::None;
    CharacterStatusChangeEvent CharacterStatusChange;
    /// No floor. Writers other than AddMoney raise MoneyChange themselves (the record loaders
    /// raise nothing).
    int Money = 0;
    Platform::Ref<CharacterHandleBlue> _CharacterHandleBlue;  // scene
    Platform::Ref<CharacterShield> _CharacterShield;          // scene

    // Buff ids 0 to 19, in this order.
    SpikeBuff _SpikeBuff;
    LingliAmplifyBuff _LingliAmplifyBuff;
    BlazeRageBuff _BlazeRageBuff;
    FateLuckBuff _FateLuckBuff;
    LifeRegenBuff _LifeRegenBuff;
    ThornRevengeBuff _ThornRevengeBuff;
    BloodDrainBuff _BloodDrainBuff;
    SightShadowDebuff _SightShadowDebuff;
    FrostSlowDebuff _FrostSlowDebuff;
    PoisonErosionDebuff _PoisonErosionDebuff;
    BerserkRageBuff _BerserkRageBuff;
    SpiritShieldBuff _SpiritShieldBuff;
    HolyHealBuff _HolyHealBuff;
    FatigueStrikeDebuff _FatigueStrikeDebuff;
    InvincibleBuff _InvincibleBuff;
    NullifyBuff _NullifyBuff;
    ReflectDebuff _ReflectDebuff;
    SoulRebirthBuff _SoulRebirthBuff;
    ShieldBarrierBuff _ShieldBarrierBuff;
    FreezeCooldownDebuff _FreezeCooldownDebuff;

    Platform::Event<> BattleStart;
    /// After every AddBuff, also one with a bad id; never by ResetAllBuffs.
    Platform::Event<> BufferChange;
    Platform::Event<> NameChange;
    Platform::Event<> MoneyChange;
    Platform::Event<> attackBefore;
    PlayerSaveData InitData;
    /// The weapon whose attack is in progress; none between attacks or once it is destroyed.
    Platform::Ref<WeaponItemAbility> Current_WeaponItemAbility;

    /// Once: finds the Health and the abilities and initialises them in component order.
    void Init();

    /// The first ability, in list order, that is a T (or derived from T); none when none is.
    template <typename T>
    T* GetAbility() const {
        for (const auto& ability : CharacterAbility_List)
            if (T* found = dynamic_cast<T*>(ability.Get())) return found;
        return nullptr;
    }

    /// The counter of a buff id, or none for an id outside 0 to 19.
    BuffBase* Buff(int ID);
    const BuffBase* Buff(int ID) const;

    void AddMoney(int value);
    void SetCharacterName(std::string str);
    void AddBuff(int ID, int value);
    void ResetAllBuffs();
    void AddCharacterStatus(CharacterStatus Status);
    void RemoveCharacterStatus(CharacterStatus Status);
    void UpdateCharacterAbilityCharacterStatus(CharacterStatus Status);

    /// Applies type `index`'s starting record (all but the name) and shows its model.
    void ChangeType(int index);
    /// Applies the current type's starting record again; the model stays.
    void ResetPlayer();
    void ChangeModel(int index);
    void ChangeModel();
    /// The lunge towards the opponent and back.
    void attack();
    void R();
    void TestAddbuff();

    void Update() override;

private:
    bool ValidType(int index, const char* operation) const;
    void ApplyStartingRecord(int index);

    std::array<BuffBase*, kBuffKindCount> buffs_;
    int ModelTyep = 0;
    Platform::Vec3 originalPosition;
};

}  // namespace Velk::Engine
