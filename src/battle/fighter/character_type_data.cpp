/*
 * Registers the fields of a character type entry; the starting record is nested in it as one
 * field.
 */
#include "battle/fighter/character_type_data.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_RECORD(CharacterTypeData, "CharacterTypeData", Field("TypeName", &CharacterTypeData::TypeName),
                Field("ModelSprite", &CharacterTypeData::ModelSprite),
                Field("_PlayerSaveData", &CharacterTypeData::_PlayerSaveData));

}  // namespace Velk::Engine
