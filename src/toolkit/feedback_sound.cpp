/*
 * Sends one clip to the sound manager on each play, at the member's own track and volume. Without
 * a clip or a living manager it stays silent and logs nothing.
 */
#include "toolkit/feedback_sound.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(FeedbackSound, "FeedbackSound", Inherit<Feedback>(), Field("AC", &FeedbackSound::AC),
                   Field("_SoundManagerTracks", &FeedbackSound::_SoundManagerTracks),
                   Field("Voluem_float", &FeedbackSound::Voluem_float));

void FeedbackSound::PlayFeedback(int) {
    if (!AC) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(_SoundManagerTracks, AC, false, Voluem_float);
}

}  // namespace Velk::Tool
