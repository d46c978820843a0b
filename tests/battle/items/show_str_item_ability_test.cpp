// The item description the tooltip shows, read from shipped items.
#include "battle/items/show_str_item_ability.hpp"

#include "support/armed_fighters.hpp"
#include "support/item_fixture.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace Velk::Engine::Testing {
namespace {

constexpr int kPebble = 1;             // the fallback: 杂物, quality 1, no skills
constexpr int kPhoenixFeather = 1401;  // 饰品 and 火, quality 4, one skill giving frenzy
constexpr int kSpiritBlade = 1301;     // 武器 and 飞剑, quality 3, one skill poisoning the opponent

class ItemDescriptionTest : public ArmedFighters {
protected:
    static std::string Text(const Item* item) {
        EXPECT_NE(item, nullptr);
        if (!item) return {};
        const ShowStrItemAbility* ability = item->_ShowStrItemAbility.Get();
        EXPECT_NE(ability, nullptr) << item->ItemName;
        return ability ? ability->GetPropertiesString() : std::string();
    }
};

TEST_F(ItemDescriptionTest, ABagOfQualityOneWithSixCellsReadsItsStorageAndItsWords) {
    Item* pouch = Make(kLeatherPouch, {});
    ASSERT_NE(pouch, nullptr);
    pouch->SharpCount = 6;
    EXPECT_EQ(Text(pouch), "增加6储物空间\n\n<color=#808080>凡</color> [储物] ");
}

TEST_F(ItemDescriptionTest, ShippedItemsReadTheirLinesInOrder) {
    const std::string yellow = "<color=#FFEB04>";
    struct Case {
        int id;
        std::string text;
    };
    const Case cases[] = {
        {kSpiritBlade,
         "<color=white>伤害:</color> <color=yellow>5 - 8</color>\n"
         "<color=white>真气消耗:</color> <color=yellow>1.5</color>\n"
         "<color=white>命中率:</color> <color=yellow>85%</color>\n"
         "<color=white>冷却时间:</color> <color=yellow>2.2</color>\n"
         "<color=#E7EC86>击中对手:</color><color=#FFFFFF>将有" +
             yellow + "30</color>%的几率向对手施加" + yellow +
             "1</color>层中毒。</color>\n"
             "中毒<color=yellow>[毒素侵体]</color>:每" +
             yellow + "2</color>秒，每层造成" + yellow +
             "1</color>点伤害，毒素侵体，生机渐灭。\n"
             "<color=#8A2BE2>天</color> [武器] [飞剑] "},
        // A starter of quality 7; its skill names the item; no keyword, so no glossary.
        {kWoodenSword,
         "<color=white>伤害:</color> <color=yellow>2 - 4</color>\n"
         "<color=white>真气消耗:</color> <color=yellow>0.5</color>\n"
         "<color=white>命中率:</color> <color=yellow>90%</color>\n"
         "<color=white>冷却时间:</color> <color=yellow>1.5</color>\n"
         "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>木剑下次攻击造成伤害+" +
             yellow +
             "3</color>。</color>\n"
             "<color=#FFFFFF>未知</color> [武器] "},
        // No weapon tag: no stats; the buff the second skill gives brings its glossary line.
        {kPhoenixFeather, "<color=#E7EC86>对手攻击落空:</color><color=#FFFFFF>回复" + yellow + "4</color>点生命和" +
                              yellow +
                              "1</color>点真气。</color>\n"
                              "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>获得" +
                              yellow +
                              "2</color>层狂热。</color>\n"
                              "狂热<color=yellow>[炙焰狂暴]</color>:每层使所有物品触发快" +
                              yellow +
                              "2</color>%，炙热如焰，燃尽敌人。\n"
                              "<color=#FFA500>玄</color> [饰品] [火] "},
        // A bag's storage line before its purchase skill and its battle skill.
        {kLeatherPouch,
         "增加3储物空间\n"
         "<color=#E7EC86>整局触发一次:</color><color=#FFFFFF>获得" +
             yellow +
             "1</color>灵石。</color>\n"
             "<color=#E7EC86>战斗开始时:</color><color=#FFFFFF>储物碎片内所有物品冷却减少" +
             yellow +
             "10</color>%。</color>\n"
             "<color=#808080>凡</color> [储物] "},
        // Only 杂物: the line ends with the quality word.
        {kPebble, "\n<color=#808080>凡</color> "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Text(Make(c.id)), c.text);
    }
}

// A shipped text never promises nothing: no number in any item's description reads 0.
TEST_F(ItemDescriptionTest, NoShippedDescriptionShowsAZeroAmount) {
    for (const auto& row : Cfg::C::CItem::Is()) {
        Item* item = Make(row->Id());
        const std::string text = Text(item);
        std::string plain;
        bool inTag = false;
        for (char ch : text) {
            if (ch == '<') inTag = true;
            if (!inTag) plain += ch;
            if (ch == '>') inTag = false;
        }
        for (std::size_t i = 0; i < plain.size();) {
            if (!std::isdigit(static_cast<unsigned char>(plain[i]))) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < plain.size() && (std::isdigit(static_cast<unsigned char>(plain[end])) || plain[end] == '.'))
                ++end;
            const std::string number = plain.substr(i, end - i);
            EXPECT_NE(std::stod(number), 0.0) << item->ItemName << ": " << plain;
            i = end;
        }
    }
}

TEST_F(ItemDescriptionTest, AWeaponWithoutSkillsShowsAnEmptyLineBeforeItsWords) {
    const std::string text = Text(Make(kIronSword, {}));
    EXPECT_TRUE(text.ends_with("</color>\n\n<color=#808080>凡</color> [武器] ")) << text;
}

TEST_F(ItemDescriptionTest, QualityWordsNameOneToFiveAndAnythingElseIsUnknown) {
    const std::pair<int, const char*> table[] = {
        {1, "<color=#808080>凡</color> "},    {2, "<color=#00FF00>灵</color> "},   {3, "<color=#8A2BE2>天</color> "},
        {4, "<color=#FFA500>玄</color> "},    {5, "<color=#FF4500>道</color> "},   {0, "<color=#FFFFFF>未知</color> "},
        {6, "<color=#FFFFFF>未知</color> "},  {7, "<color=#FFFFFF>未知</color> "}, {9, "<color=#FFFFFF>未知</color> "},
        {-1, "<color=#FFFFFF>未知</color> "},
    };
    for (const auto& [quality, prefix] : table)
        EXPECT_EQ(ShowStrItemAbility::GetItemColorPrefix(quality), prefix) << quality;
}

TEST_F(ItemDescriptionTest, TagWordsComeInBitOrderAndMiscellanyHasNone) {
    EXPECT_EQ(ShowStrItemAbility::GetItemTagPrefix(ItemTag(0xFFFF)),
              "[武器] [盾牌] [饰品] [食物] [宝石] [飞剑] [储物] [蛋] [火] [专属] [秘籍] ");
    EXPECT_EQ(ShowStrItemAbility::GetItemTagPrefix(ItemTag::火 | ItemTag::武器), "[武器] [火] ");
    EXPECT_EQ(ShowStrItemAbility::GetItemTagPrefix(ItemTag::杂物), "");
    EXPECT_EQ(ShowStrItemAbility::GetItemTagPrefix(ItemTag::无), "");

    // The item's own tags, not the tags its star spots ask for.
    Item* charm = Make(kJadeCharm);
    ASSERT_NE(charm, nullptr);
    ASSERT_EQ(charm->_StarType, ItemTag::武器);
    EXPECT_EQ(Text(charm).find("[武器]"), std::string::npos);
}

TEST_F(ItemDescriptionTest, AWeaponsDamageLineFollowsItsFightersChargeOnTheNextCall) {
    Place(player, kQiankunBag, {0, 0, 0});
    Item* blade = Put(player, Make(kSpiritBlade), {1, 0, 0});
    ASSERT_NE(blade, nullptr);
    EXPECT_NE(Text(blade).find("<color=yellow>5 - 8</color>"), std::string::npos);
    player.character->AddBuff(1, 3);  // charge
    EXPECT_NE(Text(blade).find("<color=yellow>8 - 11</color>"), std::string::npos) << Text(blade);

    // Out of the grid again it shows its bare numbers.
    player.inventory->RemoveItem(*blade);
    blade->Owner.Reset();
    EXPECT_NE(Text(blade).find("<color=yellow>5 - 8</color>"), std::string::npos) << Text(blade);
}

TEST_F(ItemDescriptionTest, WithoutTagsItsTheWordsContentsAndWithoutAnItemNothing) {
    Item* blade = Make(kSpiritBlade);
    ASSERT_NE(blade, nullptr);
    const std::string plain = blade->_ShowStrItemAbility->str();
    EXPECT_TRUE(plain.starts_with("伤害: 5 - 8\n真气消耗: 1.5\n")) << plain;
    EXPECT_TRUE(plain.ends_with("\n中毒[毒素侵体]:每2秒，每层造成1点伤害，毒素侵体，生机渐灭。\n天 [武器] [飞剑] "))
        << plain;
    // A pair runs from its opening tag to the first closing one: a tag nested in it keeps its
    // opening half.
    EXPECT_NE(plain.find("击中对手:将有<color=#FFEB04>30%的几率向对手施加1层中毒。</color>\n"), std::string::npos)
        << plain;

    const auto* loose = scene.CreateObject("Loose")->AddComponent<ShowStrItemAbility>();
    EXPECT_EQ(loose->GetPropertiesString(), "");
}

}  // namespace
}  // namespace Velk::Engine::Testing
