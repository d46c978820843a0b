#pragma once
// One character type a fighter can take: its model and its starting record.
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/scene.hpp"

#include <string>

namespace Velk::Engine {

struct CharacterTypeData {
    std::string TypeName;
    /// Part of the fighter's model; shown while this type is the fighter's model type.
    Platform::Ref<Platform::GameObject> ModelSprite;
    /// Gold, maximum health and mana and starting items; its CharacterType is this entry's index.
    PlayerSaveData _PlayerSaveData;
};

}  // namespace Velk::Engine
