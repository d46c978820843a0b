#pragma once
// The battle road's scene with two backpacks of shipped items: twelve items a side, the player's
// placed before the battle button and the opponent's (the default opponent) at the battle start.
#include "battle/items/item.hpp"
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "platform/assets/assets.hpp"
#include "support/stand_in_screens.hpp"
#include "support/env_guard.hpp"

#include <memory>
#include <vector>

namespace Velk::Engine::Testing {

/// Three bags, then nine tools (weapons, a star charm, a herb, a book and a shield) on 5 by 6 cells.
inline std::vector<SaveItemData> TwelveItemBackpack() {
    return {
        {1403, 0, {0, 0, 0}},  // 乾坤袋, 3 by 3
        {1203, 0, {3, 0, 0}},  // 竹篓, 2 by 3
        {1002, 0, {0, 3, 0}},  // 布袋, 2 by 2
        {1101, 0, {0, 0, 0}},  // 铁剑
        {1201, 0, {1, 1, 0}},  // 玉佩, its star spots on the dagger, the sword, the spear and the herb
        {1202, 0, {2, 0, 0}},  // 青铜矛
        {1104, 0, {1, 0, 0}},  // 短匕
        {1003, 0, {1, 2, 0}},  // 回春草
        {1301, 0, {3, 0, 0}},  // 灵剑
        {1001, 0, {4, 0, 0}},  // 木剑
        {1501, 0, {3, 2, 0}},  // 道经
        {1103, 0, {0, 3, 0}},  // 木盾
    };
}

/// Loads every shipped item template from the source tree once, so the stand-in screens' asset
/// folder can stay the asset folder; then fills both backpacks.
struct ItemBattle {
    ItemBattle() {
        s = std::make_unique<BattleScene>();
        // The stand-in screens' folder is the asset folder; the items and their table come from
        // the source tree, loaded now and kept.
        TestSupport::EnvGuard source;
        source.Set("QUILLMOOR_ASSET_DIR", nullptr);
        Cfg::H::TableTexts::SetFolder({});
        Cfg::C::CItem::UnInit();
        for (const auto& row : Cfg::C::CItem::Is())
            if (!Platform::Assets::LoadTemplate(row->MagicPath())) ADD_FAILURE() << row->MagicPath();
        source.Restore();
        s->player.grid->data = TwelveItemBackpack();
        s->player.grid->LoadInventory();
        s->saves->defaultEnemy_PlayerSaveData.data = TwelveItemBackpack();
    }
    ~ItemBattle() {
        s.reset();
        Cfg::C::CItem::UnInit();
    }

    /// From the battle button to the first death at 60 frames a second; the frames it took.
    int Run(int limit = 60 * 600) {
        s->battle->BattleInit().Forget();
        for (int i = 1; i <= limit; ++i) {
            s->scene.Tick(1.f / 60);
            const BattleState state = s->battle->currentBattleState;
            if (state == BattleState::Won || state == BattleState::Lost) return i;
        }
        return -1;
    }

    std::unique_ptr<BattleScene> s;
};

}  // namespace Velk::Engine::Testing
