#pragma once
// Clips from WAV files: RIFF/WAVE with uncompressed 16-bit PCM, one or two channels.
#include "platform/audio/audio_clip.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

/// The clip in `bytes` (a whole WAV file), named `name`. Every size the file states is checked
/// against the bytes there are, so a truncated or lying file is refused, never read past its end:
/// the answer is then none and `why` says what is wrong. Chunks other than "fmt " and "data" are
/// skipped; bytes after the RIFF chunk are ignored.
std::shared_ptr<const AudioClip> ReadWav(std::string name, std::string_view bytes, std::string& why);

}  // namespace Platform
