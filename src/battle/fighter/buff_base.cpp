/*
 * Registers the buff kinds as records with their layer count, and maps buff ids to display names.
 */
#include "battle/fighter/buff_base.hpp"

#include "platform/assets/component_registry.hpp"

#include <array>

namespace Velk::Engine {

// Each buff kind is a record of its own with the one field of its base.
#define QUILLMOOR_BUFF_RECORD(BuffType) PLATFORM_RECORD(BuffType, #BuffType, Field("Count", &BuffBase::Count))
// The stringised type name becomes the record name, so renaming a struct renames its record too.
QUILLMOOR_BUFF_RECORD(SpikeBuff);
QUILLMOOR_BUFF_RECORD(LingliAmplifyBuff);
QUILLMOOR_BUFF_RECORD(BlazeRageBuff);
QUILLMOOR_BUFF_RECORD(FateLuckBuff);
QUILLMOOR_BUFF_RECORD(LifeRegenBuff);
QUILLMOOR_BUFF_RECORD(ThornRevengeBuff);
QUILLMOOR_BUFF_RECORD(BloodDrainBuff);
QUILLMOOR_BUFF_RECORD(SightShadowDebuff);
QUILLMOOR_BUFF_RECORD(FrostSlowDebuff);
QUILLMOOR_BUFF_RECORD(PoisonErosionDebuff);
QUILLMOOR_BUFF_RECORD(BerserkRageBuff);
QUILLMOOR_BUFF_RECORD(SpiritShieldBuff);
QUILLMOOR_BUFF_RECORD(HolyHealBuff);
QUILLMOOR_BUFF_RECORD(FatigueStrikeDebuff);
QUILLMOOR_BUFF_RECORD(InvincibleBuff);
QUILLMOOR_BUFF_RECORD(NullifyBuff);
QUILLMOOR_BUFF_RECORD(ReflectDebuff);
QUILLMOOR_BUFF_RECORD(SoulRebirthBuff);
QUILLMOOR_BUFF_RECORD(ShieldBarrierBuff);
QUILLMOOR_BUFF_RECORD(FreezeCooldownDebuff);
#undef QUILLMOOR_BUFF_RECORD

std::string_view BuffDisplayName(int id) {
    // Position is the id: 0 gives 尖刺, 19 gives 眩晕. A list that is too short still compiles and
    // leaves empty names at the end.
    static constexpr std::array<std::string_view, kBuffKindCount> names{
        "尖刺", "充能", "狂热", "幸运", "恢复", "空空如也", "吸血", "致盲", "冰冷", "中毒",
        "狂怒", "护盾", "治愈", "疲惫", "无敌", "无效",     "反弹", "复活", "抵挡", "眩晕",
    };
    // Checked before the cast below, which would turn -1 into a huge index; 20 is the first id too
    // high.
    if (id < 0 || id >= kBuffKindCount) return "未知";
    return names[static_cast<std::size_t>(id)];
}

}  // namespace Velk::Engine
