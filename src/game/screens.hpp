#pragma once
// The screens the game layer opens. The screens layer defines each one and registers it where it
// is defined (REGISTER_SCREEN), so the game opens them by type without seeing their classes.
namespace Velk::Engine {

class LoginUI;
class MainUI;
class StoreUI;
class BattleUI;
class BattleStartUI;
class BattleEndUI;
class GameEndUI;
/// Items open the tooltip (battle/items/show_item_desc_ui_data.hpp).
class ShowItemDescUI;

}  // namespace Velk::Engine
