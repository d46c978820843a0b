#include "platform/cloud/cloud_service.hpp"

#include "platform/core/scene.hpp"

#include <nlohmann/json.hpp>

// Set by the build (empty by default); see src/platform/CMakeLists.txt.
#ifndef QUILLMOOR_CLOUD_CLIENT_ID
#define QUILLMOOR_CLOUD_CLIENT_ID ""
#endif
#ifndef QUILLMOOR_CLOUD_CLIENT_TOKEN
#define QUILLMOOR_CLOUD_CLIENT_TOKEN ""
#endif
#ifndef QUILLMOOR_CLOUD_SERVER_URL
#define QUILLMOOR_CLOUD_SERVER_URL ""
#endif

namespace Platform::Cloud {

std::string CloudUser::ToString() const {
    // The form a platform user prints as: its fields as JSON, a missing nickname left out.
    nlohmann::ordered_json json;
    json["objectId"] = objectId;
    if (nickname) json["nickname"] = *nickname;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SdkSettings BuildSdkSettings() {
    return {QUILLMOOR_CLOUD_CLIENT_ID, QUILLMOOR_CLOUD_CLIENT_TOKEN, QUILLMOOR_CLOUD_SERVER_URL, Region::China};
}

template <typename T>
Task<CloudResult<T>> AnswerLater(CloudResult<T> answer, int frames) {
    if (Scene* scene = Scene::Current()) co_await Tasks::NextFrame(*scene, frames);
    co_return answer;
}

template Task<CloudResult<std::string>> AnswerLater(CloudResult<std::string>, int);
template Task<CloudResult<CloudUser>> AnswerLater(CloudResult<CloudUser>, int);
template Task<CloudResult<Done>> AnswerLater(CloudResult<Done>, int);
template Task<CloudResult<std::vector<Ranking>>> AnswerLater(CloudResult<std::vector<Ranking>>, int);

}  // namespace Platform::Cloud
