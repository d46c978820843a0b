#pragma once
// Footprint markers of an item: one per occupied cell, green or red while the item is held.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

#include <vector>

namespace Platform {
class SpriteRenderer;
}

namespace Velk::Engine {

class Item;

/// One marker (spelled so).
class SingleItemGird : public Platform::Component {
public:
    Platform::Ref<Platform::SpriteRenderer> Model;

    void White();
    void Red();
    void Green();
};

enum class GridColorState { None = 0, Red = 1, Green = 2, White = 3 };

/// An item's footprint. Every frame it shows whether the held item fits the player's grid
/// where it hovers: green, red, or white while not held.
class SingleItemGirdGroup : public Platform::Component {
public:
    std::vector<Platform::Ref<SingleItemGird>> AllSingleItemGird;
    /// One marker, for GenerateGridsFromItem.
    Platform::Ref<Platform::GameObject> gridPrefab;
    Platform::Ref<Item> item;
    GridColorState currentColorState = GridColorState::None;
    float cellSize = 1.0f;

    /// A template that names no markers gets one per occupied cell of its item, laid over the
    /// item's picture.
    void Awake() override;
    void Update() override;

    /// Nothing when `state` is the state last applied.
    void SetAllGridsToColor(Platform::Color color, GridColorState state);
    void SetAllGridsToGreen();
    void SetAllGridsToRed();
    void SetAllGridsToWhite();
    /// Replaces the markers with new copies of gridPrefab around the centre (2, 2).
    void GenerateGridsFromItem();
    void CreateGrid(int row, int col, float cellSize, int value, Platform::Vec2 center);

private:
    void BuildMarkers();
};

}  // namespace Velk::Engine
