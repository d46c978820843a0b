/*
 * Turns a buff id into its Chinese display name by table position, with one fixed fallback for ids
 * outside the table.
 */
#include "battle/buff_base.hpp"

#include <array>

namespace Velk::Engine {

std::string_view BuffDisplayName(int id) {
    static constexpr std::array<std::string_view, kBuffKindCount> names{
        "尖刺", "充能", "狂热", "幸运", "恢复", "空空如也", "吸血", "致盲", "冰冷", "中毒",
        "狂怒", "护盾", "治愈", "疲惫", "无敌", "无效",     "反弹", "复活", "抵挡", "眩晕",
    };
    // Checked before the cast below, which would turn a negative id into a huge index.
    if (id < 0 || id >= kBuffKindCount) return "未知";
    return names[static_cast<std::size_t>(id)];
}

}  // namespace Velk::Engine
