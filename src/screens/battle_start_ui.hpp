#pragma once
// The battle-start banner: a title before a band, 2.4 s of game time, then it closes itself.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/tasks.hpp"
#include "screens/popup_slide.hpp"
#include "screens/screen_life.hpp"
#include "toolkit/ui_base.hpp"

namespace Velk::Engine {

/// Nothing cancels the banner's routine: a banner opened again before the last one ended is
/// closed by the older routine.
class BattleStartUI : public Velk::Tool::UIBase {
public:
    BattleStartUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleStartUI.prefab"; }

    /// "BattleText": the title that slides away.
    Platform::Ref<Platform::GameObject> BattleStart_Object;
    /// "BG": the band that flattens.
    Platform::Ref<Platform::GameObject> BG_Object;
    /// The title's world position at initialisation; every opening starts it there.
    Platform::Vec3 BattleStartoriginalPosition{};

    void Init(Platform::GameObject* uiObject) override;
    /// Shows the banner and starts its animation, which has restored the start pose on return.
    void Open() override;
    /// 0.6 s still, 0.6 s slide 20 units left, 0.6 s the band flattens, 0.6 s more, then Close.
    Platform::Task<> MoveDownAndClose();

private:
    ScreenLife life_;
};

}  // namespace Velk::Engine
