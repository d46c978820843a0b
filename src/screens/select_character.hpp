#pragma once
// The character picker on the main menu: entry i stands for the fighter's character type i.
#include "platform/core/scene.hpp"

#include <vector>

namespace Velk::Engine {

/// One entry: its marker shows while it is the chosen one. A TouchButton on the entry's own
/// object is its control.
class SingleSelectCharacter : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> Select;

    void Selcet(bool isSelect);
};

class SelectCharacter : public Platform::Component {
public:
    std::vector<Platform::Ref<SingleSelectCharacter>> AllSingleSelectCharacter;

    /// Marks entry 0, whatever the fighter's type is, and binds each entry's control to its index.
    void Start() override;
    /// Loads type `index`'s starting record into the player's fighter (full heal, its model; the
    /// name stays) and marks entry `index`. An index outside the entries or the types is logged
    /// and ignored.
    void SelectCharacterMethod(int index);

private:
    void ShowOnly(int index);
};

}  // namespace Velk::Engine
