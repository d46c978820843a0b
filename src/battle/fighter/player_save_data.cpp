/*
 * Registers the records of a saved build, from the cell position through the placed item to the
 * whole fighter.
 */
#include "battle/fighter/player_save_data.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_RECORD(Vector3Int, "Vector3Int", Field("x", &Vector3Int::x), Field("y", &Vector3Int::y),
                Field("z", &Vector3Int::z));
PLATFORM_RECORD(SaveItemData, "SaveItemData", Field("ItemID", &SaveItemData::ItemID),
                Field("RotationState_int", &SaveItemData::RotationState_int),
                Field("InventoryPos", &SaveItemData::InventoryPos));
// Each key is a string apart from its member pointer, so renaming a member leaves the key
// unchanged. `data` nests the item records registered above.
PLATFORM_RECORD(PlayerSaveData, "PlayerSaveData", Field("CharacterType", &PlayerSaveData::CharacterType),
                Field("PlayerName", &PlayerSaveData::PlayerName), Field("Rounds", &PlayerSaveData::Rounds),
                Field("data", &PlayerSaveData::data), Field("Money", &PlayerSaveData::Money),
                Field("HP", &PlayerSaveData::HP), Field("Mp", &PlayerSaveData::Mp));

}  // namespace Velk::Engine
