#pragma once
// The keyword flags of an item's skill texts; each set flag brings its glossary line.
namespace Velk::Engine {

enum class SkillItemType : int {
    无 = 0,
    荆棘 = 1,
    致盲 = 128,
    狂热 = 256,
    恢复 = 512,
    充能 = 1024,
    幸运 = 2048,
    魔法 = 4096,
    尖刺 = 8192,
    吸血 = 16384,
    冰冷 = 32768,
    中毒 = 65536,
    狂战士之怒 = 131072,
    护盾 = 262144,
    治愈 = 524288,
    疲惫 = 1048576,
    无敌 = 2097152,
    无效 = 4194304,
    反弹 = 8388608,
    复活 = 16777216,
    抵挡 = 33554432,
    眩晕 = 67108864,
};

constexpr SkillItemType operator|(SkillItemType a, SkillItemType b) { return SkillItemType(int(a) | int(b)); }
constexpr SkillItemType operator&(SkillItemType a, SkillItemType b) { return SkillItemType(int(a) & int(b)); }

}  // namespace Velk::Engine
