#pragma once
// The ladder of nine cultivation realms that a score is placed on.
#include "toolkit/super_singleton.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Velk::Engine {

class RankManager : public Velk::Tool::SuperSingleton<RankManager> {
public:
    static constexpr std::string_view kTypeName = "RankManager";

    struct Rank {
        Rank(std::string name, std::vector<std::string> stages, int requiredScore)
            : Name(std::move(name)), Stages(std::move(stages)), RequiredScore(requiredScore) {}
        std::string Name;
        /// Lowest first.
        std::vector<std::string> Stages;
        int RequiredScore;
    };

    /// The realms in ascending order; fixed in code and there from construction.
    std::vector<Rank> ranks;

    RankManager();

    /// Registers. The realm is logged by the game's start once the stored score is read.
    void Awake() override;

    /// "<realm> - <stage>" of the score.
    std::string GetRankByScore(int score) const;
    /// The points missing to the next stage or realm, as the end-of-run screen shows them.
    std::string GetScoreToNextStage(int score) const;
    /// GetRankByScore, also logged as "当前段位: ...".
    std::string DisplayCurrentRank(int score) const;

    /// The entry at `index`, or nullptr (logged) outside the list. Valid while `ranks` is unchanged.
    const Rank* GetRankByIndex(int index) const;
    const std::vector<Rank>& GetAllRanks() const { return ranks; }
    void DisplayRankByIndex(int index) const;
    void DisplayAllRanks() const;

private:
    /// The realm of a score that is not negative: the last one whose required score it reaches.
    std::size_t RealmOf(long long score) const;
    /// The stage width and the stage index of a score inside a realm with a following realm.
    void StageOf(std::size_t realm, long long score, long long& width, long long& index) const;
    void Display(const Rank& rank) const;
};

}  // namespace Velk::Engine
