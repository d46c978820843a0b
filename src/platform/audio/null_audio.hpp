#pragma once
// The headless audio output: it plays nothing and records what it was asked to play.
#include "platform/audio/audio_output.hpp"

#include <string>
#include <vector>

namespace Platform {

class NullAudio : public AudioOutput {
public:
    struct Voice {
        const AudioSource* source = nullptr;
        std::string clip;
        /// Seconds, as the clip says.
        float length = 0;
        float volume = 0;
        bool loop = false;
    };

    void Play(const AudioSource& source, float volume) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float volume) override;
    /// It keeps no time: a voice plays until it is stopped or replaced.
    bool IsPlaying(const AudioSource& source) const override;

    /// Every Play, in order, as it was asked.
    const std::vector<Voice>& Played() const { return played_; }
    /// Drops the record of past plays; the voices sounding now stay. A long run keeps its
    /// record to what it reads.
    void ForgetPlayed() { played_.clear(); }
    /// The voices sounding now (with their current volume), in the order they started.
    const std::vector<Voice>& Playing() const { return playing_; }
    /// The voice of `source`, or nullptr when it is silent.
    const Voice* VoiceOf(const AudioSource& source) const;

private:
    std::vector<Voice> played_;
    std::vector<Voice> playing_;
};

}  // namespace Platform
