#pragma once
// The length of a sound file from its headers alone, so a clip's length (which timings depend
// on) is known at once while its samples are decoded only when it first plays. Reads Ogg Vorbis
// (the identification header's sample rate and the granule position of the stream's last complete
// page: the samples decoded by then) and RIFF WAVE (the data chunk's size over the format's block
// size and rate). No SDL, no decoder; every read is bounds-checked.
#include <optional>
#include <string_view>

namespace engine {

// Seconds of sound in the file's bytes, or none when they are not a readable Ogg Vorbis or WAV
// stream (wrong signature, missing or malformed headers, no audio page or data chunk).
std::optional<double> AudioFileSeconds(std::string_view file);

std::optional<double> OggVorbisSeconds(std::string_view file);
std::optional<double> WavSeconds(std::string_view file);

}  // namespace engine
