/*
 * Plays clips through SDL_mixer by wrapping their samples as a WAV in memory and keeping the
 * converted chunk for later plays. Play takes a free mixer channel and notes the source in
 * channels_, which the other calls search to find it again. An entry outlives its sound, so
 * IsPlaying also asks the mixer.
 */
#include "platform/audio/sdl_audio.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr int kChannels = 32;

// Low byte first, as WAV requires: 0x0102 is written as 02 01.
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The clip as a WAV file in memory, so the mixer converts it to the device's format itself.
std::string Wav(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(clip.channels));
    Put32(out, static_cast<std::uint32_t>(clip.frequency));
    Put32(out, static_cast<std::uint32_t>(clip.frequency * clip.channels * 2));
    Put16(out, static_cast<std::uint16_t>(clip.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

// Maps 0..1 onto the mixer's integer scale, whose maximum is 128: 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    // Sized by what the mixer granted, so a channel number indexes this list directly.
    audio->channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), nullptr);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Halt first so that no channel still reads a chunk being freed; the device and the subsystem
    // then close in the reverse order of Open.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const std::string wav = Wav(*clip);
    // The final 1 lets the mixer close the stream. The samples are decoded into the chunk's own
    // buffer, so the local string may go afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("cannot play the clip {}: {}", clip->name, Mix_GetError());
    // A failed conversion is stored too, as a null chunk, so the error is logged once and later
    // plays of that clip return quietly.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch] == &source) return static_cast<int>(ch);
    return -1;
}

void SdlAudio::Play(const AudioSource& source, float volume) {
    // Comes before the checks below, so the old sound ends even when the new one cannot start, and
    // a source never holds two channels.
    Stop(source);
    if (!source.clip) return;
    Mix_Chunk* chunk = ChunkOf(source.clip);
    if (!chunk) return;
    // The first -1 asks for any free channel; the last argument is the number of repeats, where -1
    // means forever and 0 plays once.
    const int ch = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (ch < 0 || static_cast<std::size_t>(ch) >= channels_.size()) {
        Log::Warning("no free channel for the clip {}", source.clip->name);
        return;
    }
    // A channel keeps its volume from the sound before, so it is set at each start.
    Mix_Volume(ch, MixerVolume(volume));
    channels_[static_cast<std::size_t>(ch)] = &source;
}

void SdlAudio::Stop(const AudioSource& source) {
    const int ch = ChannelOf(source);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)] = nullptr;
}

void SdlAudio::SetVolume(const AudioSource& source, float volume) {
    const int ch = ChannelOf(source);
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

bool SdlAudio::IsPlaying(const AudioSource& source) const {
    const int ch = ChannelOf(source);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace Platform
