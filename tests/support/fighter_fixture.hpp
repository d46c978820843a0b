#pragma once
// Two fighters built as the scene holds them, and a journal that hears everything they announce.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_handle_buffer.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "platform/core/scene.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/feedbacks.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace Velk::Engine::Testing {

using Journal = std::vector<std::string>;

/// A feedback kind that keeps every strength it reacted to, and writes each into a journal.
class JournalFeedback : public Velk::Tool::Feedback {
public:
    Journal* journal = nullptr;
    std::string label;
    /// Oldest first; a delayed member adds its value when it reacts.
    std::vector<int> values;
    void PlayFeedback(int value) override {
        values.push_back(value);
        if (journal) journal->push_back(fmt::format("fb:{}({})", label, value));
    }
};

/// The recording member of one of the fixture's groups.
inline JournalFeedback& Recorder(const Velk::Tool::Feedbacks* group) {
    return *group->gameObject().GetComponent<JournalFeedback>();
}

struct Fighter {
    Platform::GameObject* object = nullptr;
    Character* character = nullptr;
    Health* health = nullptr;
    CharacterHandleInventory* grid = nullptr;
    CharacterHandleBlue* mana = nullptr;
    CharacterHandleBuffer* buffer = nullptr;
    CharacterShield* shield = nullptr;
    Inventory* inventory = nullptr;
    Platform::GameObject* model = nullptr;
    std::vector<Platform::GameObject*> typeModels;
    Velk::Tool::Feedbacks* damage = nullptr;
    Velk::Tool::Feedbacks* missed = nullptr;
    Velk::Tool::Feedbacks* heal = nullptr;
    Velk::Tool::Feedbacks* critical = nullptr;
    Velk::Tool::Feedbacks* dead = nullptr;
    Velk::Tool::Feedbacks* block = nullptr;
};

struct FighterOptions {
    std::string name = "Fighter";
    float hp = 100;
    float mp = 10;
    float maxMp = 10;
    float x = 0;
    int types = 2;
};

/// Character, Health and the abilities on one object, the grid ability before the shield (as
/// in the scene); a grid; a model with one part per character type, the first shown; a
/// feedback group for each health and shield reaction. Not initialised.
inline Fighter BuildFighter(Platform::Scene& scene, const FighterOptions& options, Journal* journal = nullptr) {
    Fighter f;
    scene.BeginBatch();
    f.object = scene.CreateObject(options.name);
    f.object->transform().SetPosition({options.x, 0, 0});
    f.character = f.object->AddComponent<Character>();
    f.health = f.object->AddComponent<Health>();
    f.grid = f.object->AddComponent<CharacterHandleInventory>();
    f.mana = f.object->AddComponent<CharacterHandleBlue>();
    f.buffer = f.object->AddComponent<CharacterHandleBuffer>();
    f.shield = f.object->AddComponent<CharacterShield>();

    f.health->HP_float = f.health->MaxHP_float = options.hp;
    f.mana->MP_float = options.mp;
    f.mana->MaxMP_float = options.maxMp;

    Platform::GameObject* gridObject = scene.CreateObject("Grid", f.object);
    f.inventory = gridObject->AddComponent<Inventory>();
    f.grid->_Inventory = f.inventory;

    f.model = scene.CreateObject("Model", f.object);
    for (int i = 0; i < options.types; ++i) {
        Platform::GameObject* part = scene.CreateObject(fmt::format("Type{}", i), f.model);
        part->SetActive(i == 0);
        f.typeModels.push_back(part);
        CharacterTypeData type;
        type.TypeName = part->name;
        type.ModelSprite = part;
        type._PlayerSaveData.CharacterType = i;
        type._PlayerSaveData.PlayerName = "ignored";
        type._PlayerSaveData.Money = 10 * (i + 1);
        type._PlayerSaveData.HP = 100 + 20.f * float(i);
        type._PlayerSaveData.Mp = 8 + float(i);
        f.character->CharacterTypeData_List.push_back(type);
    }
    f.character->CharacterName = options.name;
    f.character->Model_Object = f.model;
    f.character->_CharacterHandleBlue = f.mana;
    f.character->_CharacterShield = f.shield;

    auto group = [&](const char* label) {
        Platform::GameObject* o = scene.CreateObject(std::string(label) + "Feedbacks", f.object);
        auto* feedbacks = o->AddComponent<Velk::Tool::Feedbacks>();
        auto* member = o->AddComponent<JournalFeedback>();
        member->journal = journal;
        member->label = label;
        return feedbacks;
    };
    f.damage = group("damage");
    f.missed = group("missed");
    f.heal = group("heal");
    f.critical = group("critical");
    f.dead = group("dead");
    f.block = group("block");
    f.health->Damage_Feedbacks = f.damage;
    f.health->MissedDamage_Feedbacks = f.missed;
    f.health->AddHealeth_Feedbacks = f.heal;
    f.health->Dead_Feedbacks = f.dead;
    f.shield->Block_Feedbacks = f.block;
    // The critical group stays unset unless a test gives it: hits then use the damage group.
    scene.EndBatch();
    return f;
}

/// Adds a listener to every event of the fighter that writes a line into `journal`, prefixed
/// with `who` when it is not empty.
inline void Listen(Fighter& f, Journal& journal, const std::string& who = "") {
    const std::string p = who.empty() ? "" : who + ":";
    auto line = [&journal, p](std::string text) { journal.push_back(p + text); };
    Health& h = *f.health;
    h.Before_Damage.Add([line] { line("Before_Damage"); });
    h.ReduceHP.Add([line](float v) { line(fmt::format("ReduceHP({})", v)); });
    h.AddHP.Add([line](float v) { line(fmt::format("AddHP({})", v)); });
    h.HealthChange.Add([line](Platform::Vec2 v) { line(fmt::format("HealthChange({},{})", v.x, v.y)); });
    h.BeforeDeath.Add([line] { line("BeforeDeath"); });
    h.Death.Add([line] { line("Death"); });
    h.Resurrection_Event.Add([line] { line("Resurrection_Event"); });
    h.After_Damage.Add([line](Damage_Info& d) { line(fmt::format("After_Damage({})", d.Damage_float)); });
    h.Missed_Damage.Add([line] { line("Missed_Damage"); });
    f.shield->ChangeShield.Add([line, &f] { line(fmt::format("ChangeShield({})", f.shield->Shield_float)); });
    f.shield->SuccessfulBlock.Add([line] { line("SuccessfulBlock"); });
    f.mana->AddMP.Add([line](float v) { line(fmt::format("AddMP({})", v)); });
    f.mana->MPChange.Add([line](Platform::Vec2 v) { line(fmt::format("MPChange({},{})", v.x, v.y)); });
    Character& c = *f.character;
    c.CharacterStatusChange.Add([line](CharacterStatus s) { line(fmt::format("Status({})", static_cast<int>(s))); });
    c.BufferChange.Add([line] { line("BufferChange"); });
    c.NameChange.Add([line] { line("NameChange"); });
    c.MoneyChange.Add([line] { line("MoneyChange"); });
}

/// Steps `frames` frames of `dt` seconds.
inline void Step(Platform::Scene& scene, float dt, int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick(dt);
}

}  // namespace Velk::Engine::Testing
