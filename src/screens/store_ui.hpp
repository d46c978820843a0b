#pragma once
// The shop screen: the player's status line, the refresh price and the battle, refresh and
// return buttons over the shop of a round. Every opening starts a round and opens the shop;
// every closing closes it.
#include "toolkit/ui_base.hpp"

#include "platform/core/object.hpp"

namespace Platform {
class UIText;
}

namespace Velk::Engine {

class Character;

/// Made once by UIManager and never destroyed: the listeners added at Init stay for the run
/// and keep writing the texts while the screen is hidden. They are bound to the UIManager that
/// owns this screen, so none runs after it is gone.
class StoreUI : public Velk::Tool::UIBase {
public:
    StoreUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/StoreUI.prefab"; }

    void Open() override;
    void Init(Platform::GameObject* uiObject) override;
    void Close() override;

    void OnCloseButton();
    void OnBattleButton();
    void OnRefreshButton();
    void OnReturnButton();

    void UpdateMoneyText();
    void UpdateHealthText();
    void UpdateBlueText();
    void UpdateRoundText();
    void UpdateRankText();
    void UpdateDescText();

    Platform::Ref<Platform::UIText> Money;
    Platform::Ref<Platform::UIText> Health;
    Platform::Ref<Platform::UIText> Blue;
    Platform::Ref<Platform::UIText> Round;
    Platform::Ref<Platform::UIText> Rank;
    Platform::Ref<Platform::UIText> Desc;
    Platform::Ref<Platform::UIText> RefreshPriceText;

private:
    /// The battle state is Store and nothing is held: the return and close buttons would
    /// otherwise leave a starting battle running under the menu, and the refresh and battle
    /// buttons would leave a held item floating.
    static bool InShop();
    static bool HandsFree();
    static Character* Player();
};

}  // namespace Velk::Engine
