#pragma once
// The twenty buff and debuff layer counters of a fighter, by buff id 0 to 19.
#include <string_view>

namespace Velk::Engine {

/// Layers of one kind; signed, never clamped.
struct BuffBase {
    int Count = 0;
};

struct SpikeBuff : BuffBase {};             // 0: reflects hits onto the opponent
struct LingliAmplifyBuff : BuffBase {};     // 1: weapon damage
struct BlazeRageBuff : BuffBase {};         // 2: faster cooldowns
struct FateLuckBuff : BuffBase {};          // 3: hit chance
struct LifeRegenBuff : BuffBase {};         // 4: heals over time
struct ThornRevengeBuff : BuffBase {};      // 5: counted and shown only
struct BloodDrainBuff : BuffBase {};        // 6: life-steal cap
struct SightShadowDebuff : BuffBase {};     // 7: lower hit chance
struct FrostSlowDebuff : BuffBase {};       // 8: slower cooldowns
struct PoisonErosionDebuff : BuffBase {};   // 9: damage over time
struct BerserkRageBuff : BuffBase {};       // 10: counted and shown only
struct SpiritShieldBuff : BuffBase {};      // 11: counted and shown only
struct HolyHealBuff : BuffBase {};          // 12: counted and shown only
struct FatigueStrikeDebuff : BuffBase {};   // 13: counted and shown only
struct InvincibleBuff : BuffBase {};        // 14: counted and shown only
struct NullifyBuff : BuffBase {};           // 15: counted and shown only
struct ReflectDebuff : BuffBase {};         // 16: counted and shown only
struct SoulRebirthBuff : BuffBase {};       // 17: counted and shown only
struct ShieldBarrierBuff : BuffBase {};     // 18: counted and shown only
struct FreezeCooldownDebuff : BuffBase {};  // 19: counted and shown only

inline constexpr int kBuffKindCount = 20;

/// The name skill texts and icons use for a buff id; "未知" for any other id.
std::string_view BuffDisplayName(int id);

}  // namespace Velk::Engine
