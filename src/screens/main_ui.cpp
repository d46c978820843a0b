/*
 * Runs the main menu: it connects the buttons, plays a staggered entrance and leads to the
 * settings, the ranking and a new run. Init records where the options window and the buttons rest.
 * Open first puts them back there and then starts MoveToTarget, because the entrance takes each
 * object's current position as its goal. Starting a game does not close the menu but slides its
 * window away, and myTween keeps that movement so the next Open can stop it.
 */
#include "screens/main_ui.hpp"

#include "battle/fighter/character.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/screens.hpp"
#include "platform/core/scene.hpp"
#include "screens/rank_ui.hpp"
#include "screens/setting_ui.hpp"
#include "screens/setting_ui_data.hpp"
#include "screens/store_ui.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <memory>

namespace Velk::Engine {

REGISTER_SCREEN(MainUI);

using Platform::GameObject;
using Platform::Ref;
using Platform::Vec3;
using Velk::Tool::TouchButton;
using Velk::Tool::UIManager;

namespace {

// Offsets from the resting place at which a drop begins, not distances added to the goal.
constexpr Vec3 kWindowBackDrop{0, 3, 0};
constexpr Vec3 kTitleRaise{0, 10, 0};
constexpr Vec3 kFighterDrop{0, 10, 0};
constexpr Vec3 kButtonDrop{5, 5, 0};

// An empty button handle gives nullptr, which the callers check or store as an empty handle.
GameObject* ObjectOf(const Ref<TouchButton>& button) { return button.Get() ? &button->gameObject() : nullptr; }

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Looks the manager up when the tween completes, as it may be gone by then.
void Click() {
    if (UIManager* ui = UIManager::Instance()) ui->PlayUISound();
}

/// Moves `object` from `p + from` back to `p`, its world position now; a click on arrival.
void Drop(const Ref<GameObject>& object, Vec3 from, bool click) {
    GameObject* o = object.Get();
    if (!o) return;
    // The current position becomes the goal, so the object has to be at rest when this is called.
    // A button resting at (2, 1, 0) jumps to (7, 6, 0) and glides back to (2, 1, 0).
    const Vec3 p = o->transform().Position();
    o->transform().SetPosition(p + from);
    Platform::TweenHandle move =
        Platform::Tweens::Move(o->transform(), p, MainUI::kDropSeconds).SetEase(Platform::Ease::InOutQuad);
    if (click) move.OnComplete(Click);
}

}  // namespace

void MainUI::Init(GameObject* uiObject) {
    UIBase::Init(uiObject);
    UIManager* ui = UIManager::Instance();
    // Without a manager the buttons stay unconnected and the handles empty; the methods that use
    // them check for that.
    if (!ui) return;
    // Bound to the manager that owns this screen, so no press reaches it once that is gone.
    const Platform::Object& owner = *ui;
    Setting_TouchButton = GetOrAddComponent<TouchButton>("SettingButton");
    if (TouchButton* b = Setting_TouchButton.Get()) b->ButtonDown.Add(owner, [this] { OnSettingButton(); });
    Rank_TouchButton = GetOrAddComponent<TouchButton>("Rank_TouchButton");
    if (TouchButton* b = Rank_TouchButton.Get()) b->ButtonDown.Add(owner, [this] { OnRankButton(); });
    Game_TouchButton = GetOrAddComponent<TouchButton>("Game_TouchButton");
    if (TouchButton* b = Game_TouchButton.Get()) b->ButtonDown.Add(owner, [this] { OnGameButton(); });
    GameTwo_TouchButton = GetOrAddComponent<TouchButton>("GameTwo_TouchButton");
    if (TouchButton* b = GameTwo_TouchButton.Get()) b->ButtonDown.Add(owner, [this] { OnGameTwoButton(); });

    _TitleFrame = GetObject("TitleFrame");
    _WindowBack = GetObject("WindowBack");
    OptionsWindow = GetObject("OptionsWindow");
    if (!_TitleFrame.Get() || !_WindowBack.Get() || !OptionsWindow.Get())
        Platform::Log::Warning("{}: no active TitleFrame, WindowBack or OptionsWindow; the menu goes on without it",
                               PrefabsPath);
    // Taken before any animation has moved the window, since Open restores exactly this value.
    if (GameObject* window = OptionsWindow.Get()) OptionsWindowPosition = window->transform().Position();
    RecordInitialButtonPositions();
}

void MainUI::RecordInitialButtonPositions() {
    // Cleared first, so recording again replaces the entries instead of doubling them. Buttons
    // that were not found get no entry.
    buttonInitialPositions.clear();
    for (const Ref<TouchButton>* button :
         {&Setting_TouchButton, &Rank_TouchButton, &Game_TouchButton, &GameTwo_TouchButton})
        if (GameObject* object = ObjectOf(*button))
            buttonInitialPositions.emplace_back(object, object->transform().Position());
}

void MainUI::ResetButtonPositions() {
    for (const Ref<TouchButton>* button :
         {&Setting_TouchButton, &Rank_TouchButton, &Game_TouchButton, &GameTwo_TouchButton}) {
        GameObject* object = ObjectOf(*button);
        if (!object) continue;
        // Matched by object and not by index: a missing button has no entry, so the two lists need
        // not line up.
        for (const auto& [kept, position] : buttonInitialPositions)
            if (kept.Get() == object) object->transform().SetPosition(position);
    }
}

void MainUI::Open() {
    UIBase::Open();
    // Stopped before the window is put back, so a running exit cannot move it again.
    myTween.Kill(false);
    BattleManager* battle = BattleManager::Instance();
    if (battle) battle->ChangeBattleState(BattleState::MainUI);
    // Undoes the exit movement of AnimationClose, which leaves the window at kExitPosition.
    if (GameObject* window = OptionsWindow.Get()) window->transform().SetPosition(OptionsWindowPosition);
    // Has to come before MoveToTarget: a button caught halfway through an earlier drop would
    // otherwise take that point as its new goal.
    ResetButtonPositions();
    // Runs up to its first wait within this call, so the buttons are already hidden when Open goes
    // on.
    MoveToTarget().Forget();
    if (battle)
        Velk::Tool::SoundManager::Instance()->PlaySound(Velk::Tool::SoundManagerTracks::Background,
                                                        battle->Battle_AudioClip, false, 1);
    // Items dropped outside any grid and left lying; offers and the grids' items stay.
    if (GameObject* root = UIObject())
        for (Item* item : root->scene().FindObjectsOfType<Item>())
            if (item->_ItemState == ItemState::Normal) root->scene().Destroy(&item->gameObject());
}

// The entrance, in milliseconds from the start: window back 0, title 300, fighter 450, game button
// 750, second game button 900, settings 1050, rank 1200, end 1350. After the first wait it works
// on local handles alone and reads no member object.
Platform::Task<> MainUI::MoveToTarget() {
    GameObject* root = UIObject();
    if (!root) co_return;
    Platform::Scene& scene = root->scene();
    // Everything the routine touches later, as checked handles: the steps run under the shop
    // and outlive nothing they reach.
    Ref<GameObject> fighter;
    // Without a battle manager or a player the handle stays empty, and the fighter's steps do
    // nothing while their waits still pass.
    if (const BattleManager* battle = BattleManager::Instance())
        if (Character* player = battle->Player_Character.Get()) fighter = &player->gameObject();
    const Ref<GameObject> title = _TitleFrame;
    const Ref<GameObject> back = _WindowBack;
    const Ref<GameObject> game = ObjectOf(Game_TouchButton);
    const Ref<GameObject> gameTwo = ObjectOf(GameTwo_TouchButton);
    const Ref<GameObject> setting = ObjectOf(Setting_TouchButton);
    const Ref<GameObject> rank = ObjectOf(Rank_TouchButton);

    // Hidden before the first wait, so nothing shows at its resting place ahead of its turn.
    SetShown(fighter, false);
    SetShown(rank, false);
    SetShown(setting, false);
    SetShown(game, false);
    SetShown(gameTwo, false);
    Drop(back, kWindowBackDrop, false);
    Vec3 titleAt{};
    if (GameObject* t = title.Get()) {
        // The title is raised now but moves only after the wait, so its goal is kept here; Drop
        // would start the movement at once.
        titleAt = t->transform().Position();
        t->transform().SetPosition(titleAt + kTitleRaise);
    }
    co_await Platform::Tasks::Delay(scene, 300);

    if (GameObject* t = title.Get())
        Platform::Tweens::Move(t->transform(), titleAt, kDropSeconds).SetEase(Platform::Ease::InOutQuad);
    co_await Platform::Tasks::Delay(scene, 150);

    SetShown(fighter, true);
    Drop(fighter, kFighterDrop, true);
    co_await Platform::Tasks::Delay(scene, 300);

    // The game button drops first and shows after; the others show, then drop.
    Drop(game, kButtonDrop, true);
    SetShown(game, true);
    co_await Platform::Tasks::Delay(scene, 150);

    // The order of this list is the order of appearance, one button every 150 ms.
    for (const Ref<GameObject>* button : {&gameTwo, &setting, &rank}) {
        SetShown(*button, true);
        Drop(*button, kButtonDrop, true);
        co_await Platform::Tasks::Delay(scene, 150);
    }
}

void MainUI::AnimationClose() {
    // The tweens of the screen's direct children that carry the id 1 would be stopped here: no
    // tween of the game carries an id, so there are none to stop.
    if (GameObject* window = OptionsWindow.Get())
        myTween = Platform::Tweens::Move(window->transform(), kExitPosition, kExitSeconds);
}

void MainUI::OnSettingButton() {
    auto data = std::make_shared<SettingUIData>();
    // If the button is missing, the popup still opens, with the position the data was created
    // with.
    if (GameObject* button = ObjectOf(Setting_TouchButton)) data->pos = button->transform().Position();
    UIManager::Instance()->OpenUI<SettingUI>(data);
}

void MainUI::OnRankButton() {
    // The settings button's position, as for the settings popup; nothing reads it.
    auto data = std::make_shared<SettingUIData>();
    if (GameObject* button = ObjectOf(Setting_TouchButton)) data->pos = button->transform().Position();
    UIManager::Instance()->OpenUI<RankUI>(data);
}

void MainUI::OnGameButton() {
    // The reset comes before the shop opens, so the shop starts with the new run's values.
    if (GameManager* game = GameManager::Instance()) game->ResetGame();
    UIManager::Instance()->OpenBackGroudUI<StoreUI>(nullptr, "storeUI");
    // Only the window leaves; the screen itself stays open, and an entrance still under way goes
    // on.
    AnimationClose();
}

// Both game buttons start the same kind of run.
void MainUI::OnGameTwoButton() { OnGameButton(); }

}  // namespace Velk::Engine
