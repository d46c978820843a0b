/*
 * Start() subscribes this component to events of the Character and Health on the same object, and
 * from then on the callbacks do the work. Attacks and hurting hits go through Act(), which asks
 * Shown() at that moment which model is active, so a change of model needs no new subscription.
 * Death marks only the shown model, while Revive() clears the mark on the whole type list.
 */
#include "battle/fighter/character_animation_link.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/health.hpp"
#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterAnimationLink, "CharacterAnimationLink",
                   Field("AttackActing", &CharacterAnimationLink::AttackActing));

void CharacterAnimationLink::Start() {
    Character* character = gameObject().GetComponent<Character>();
    if (!character) return;
    character_ = character;
    // AttackActing is read when the event fires, so changing it after Start() affects the next
    // attack.
    character->attackBefore.Add(*this, [this] { Act(AttackActing); });
    character->BattleStart.Add(*this, [this] { Revive(); });
    if (Health* health = gameObject().GetComponent<Health>()) {
        health->After_Damage.Add(*this, [this](Damage_Info& hit) {
            // A hit swallowed whole by a shield arrives here with amount 0 and causes no flinch.
            // Health raises Death before After_Damage, so on a killing hit this request comes
            // after the Death callback below.
            if (hit._DamageType != DamageType::Missed && hit.Damage_float > 0) Act(Acting::Hurt);
        });
        health->Death.Add(*this, [this] {
            if (CharacterAnimation* shown = Shown()) {
                shown->Die();
                shown->IsDead = true;
            }
        });
        health->Resurrection_Event.Add(*this, [this] { Revive(); });
    }
}

CharacterAnimation* CharacterAnimationLink::Shown() const {
    const Character* character = character_.Get();
    if (!character) return nullptr;
    // The first active entry wins: if its model has no CharacterAnimation the result is null, and
    // later entries are not tried.
    for (const CharacterTypeData& type : character->CharacterTypeData_List)
        if (const Platform::GameObject* model = type.ModelSprite.Get(); model && model->activeInHierarchy())
            return model->GetComponent<CharacterAnimation>();
    return nullptr;
}

void CharacterAnimationLink::Act(Acting acting) {
    if (CharacterAnimation* shown = Shown()) shown->SetAnimation(acting);
}

void CharacterAnimationLink::Revive() {
    const Character* character = character_.Get();
    if (!character) return;
    // Every model: one that died may be hidden now and shown again later.
    for (const CharacterTypeData& type : character->CharacterTypeData_List)
        if (const Platform::GameObject* model = type.ModelSprite.Get())
            if (auto* animation = model->GetComponent<CharacterAnimation>()) {
                animation->IsDead = false;
                // A hidden model only loses its IsDead mark; Idle() is kept for models active in
                // the scene.
                if (model->activeInHierarchy()) animation->Idle();
            }
}

}  // namespace Velk::Engine
