#pragma once
// What the game asks of the platform's cloud data service: saving "RankData" objects and finding
// one of a round. Implementations: LocalCloudService (an SQLite file) and FakeCloudService (tests).
#include "platform/core/tasks.hpp"

#include <optional>
#include <string>

namespace Platform::Cloud {

struct CloudError {
    int code = 0;
    std::string message;
};

/// A value, or the error that stands in its place.
template <typename T>
struct CloudResult {
    std::optional<T> value;
    CloudError error;

    bool Ok() const { return value.has_value(); }
    static CloudResult Success(T v) { return {std::move(v), {}}; }
    static CloudResult Failure(int code, std::string message) { return {std::nullopt, {code, std::move(message)}}; }
};

/// The code of a query that matched nothing.
inline constexpr int kNoMatch = 101;

struct CloudUser {
    std::string objectId;
    std::string nickname;
};

/// One object of the class "RankData", its fields in the order the game sets them.
struct RankData {
    int Rank = 0;
    /// Base64 of a snapshot text.
    std::string data;
    int Round = 0;
    CloudUser tdsUser;
};

/// Every answer comes on a later frame of Scene::Current() (at once when there is no scene), as a
/// remote service's would. The work itself is done at the call, so a save started before a query
/// is visible to it.
class CloudService {
public:
    virtual ~CloudService() = default;

    /// Adds a new "RankData" object (never replaces one); answers its object id.
    virtual Task<CloudResult<std::string>> SaveRankData(const RankData& object) = 0;
    /// The "data" of one "RankData" object whose "Round" equals `round`, with no order and no
    /// filter on the owner; kNoMatch when there is none.
    virtual Task<CloudResult<std::string>> FirstRankDataOfRound(int round) = 0;
};

/// Hands `answer` back after `frames` frames of the current scene.
Task<CloudResult<std::string>> AnswerLater(CloudResult<std::string> answer, int frames = 1);

}  // namespace Platform::Cloud
