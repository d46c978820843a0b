#include "platform/cloud/cloud_service.hpp"

#include "platform/core/scene.hpp"

namespace Platform::Cloud {

Task<CloudResult<std::string>> AnswerLater(CloudResult<std::string> answer, int frames) {
    if (Scene* scene = Scene::Current()) co_await Tasks::NextFrame(*scene, frames);
    co_return answer;
}

}  // namespace Platform::Cloud
