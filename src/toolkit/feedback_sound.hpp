#pragma once
// The sound feedback: one clip on a track of the sound manager.
#include "toolkit/feedback.hpp"
#include "toolkit/sound_manager.hpp"

namespace Velk::Tool {

/// The strength is not used; without a clip it does nothing.
class FeedbackSound : public Feedback {
public:
    AudioClipRef AC;  // scene
    SoundManagerTracks _SoundManagerTracks = SoundManagerTracks::Sfx;
    float Voluem_float = 1;

    void PlayFeedback(int value) override;
};

}  // namespace Velk::Tool
