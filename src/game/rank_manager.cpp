/*
 * Places a score on a ladder of realms and turns the result into display text. RealmOf picks the
 * realm, StageOf cuts the span up to the next realm into equal stages, and the two text methods
 * build on both. The remaining methods look entries up by index or log them.
 */
#include "game/rank_manager.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>
#include <string>

namespace Velk::Engine {

PLATFORM_COMPONENT(RankManager, "RankManager");

RankManager::RankManager() {
    // RealmOf and StageOf rely on the required scores rising from entry to entry.
    ranks = {
        {"凡人境", {"入门", "见习", "筑基"}, 0},
        {"炼气境", {"炼气初期", "炼气中期", "炼气后期"}, 100},
        {"筑基境", {"筑基初期", "筑基中期", "筑基后期"}, 300},
        {"金丹境", {"金丹初期", "金丹中期", "金丹后期"}, 600},
        {"元婴境", {"元婴初期", "元婴中期", "元婴后期"}, 1000},
        {"化神境", {"化神初期", "化神中期", "化神后期"}, 1500},
        {"渡劫境", {"渡劫初期", "渡劫中期", "渡劫后期"}, 2100},
        {"大乘境", {"大乘初期", "大乘中期", "大乘巅峰"}, 2800},
        {"飞升境", {"飞升"}, 3600},
    };
}

void RankManager::Awake() { SuperSingleton::Awake(); }

std::size_t RankManager::RealmOf(long long score) const {
    // The loop runs on past the first match, so the last entry reached wins: 650 reaches 0, 100,
    // 300 and 600 and gives index 3.
    std::size_t realm = 0;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i].RequiredScore <= score) realm = i;
    return realm;
}

// Callers make sure that another realm follows and that there are stages, since the code reads
// realm + 1 and divides by the stage count. For 450, between 300 and 600 with three stages, the
// width is 100 and the index 1.
void RankManager::StageOf(std::size_t realm, long long score, long long& width, long long& index) const {
    const Rank& rank = ranks[realm];
    const long long stages = static_cast<long long>(rank.Stages.size());
    // 64 bits: a difference of two 32-bit scores does not fit in 32.
    width = (static_cast<long long>(ranks[realm + 1].RequiredScore) - rank.RequiredScore) / stages;
    index = width > 0 ? (score - rank.RequiredScore) / width : stages - 1;
    // The integer width can leave a remainder: from 0 to 100 it is 33, so 99 gives 3 and is held
    // at 2.
    index = std::clamp(index, 0LL, stages - 1);
}

std::string RankManager::GetRankByScore(int score) const {
    if (ranks.empty()) return "";
    if (score < 0) return ranks[0].Name + " - " + ranks[0].Stages.at(0);
    const std::size_t realm = RealmOf(score);
    const Rank& rank = ranks[realm];
    // The top realm has no following score to measure a width against, so its first stage stands
    // for all of it.
    if (rank.Stages.size() < 2 || realm + 1 >= ranks.size())
        return rank.Name + " - " + (rank.Stages.empty() ? std::string() : rank.Stages.front());
    long long width = 0, index = 0;
    StageOf(realm, score, width, index);
    return rank.Name + " - " + rank.Stages[static_cast<std::size_t>(index)];
}

std::string RankManager::GetScoreToNextStage(int score) const {
    if (ranks.empty()) return "";
    if (score < 0) {
        // The absolute value of INT_MIN needs 64 bits.
        const long long missing = -static_cast<long long>(score);
        return "距离下一阶段 (" + ranks[0].Stages.at(1) + ") 还需 " + std::to_string(missing) + " 分";
    }
    const std::size_t realm = RealmOf(score);
    if (realm + 1 >= ranks.size()) return "已经达到最高段位";
    const Rank& rank = ranks[realm];
    const Rank& next = ranks[realm + 1];
    if (rank.Stages.size() >= 2) {
        long long width = 0, index = 0;
        StageOf(realm, score, width, index);
        if (index + 1 < static_cast<long long>(rank.Stages.size())) {
            // For 450 the next stage starts at 300 + 2 * 100, so 50 points are missing.
            const long long missing = rank.RequiredScore + (index + 1) * width - static_cast<long long>(score);
            return "距离下一阶段 (" + rank.Stages[static_cast<std::size_t>(index + 1)] + ") 还需 " +
                   std::to_string(missing) + " 分";
        }
    }
    // From the last stage the goal is the next realm: 580 is 20 short of 600.
    const long long missing = static_cast<long long>(next.RequiredScore) - score;
    return "距离下一段位 (" + next.Name + " - " + next.Stages.at(0) + ") 还需 " + std::to_string(missing) + " 分";
}

std::string RankManager::DisplayCurrentRank(int score) const {
    std::string text = GetRankByScore(score);
    Platform::Log::Info("当前段位: " + text);
    return text;
}

const RankManager::Rank* RankManager::GetRankByIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= ranks.size()) {
        Platform::Log::Error("段位索引超出范围");
        return nullptr;
    }
    return &ranks[static_cast<std::size_t>(index)];
}

void RankManager::Display(const Rank& rank) const {
    std::string stages;
    for (const auto& stage : rank.Stages) stages += (stages.empty() ? "" : ", ") + stage;
    Platform::Log::Info("段位名称: {}, 细分阶段: {}, 所需分数: {}", rank.Name, stages, rank.RequiredScore);
}

void RankManager::DisplayRankByIndex(int index) const {
    // Outside the list there is nothing to show; GetRankByIndex has said so.
    if (const Rank* rank = GetRankByIndex(index)) Display(*rank);
}

void RankManager::DisplayAllRanks() const {
    for (const auto& rank : ranks) Display(rank);
}

}  // namespace Velk::Engine
