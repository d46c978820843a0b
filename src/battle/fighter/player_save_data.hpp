#pragma once
// Fighter records: the one unit in which a fighter's build is stored, sent and restored.
#include <string>
#include <vector>

namespace Velk::Engine {

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
};

/// One placed item: its table id, quarter turns, and the grid cell under its root marker.
struct SaveItemData {
    int ItemID = 0;
    int RotationState_int = 0;
    Vector3Int InventoryPos;
    friend bool operator==(const SaveItemData&, const SaveItemData&) = default;
};

/// Values only: applying a record copies it into the fighter, and copying a record copies all
/// of it. `data` lists the bags before the tools, so a tool finds its cells covered.
struct PlayerSaveData {
    int CharacterType = 0;
    std::string PlayerName;
    int Rounds = 0;
    std::vector<SaveItemData> data;
    int Money = 0;
    /// Maximum health and mana, not the current values.
    float HP = 0;
    float Mp = 0;
    friend bool operator==(const PlayerSaveData&, const PlayerSaveData&) = default;
};

struct GroupPlayerSaveData {
    std::vector<PlayerSaveData> PlayerSaveData_List;
};

}  // namespace Velk::Engine
