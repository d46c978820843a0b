#pragma once
// Where a fighter has its starting records applied.
namespace Velk::Engine {

class Character;
struct PlayerSaveData;

/// The game layer's SaveLoadManager implements this; a fighter finds it among the active
/// components of its scene.
class FighterRecordLoader {
public:
    virtual ~FighterRecordLoader() = default;
    /// Type, gold, maximum health (then full health), maximum mana and items; not the name.
    virtual void LoadPlayerSaveDataNoneName(Character& character, const PlayerSaveData& record) = 0;
};

}  // namespace Velk::Engine
