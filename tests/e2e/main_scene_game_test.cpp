// The main scene holds the whole game: the fighters and managers, sound, camera, the collider
// pointer and the grid overlays, wired as the game needs them.
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/grid/grid_overlay_builder.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/save_load_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "toolkit/camera_manager.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;

// Loads the shipped main scene and checks it in three stages: the references as loaded, the state
// after the first frame, and the backpack after a new run. The order matters, since music, grid
// position and overlay cells are read only after the first tick, and items are checked against the
// grid that tick has moved. Pointers that later steps dereference are checked with ASSERT, which
// ends the test at once. The log capture surrounds the scene's whole life, so errors from loading,
// play and unloading all reach the final count.
TEST(MainSceneGame, EveryManagerIsThereWithItsSceneFields) {
    Platform::Log::Capture log;
    Platform::Assets::UnloadAll();
    {
        // Declared before the scene, so at the end of the block the scene is destroyed first and
        // the audio after it.
        Platform::NullAudio audio;
        Platform::Scene scene;
        // Has to be in place before the first tick, whose music is read back from this recorder
        // below.
        scene.SetAudio(&audio);
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        auto* battle = scene.FindObjectOfType<BattleManager>();
        ASSERT_NE(battle, nullptr);
        EXPECT_TRUE(battle->Player_Character.Get() && battle->Enemy_Character.Get());
        // Two filled fields could still name the same fighter, which the check above would let
        // through.
        EXPECT_NE(battle->Player_Character.Get(), battle->Enemy_Character.Get());
        EXPECT_TRUE(battle->Store_AudioClip && battle->Battle_AudioClip);
        auto* game = scene.FindObjectOfType<GameManager>();
        ASSERT_NE(game, nullptr);
        // GameManager keeps its own reference to the player; both managers must act on the same
        // character.
        EXPECT_EQ(game->player.Get(), battle->Player_Character.Get());
        EXPECT_NE(scene.FindObjectOfType<SaveLoadManager>(), nullptr);
        EXPECT_NE(scene.FindObjectOfType<InputManager>(), nullptr);
        EXPECT_NE(scene.FindObjectOfType<Platform::PhysicsWorld>(), nullptr);
        EXPECT_NE(scene.FindObjectOfType<Platform::ColliderPointer>(), nullptr);

        auto* ui = scene.FindObjectOfType<Velk::Tool::UIManager>();
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(ui->UI_AudioClip);
        EXPECT_EQ(ui->uiCamera.Get(), Platform::Camera::Main(scene));
        auto* sound = scene.FindObjectOfType<Velk::Tool::SoundManager>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->BG_AudioClip);
        ASSERT_NE(sound->SingSoundPlay_SuperObjectPooler.Get(), nullptr);
        // Taken before any frame has run, so the pool must be able to hand out a copy straight
        // after loading.
        Platform::GameObject* player = sound->SingSoundPlay_SuperObjectPooler->GetPooledObject();
        ASSERT_NE(player, nullptr);
        EXPECT_NE(player->GetComponent<Platform::AudioSource>(), nullptr) << "a pooled player plays";
        auto* cameras = scene.FindObjectOfType<Velk::Tool::CameraManager>();
        ASSERT_NE(cameras, nullptr);
        EXPECT_EQ(cameras->Main_Camera.Get(), Platform::Camera::Main(scene));

        // The qualified name is needed: inside a TEST body plain Test means gtest's own base
        // class.
        auto* overlays = scene.FindObjectOfType<Velk::Engine::Test>();
        ASSERT_NE(overlays, nullptr);
        ASSERT_NE(overlays->_inventory.Get(), nullptr);
        auto* handle = battle->Player_Character->gameObject().GetComponent<CharacterHandleInventory>();
        ASSERT_NE(handle, nullptr);
        // The overlays hold their own reference to a grid. It must be the one the player's handle
        // uses, or they would be built over another inventory.
        EXPECT_EQ(overlays->_inventory.Get(), handle->_Inventory.Get()) << "over the player's grid";
        EXPECT_TRUE(overlays->SingSlotPrefab.Get() && overlays->SingSlotGirdPrefab.Get());
        EXPECT_TRUE(overlays->BackPackParent.Get() && overlays->ToolParent.Get());

        // The game's start: the music plays, the grids go to the top corners and the overlays
        // are built over the player's grid.
        scene.Tick(1.f / 60);
        // Fatal, because the next lines read the first entry. The music must be the very first
        // clip played.
        ASSERT_FALSE(audio.Played().empty());
        EXPECT_EQ(audio.Played()[0].clip, sound->BG_AudioClip->name);
        EXPECT_TRUE(audio.Played()[0].loop);
        const Platform::Camera* camera = Platform::Camera::Main(scene);
        // Screen y grows upwards here, so x 0 with y at the full screen height is the top left
        // corner.
        const Platform::Vec3 topLeft = camera->ScreenPointToWorld({0, Platform::Camera::ScreenHeight(), 0});
        const Platform::Tilemap* map = overlays->tilemap.Get();
        ASSERT_NE(map, nullptr);
        EXPECT_NEAR(map->transform().Position().x, topLeft.x, 1e-4f);
        EXPECT_NEAR(map->transform().Position().y, topLeft.y, 1e-4f);
        // Five rows of six; index [4][5] below is the last cell of such a grid, so finding an
        // object there shows that the building reached the end.
        ASSERT_EQ(overlays->toolMatrix.size(), 5u);
        ASSERT_EQ(overlays->toolMatrix[0].size(), 6u);
        EXPECT_NE(overlays->singleItemGirdInventoryMatrix[4][5].Get(), nullptr);
        EXPECT_FALSE(overlays->ToolParent->activeSelf());

        // A new run places the starting record on the moved grid: each item sits on its cells.
        game->ResetGame();
        // Gives the new run a frame before the item positions are read.
        scene.Tick(1.f / 60);
        Inventory* grid = battle->Player_Inventory.Get();
        ASSERT_NE(grid, nullptr);
        // With an empty backpack the loop below would pass without checking anything.
        ASSERT_FALSE(grid->BackPackItems.empty());
        for (const auto& ref : grid->BackPackItems) {
            const Item* bag = ref.Get();
            ASSERT_NE(bag, nullptr);
            // The point that stands for the item's place on the grid, not the position of the item
            // object itself.
            const Platform::Vec3 root = bag->Positon_Transform->Position();
            // Turns the world position back into a cell: an item recorded at (2, 3) must lie in
            // the map's cell (2, 3). Items placed as if the grid had not moved would land in other
            // cells.
            EXPECT_EQ(map->WorldToCell(root).x, bag->InventoryPos.x) << bag->gameObject().name;
            EXPECT_EQ(map->WorldToCell(root).y, bag->InventoryPos.y) << bag->gameObject().name;
        }
    }
    // The block above has already destroyed the scene, so no object of it is left when the assets
    // go.
    Platform::Assets::UnloadAll();
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

}  // namespace
}  // namespace Velk::Engine
