#pragma once
// The item's kind, state and tags.
namespace Velk::Engine {

enum class ItemType { Backpack = 0, Tool = 1 };

/// Store: an offer on the shelf. Physics: no effect of its own. BackPack: lying in a grid.
/// Drag: held by the pointer. Normal: loose, a falling body.
enum class ItemState { Store = 0, Physics = 1, BackPack = 2, Drag = 3, Normal = 4 };

/// Flags: an item's tags are the OR of their bits. The names are the tags' own words.
enum class ItemTag : int {
    无 = 0,
    武器 = 1,
    护盾 = 2,
    饰品 = 4,
    食物 = 8,
    宝石 = 16,
    飞剑 = 32,
    背包 = 64,
    蛋 = 128,
    火 = 256,
    专属 = 512,
    秘籍 = 1024,
    杂物 = 2048,
};

constexpr ItemTag operator|(ItemTag a, ItemTag b) { return ItemTag(int(a) | int(b)); }
constexpr ItemTag operator&(ItemTag a, ItemTag b) { return ItemTag(int(a) & int(b)); }
/// Every bit of `wanted` is set in `tags` (no bits wanted: always).
constexpr bool HasAllTags(ItemTag tags, ItemTag wanted) { return (tags & wanted) == wanted; }

}  // namespace Velk::Engine
