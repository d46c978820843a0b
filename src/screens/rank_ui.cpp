/*
 * Fills a sliding popup with leaderboard lines fetched from the cloud service. Each opening starts
 * the slide, hands over the game's Rank and starts GetData, without waiting for the answer.
 * GetData builds one rich-text line per returned entry, with the nickname cleaned and the realm
 * looked up from the score, and replaces the label's text in one go, so until then the panel shows
 * what it held before.
 */
#include "screens/rank_ui.hpp"

#include "game/game_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/cloud/local_profile.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/utf16.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <fmt/format.h>

#include <cmath>

namespace Velk::Engine {

REGISTER_SCREEN(RankUI);

namespace {

// Covers tab and line feed, DEL with the C1 range, and the Unicode line and paragraph separators,
// since a break inside a nickname would split that player's line.
bool IsControlOrBreak(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// Takes the zero-based position: 0 is red and is printed as 1. Anything outside 0 to 2, negatives
// included, is white.
const char* PositionColor(int position) {
    switch (position) {
        case 0:
            return "red";
        case 1:
            return "orange";
        case 2:
            return "yellow";
        default:
            return "white";
    }
}

}  // namespace

std::string RankUI::ShownName(std::string_view nickname) {
    std::string out;
    std::size_t kept = 0;
    // DecodeUtf8 moves `pos`, so the loop has no step of its own. The limit counts kept
    // characters, not bytes: "a", a line feed and "<b" give three, the bracket in its wide form,
    // and the line feed uses up nothing.
    for (std::size_t pos = 0; pos < nickname.size() && kept < Platform::Cloud::kMaxNicknameLength;) {
        char32_t c = Platform::Text::DecodeUtf8(nickname, pos);
        if (IsControlOrBreak(c)) continue;
        // "Desc" is rich text: a bracket of another player's name must not open a tag.
        if (c == U'<') c = U'\uFF1C';
        else if (c == U'>') c = U'\uFF1E';
        Platform::Text::AppendUtf8(out, c);
        ++kept;
    }
    return out;
}

int RankUI::ScoreOf(double value) { return std::isfinite(value) ? Platform::TruncateToInt(value) : 0; }

std::string RankUI::Line(int position, const std::optional<std::string>& nickname, double value,
                         const std::string& realm) {
    const double shown = std::isfinite(value) ? value : 0;
    // Kept as two steps: a position of INT_MAX must not wrap to a negative number.
    const long long number = static_cast<long long>(position) + 1;
    // Position 0 with value 1500 gives a red 1 and a green realm; exactly 1000 is still blue. A
    // missing nickname leaves the yellow tag empty.
    return fmt::format("<color={0}>{1}</color> <color=yellow>{2}</color>  <color={3}>{4}</color>\n",
                       PositionColor(position), number, nickname ? ShownName(*nickname) : std::string(),
                       shown > 1000 ? "green" : "blue", realm);
}

void RankUI::Init(Platform::GameObject* uiObject) {
    UIBase::Init(uiObject);
    Velk::Tool::UIManager* ui = Velk::Tool::UIManager::Instance();
    if (auto* close = GetOrAddComponent<Velk::Tool::TouchButton>("Close_Button"); close && ui)
        close->ButtonDown.Add(*ui, [this] { OnCloseButton(); });
    SetUpSlide();
    Desc = GetOrAddComponent<Platform::UIText>("Desc");
    // Hidden last, so the resting place is read while the panel is active; MoveUp shows it again.
    if (Platform::GameObject* panel = UI_Object.Get()) panel->SetActive(false);
}

void RankUI::Open() {
    UIBase::Open();
    data = std::dynamic_pointer_cast<SettingUIData>(UIData);
    MoveUp().Forget();
    if (TapTapLoginManager* platform = TapTapLoginManager::Instance())
        if (const GameManager* game = GameManager::Instance()) platform->setRank(game->Rank);
    GetData().Forget();
}

Platform::Task<> RankUI::GetData() {
    TapTapLoginManager* platform = TapTapLoginManager::Instance();
    if (!platform) co_return;
    // Holding the shared pointer in the routine keeps the service alive through the wait.
    const std::shared_ptr<Platform::Cloud::CloudService> cloud = platform->Cloud();
    // The answer may come after the screen's manager is gone: only checked handles from here.
    const Platform::Ref<Platform::UIText> desc = Desc;
    Platform::Cloud::LeaderboardQuery query;
    query.statisticName = TapTapLoginManager::kRankStatistic;
    query.memberType = "_User";
    query.version = -1;
    query.skip = 0;
    query.limit = kTopCount;
    query.selectUserKeys = {"nickname"};
    const Platform::Cloud::CloudResult<std::vector<Platform::Cloud::Ranking>> top =
        co_await cloud->LeaderboardTop(query);
    if (!top.Ok()) {
        Platform::Log::Error("the leaderboard could not be read: {} (code {})", top.error.message, top.error.code);
        co_return;
    }
    // Fetched after the wait, not carried across it. Without a RankManager the lines still appear,
    // with an empty realm.
    const RankManager* ranks = RankManager::Instance();
    std::string text;
    for (const Platform::Cloud::Ranking& ranking : *top.value)
        text += Line(ranking.position, ranking.nickname, ranking.value,
                     ranks ? ranks->GetRankByScore(ScoreOf(ranking.value)) : std::string());
    if (Platform::UIText* d = desc.Get()) d->text = std::move(text);
}

void RankUI::OnCloseButton() { MoveDownAndClose().Forget(); }

}  // namespace Velk::Engine
