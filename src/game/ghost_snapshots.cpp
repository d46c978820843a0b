#include "game/ghost_snapshots.hpp"

#include "game/player_save_text.hpp"

#include <initializer_list>
#include <string>

namespace Velk::Engine {

namespace {

// The seed users; their names come from the game's own nickname list.
const Platform::Cloud::CloudUser kSeedUsers[] = {
    {"5eed00000000000000000001", "流星追梦者"},
    {"5eed00000000000000000002", "夜空中的萤火"},
    {"5eed00000000000000000003", "淡蓝星海"},
};

// Bags, each on its own cells of the grid (x to the right, y down).
constexpr SaveItemData kBagTopLeft{1002, 0, {0, 0, 0}};      // 布袋: x 0-1, y 0-1
constexpr SaveItemData kBagTopMiddle{1002, 0, {2, 0, 0}};    // 布袋: x 2-3, y 0-1
constexpr SaveItemData kPouchRow2{1102, 0, {0, 2, 0}};       // 皮囊: x 0-2, y 2
constexpr SaveItemData kPouchRow3{1102, 0, {0, 3, 0}};       // 皮囊: x 0-2, y 3
constexpr SaveItemData kBagRight{1002, 0, {3, 2, 0}};        // 布袋: x 3-4, y 2-3
constexpr SaveItemData kSatchel{1402, 0, {0, 4, 0}};         // 锦囊: (0,4) (1,4) (2,4) (2,5)
constexpr SaveItemData kBagBottomRight{1002, 0, {3, 4, 0}};  // 布袋: x 3-4, y 4-5

// Tools, each on the bag named beside it.
constexpr SaveItemData kSword{1001, 0, {0, 0, 0}};       // 木剑, top left
constexpr SaveItemData kHerbA{1003, 0, {1, 0, 0}};       // 回春草, top left
constexpr SaveItemData kHerbB{1003, 0, {1, 1, 0}};       // 回春草, top left
constexpr SaveItemData kShield{1103, 0, {2, 0, 0}};      // 木盾, top middle
constexpr SaveItemData kIronSword{1101, 1, {0, 2, 0}};   // 铁剑 lying, row 2
constexpr SaveItemData kSpear{1202, 1, {0, 3, 0}};       // 青铜矛 lying, row 3
constexpr SaveItemData kBook{1501, 0, {0, 3, 0}};        // 道经, row 3 (instead of the spear)
constexpr SaveItemData kCharm{1201, 0, {2, 3, 0}};       // 玉佩, row 3, beside the book
constexpr SaveItemData kTalisman{1302, 0, {4, 2, 0}};    // 雷符, right
constexpr SaveItemData kBlade{1301, 0, {3, 2, 0}};       // 灵剑, right
constexpr SaveItemData kFeather{1401, 0, {3, 4, 0}};     // 凤羽, bottom right
constexpr SaveItemData kHerbC{1003, 0, {4, 4, 0}};       // 回春草, bottom right
constexpr SaveItemData kHerbD{1003, 0, {4, 5, 0}};       // 回春草, bottom right
constexpr SaveItemData kSwordLying{1001, 1, {0, 4, 0}};  // 木剑 lying, satchel
constexpr SaveItemData kHerbE{1003, 0, {2, 5, 0}};       // 回春草, satchel
constexpr SaveItemData kHerbF{1003, 0, {2, 4, 0}};       // 回春草, satchel

PlayerSaveData Ghost(int round, std::initializer_list<SaveItemData> items) {
    PlayerSaveData r;
    r.CharacterType = (round + 1) % 2;
    r.PlayerName = *kSeedUsers[(round - 1) % 3].nickname;
    r.Rounds = round;
    r.data = items;
    // About what a player has by then: health from skills, a little unspent gold.
    r.Money = round % 4 + 1;
    r.HP = 100.f + 8.f * float(round - 1);
    r.Mp = 10.f + float(round / 3);
    return r;
}

}  // namespace

std::vector<PlayerSaveData> GhostRecords() {
    std::vector<PlayerSaveData> records{
        Ghost(1, {kBagTopLeft, kSword}),
        Ghost(2, {kBagTopLeft, kSword, kHerbA}),
        Ghost(3, {kBagTopLeft, kPouchRow2, kSword, kHerbA, kIronSword}),
        Ghost(4, {kBagTopLeft, kBagTopMiddle, kSword, kHerbB, kShield}),
        Ghost(5, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kSword, kHerbA, kShield, kIronSword}),
        Ghost(6, {kBagTopLeft, kBagTopMiddle, kPouchRow3, kSword, kShield, kBook, kCharm}),
        Ghost(7, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kSword, kHerbA, kShield, kIronSword, kSpear}),
        Ghost(8, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kBagRight, kSword, kHerbB, kShield, kIronSword, kTalisman,
                  kBlade}),
        Ghost(9, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight, kSword, kHerbA, kShield, kIronSword,
                  kBook, kCharm, kBlade}),
        Ghost(10, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight, kSword, kHerbA, kHerbB, kShield,
                   kIronSword, kSpear, kTalisman, kBlade}),
        Ghost(11, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kBagRight, kBagBottomRight, kSword, kShield, kIronSword,
                   kTalisman, kBlade, kFeather, kHerbC}),
        Ghost(12, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight, kBagBottomRight, kSword, kHerbA,
                   kShield, kIronSword, kBook, kCharm, kTalisman, kBlade, kFeather}),
        Ghost(13, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight, kSatchel, kBagBottomRight, kSword,
                   kHerbA, kHerbB, kShield, kIronSword, kSpear, kBlade, kFeather, kSwordLying}),
        Ghost(14, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight,   kSatchel, kBagBottomRight,
                   kSword,      kHerbA,        kShield,    kIronSword, kBook,       kCharm,   kTalisman,
                   kBlade,      kFeather,      kHerbC,     kHerbD,     kSwordLying, kHerbE}),
        Ghost(15, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight,   kSatchel, kBagBottomRight,
                   kSword,      kHerbA,        kHerbB,     kShield,    kIronSword,  kSpear,   kTalisman,
                   kBlade,      kFeather,      kHerbC,     kHerbD,     kSwordLying, kHerbE,   kHerbF}),
    };
    // From round 16 every bag is there; the ghosts take turns among the full backpacks (the spear
    // or the book and charm in row 3, fewer herbs for the charm's sake) and grow stronger by the
    // same rule as before.
    for (int round = 16; round <= kLastGhostRound; ++round) {
        switch (round % 3) {
            case 0:
                records.push_back(Ghost(
                    round, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight,   kSatchel, kBagBottomRight,
                            kSword,      kHerbA,        kHerbB,     kShield,    kIronSword,  kSpear,   kTalisman,
                            kBlade,      kFeather,      kHerbC,     kHerbD,     kSwordLying, kHerbE,   kHerbF}));
                break;
            case 1:
                records.push_back(Ghost(
                    round,
                    {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3,  kBagRight, kSatchel, kBagBottomRight, kSword,
                     kHerbA,      kHerbB,        kShield,    kIronSword,  kBook,     kCharm,   kTalisman,       kBlade,
                     kFeather,    kHerbC,        kHerbD,     kSwordLying, kHerbE,    kHerbF}));
                break;
            default:
                records.push_back(Ghost(round, {kBagTopLeft, kBagTopMiddle, kPouchRow2, kPouchRow3, kBagRight, kSatchel,
                                                kBagBottomRight, kSword, kShield, kIronSword, kBook, kCharm, kTalisman,
                                                kBlade, kFeather, kHerbC, kSwordLying, kHerbE}));
                break;
        }
    }
    return records;
}

std::vector<Platform::Cloud::SeedSnapshot> GhostSnapshots() {
    std::vector<Platform::Cloud::SeedSnapshot> seeds;
    for (const PlayerSaveData& r : GhostRecords())
        seeds.push_back({kSeedUsers[(r.Rounds - 1) % 3], 0, r.Rounds, EncodePlayerSaveData(r)});
    return seeds;
}

}  // namespace Velk::Engine
