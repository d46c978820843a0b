#pragma once
// Status flags of a fighter. Only Died is ever set (by death) and cleared (by resurrection).
namespace Velk::Engine {

enum class CharacterStatus : int {
    None = 0,
    Poison = 1,
    Slow = 2,
    Mute = 4,
    Stop = 8,
    Died = 16,
    Flare = 32,
    All = 0x7FFFFFFF,
};

constexpr CharacterStatus operator|(CharacterStatus a, CharacterStatus b) {
    return static_cast<CharacterStatus>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CharacterStatus operator&(CharacterStatus a, CharacterStatus b) {
    return static_cast<CharacterStatus>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CharacterStatus operator~(CharacterStatus a) { return static_cast<CharacterStatus>(~static_cast<int>(a)); }

}  // namespace Velk::Engine
