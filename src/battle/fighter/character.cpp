/*
 * Runs a fighter's life in battle: Init connects it to its health and abilities, and Update then
 * drives those abilities each frame. Health events change the status flags, and each real status
 * change is passed on to the abilities through CharacterStatusChange. Money, name and buff changes
 * raise their own events for listeners. Type changes go through the scene's record loader first
 * and then swap the visible model.
 */
#include "battle/fighter/character.hpp"

#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/fighter_record_loader.hpp"
#include "battle/fighter/health.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/tween.hpp"

namespace Velk::Engine {

// Status, opponent and the ability list are not registered; they start from their in-class
// defaults and are filled at run time.
PLATFORM_COMPONENT(
    Character, "Character", Field("CharacterType", &Character::CharacterType),
    Field("CharacterTypeData_List", &Character::CharacterTypeData_List),
    Field("CharacterName", &Character::CharacterName), Field("isPlayer", &Character::isPlayer),
    Field("Model_Object", &Character::Model_Object), Field("Faction", &Character::Faction),
    Field("Money", &Character::Money), Field("_CharacterHandleBlue", &Character::_CharacterHandleBlue),
    Field("_CharacterShield", &Character::_CharacterShield), Field("_SpikeBuff", &Character::_SpikeBuff),
    Field("_LingliAmplifyBuff", &Character::_LingliAmplifyBuff), Field("_BlazeRageBuff", &Character::_BlazeRageBuff),
    Field("_FateLuckBuff", &Character::_FateLuckBuff), Field("_LifeRegenBuff", &Character::_LifeRegenBuff),
    Field("_ThornRevengeBuff", &Character::_ThornRevengeBuff), Field("_BloodDrainBuff", &Character::_BloodDrainBuff),
    Field("_SightShadowDebuff", &Character::_SightShadowDebuff),
    Field("_FrostSlowDebuff", &Character::_FrostSlowDebuff),
    Field("_PoisonErosionDebuff", &Character::_PoisonErosionDebuff),
    Field("_BerserkRageBuff", &Character::_BerserkRageBuff), Field("_SpiritShieldBuff", &Character::_SpiritShieldBuff),
    Field("_HolyHealBuff", &Character::_HolyHealBuff), Field("_FatigueStrikeDebuff", &Character::_FatigueStrikeDebuff),
    Field("_InvincibleBuff", &Character::_InvincibleBuff), Field("_NullifyBuff", &Character::_NullifyBuff),
    Field("_ReflectDebuff", &Character::_ReflectDebuff), Field("_SoulRebirthBuff", &Character::_SoulRebirthBuff),
    Field("_ShieldBarrierBuff", &Character::_ShieldBarrierBuff),
    Field("_FreezeCooldownDebuff", &Character::_FreezeCooldownDebuff));

// The order is the buff id, and the compiler cannot check it because each entry converts to
// BuffBase*. Buff(4), for example, must reach _LifeRegenBuff. The pointers aim into this very
// object, so a memberwise copy would still refer to the source's counters.
Character::Character()
    : buffs_{&_SpikeBuff,       &_LingliAmplifyBuff,   &_BlazeRageBuff,     &_FateLuckBuff,
             &_LifeRegenBuff,   &_ThornRevengeBuff,    &_BloodDrainBuff,    &_SightShadowDebuff,
             &_FrostSlowDebuff, &_PoisonErosionDebuff, &_BerserkRageBuff,   &_SpiritShieldBuff,
             &_HolyHealBuff,    &_FatigueStrikeDebuff, &_InvincibleBuff,    &_NullifyBuff,
             &_ReflectDebuff,   &_SoulRebirthBuff,     &_ShieldBarrierBuff, &_FreezeCooldownDebuff} {}

void Character::Init() {
    // A second call would add the listeners again, so the flag is set before any other work.
    if (isInit) return;
    isInit = true;

    // Before the abilities: the shield and the buff ticks subscribe to the health in their Init.
    Player_Health = gameObject().GetComponent<Health>();
    if (Health* health = Player_Health.Get()) {
        // Clearing comes first so that Died is the one flag left. In the reverse order, the
        // clearing could take Died away again.
        health->Death.Add(*this, [this] {
            RemoveCharacterStatus(CharacterStatus::All);
            AddCharacterStatus(CharacterStatus::Died);
        });
        // Flags other than Died that were lost at death are not restored.
        health->Resurrection_Event.Add(*this, [this] {
            RemoveCharacterStatus(CharacterStatus::Died);
            if (Platform::GameObject* model = Model_Object.Get()) model->SetActive(true);
        });
    }

    CharacterAbility_List.clear();
    for (CharacterAbility* ability : gameObject().GetComponents<CharacterAbility>())
        CharacterAbility_List.emplace_back(ability);
    // The loop walks a copy, so an Init that changes CharacterAbility_List cannot invalidate it.
    const std::vector<Platform::Ref<CharacterAbility>> abilities = CharacterAbility_List;
    for (const auto& ref : abilities)
        if (CharacterAbility* ability = ref.Get()) ability->Init(*this);

    // The event reports later changes only, so the abilities are given the present status once by
    // hand.
    UpdateCharacterAbilityCharacterStatus(_CharacterStatus);
    CharacterStatusChange.Add(*this, [this](CharacterStatus status) { UpdateCharacterAbilityCharacterStatus(status); });

    // Taken once, from the fighter's own transform; attack() uses its x as the point the model
    // returns to.
    originalPosition = transform().Position();
}

BuffBase* Character::Buff(int ID) {
    if (ID < 0 || ID >= kBuffKindCount) return nullptr;
    return buffs_[static_cast<std::size_t>(ID)];
}

// The shared lookup writes nothing, and the result becomes const again on return.
const BuffBase* Character::Buff(int ID) const { return const_cast<Character*>(this)->Buff(ID); }

void Character::AddMoney(int value) {
    // Adding in double avoids signed int overflow, as a double holds the sum of two ints exactly;
    // TruncateToInt brings it back to int.
    Money = Platform::TruncateToInt(double(Money) + double(value));
    MoneyChange.Raise();
}

void Character::SetCharacterName(std::string str) {
    CharacterName = std::move(str);
    NameChange.Raise();
}

void Character::AddBuff(int ID, int value) {
    if (BuffBase* buff = Buff(ID)) {
        // A negative value takes layers away and may pass zero: 2 layers plus -5 leaves -3.
        buff->Count = Platform::TruncateToInt(double(buff->Count) + double(value));
    } else {
        Platform::Log::Error("无效的 Buff ID");
    }
    BufferChange.Raise();
}

void Character::ResetAllBuffs() {
    for (BuffBase* buff : buffs_) buff->Count = 0;
}

void Character::AddCharacterStatus(CharacterStatus Status) {
    // Setting flags that are already set raises nothing. The new status is stored before the
    // event, so listeners that read the field see the same value they are passed.
    const CharacterStatus next = _CharacterStatus | Status;
    if (next == _CharacterStatus) return;
    _CharacterStatus = next;
    CharacterStatusChange.Raise(next);
}

void Character::RemoveCharacterStatus(CharacterStatus Status) {
    // Removing flags that are not set is silent as well.
    const CharacterStatus next = _CharacterStatus & ~Status;
    if (next == _CharacterStatus) return;
    _CharacterStatus = next;
    CharacterStatusChange.Raise(next);
}

// Abilities receive the whole status, not just the flags that changed, so each can work out its
// state afresh.
void Character::UpdateCharacterAbilityCharacterStatus(CharacterStatus Status) {
    for (const auto& ref : CharacterAbility_List)
        if (CharacterAbility* ability = ref.Get()) ability->UpdataStatus(Status);
}

bool Character::ValidType(int index, const char* operation) const {
    if (index >= 0 && index < static_cast<int>(CharacterTypeData_List.size())) return true;
    Platform::Log::Error("{}: character type {} of {} is outside its {} types", operation, index, gameObject().name,
                         CharacterTypeData_List.size());
    return false;
}

// Does no range check of its own: callers must have passed `index` through ValidType first.
void Character::ApplyStartingRecord(int index) {
    FighterRecordLoader* loader = scene().FindObjectOfType<FighterRecordLoader>();
    if (!loader) {
        Platform::Log::Error("{}: no record loader in the scene", gameObject().name);
        return;
    }
    // A copy: applying may rebuild what the list holds, and the record must stay as it was.
    const PlayerSaveData record = CharacterTypeData_List[static_cast<std::size_t>(index)]._PlayerSaveData;
    loader->LoadPlayerSaveDataNoneName(*this, record);
}

void Character::ChangeType(int index) {
    if (!ValidType(index, "ChangeType")) return;
    // The record goes first because applying it may rebuild the type list; ChangeModel then checks
    // the index again against the list as it now stands. Without a loader, the error is logged and
    // the model still changes.
    ApplyStartingRecord(index);
    ChangeModel(index);
}

void Character::ResetPlayer() {
    if (!ValidType(CharacterType, "ResetPlayer")) return;
    ApplyStartingRecord(CharacterType);
}

void Character::ChangeModel(int index) {
    if (!ValidType(index, "ChangeModel")) return;
    // The remembered index is checked too, as the list may have shrunk since. It starts at 0, so
    // the first call hides type 0's model. Hiding before showing keeps the model visible when the
    // same index is chosen again.
    if (ModelTyep >= 0 && ModelTyep < static_cast<int>(CharacterTypeData_List.size()))
        if (Platform::GameObject* shown = CharacterTypeData_List[static_cast<std::size_t>(ModelTyep)].ModelSprite.Get())
            shown->SetActive(false);
    ModelTyep = index;
    if (Platform::GameObject* next = CharacterTypeData_List[static_cast<std::size_t>(index)].ModelSprite.Get())
        next->SetActive(true);
}

void Character::ChangeModel() { ChangeModel(CharacterType); }

void Character::attack() {
    Platform::GameObject* model = Model_Object.Get();
    if (!model) return;
    const float home = originalPosition.x;
    // With home at 2, the player lunges to 5 and the opponent to -1.
    const float out = isPlayer ? home + 3 : home - 3;
    // Lunges may overlap; each one's return trip ends at home, so the last to finish leaves the
    // model there.
    Platform::Ref<Platform::GameObject> target = model;
    // The callback holds a Ref and the home x instead of `this`, and looks the model up again
    // because it may be gone after the 0.3 s trip out.
    Platform::Tweens::MoveX(model->transform(), out, 0.3f).OnComplete([target, home] {
        if (Platform::GameObject* m = target.Get()) Platform::Tweens::MoveX(m->transform(), home, 0.3f);
    });
}

void Character::R() { BattleStart.Raise(); }

void Character::TestAddbuff() {
    // Each call adds one more listener, so after two calls a single BattleStart gives 8 layers of
    // buff 0.
    BattleStart.Add(*this, [this] { AddBuff(0, 4); });
}

void Character::Update() {
    if (!isInit) return;
    // Unlike Init, this walks the live list, so an ability's _Updata must not add or remove
    // entries.
    for (const auto& ref : CharacterAbility_List)
        if (CharacterAbility* ability = ref.Get()) ability->_Updata();
}

}  // namespace Velk::Engine
