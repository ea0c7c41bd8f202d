#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioLength.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/sdl/MasterMix.h"

namespace engine::sdl {
namespace {

constexpr int kSpareChannels = 16;                     // one-shot channels to start with
constexpr int kMaxChannels = MasterMix::kMaxChannels;  // one-shots beyond this are dropped

std::string ClipName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

int MixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio is unavailable (") + SDL_GetError() + "); playing without sound");
        return;
    }
    sdlStarted_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio is unavailable (") + Mix_GetError() + "); playing without sound");
        return;
    }
    open_ = true;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channelsOut_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    mix_ = MasterMix::Install(frequency_, format, channelsOut_);
    EnsureChannels(kSpareChannels);
    Mix_ReserveChannels(0);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        mix_.reset();
        for (auto& [clip, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        chunks_.clear();  // clips may outlive the backend; they just hold no samples any more
        for (auto& [clip, music] : streams_)
            if (music) Mix_FreeMusic(music);
        streams_.clear();
        Mix_CloseAudio();
    }
    if (sdlStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::SetVolume(int channel, int volume) {
    if (mix_)
        mix_->SetVolume(channel, volume);
    else
        Mix_Volume(channel, volume);
}

void SdlAudio::EnsureChannels(int count) {
    if (count <= channelCount_) return;
    channelCount_ = Mix_AllocateChannels(count);
    oneShots_.resize(size_t(channelCount_));
}

SdlAudio::Source* SdlAudio::Find(int source) {
    return source >= 1 && source <= int(sources_.size()) ? &sources_[size_t(source - 1)] : nullptr;
}

const SdlAudio::Source* SdlAudio::Find(int source) const {
    return source >= 1 && source <= int(sources_.size()) ? &sources_[size_t(source - 1)] : nullptr;
}

Mix_Chunk* SdlAudio::ChunkOf(const ClipPtr& clip) {
    // Clips from elsewhere (another backend) have no samples here and play nothing.
    if (!clip || !open_ || !clips_.count(clip->path) || clips_[clip->path] != clip) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second;
    // Decoded whole on its first play; a clip that cannot be decoded is remembered as such.
    Mix_Chunk* chunk = nullptr;
    const std::string full = Resources::AssetPath(clip->path);
    if (SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb")) {
        // The file is opened and closed here: the mixer leaks it when decoding fails.
        chunk = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!chunk) Log::Warning("Cannot decode the sound " + full + ": " + Mix_GetError());
    chunks_[clip.get()] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::StreamOf(const ClipPtr& clip) {
    auto it = streams_.find(clip.get());
    if (it != streams_.end()) return it->second;
    const std::string full = Resources::AssetPath(clip->path);
    Mix_Music* music = Mix_LoadMUS(full.c_str());
    if (!music) Log::Warning("Cannot stream the sound " + full + ": " + Mix_GetError());
    streams_[clip.get()] = music;
    return music;
}

bool SdlAudio::Streamed(const ClipPtr& clip) const {
    return clip && clip->lengthSeconds > kStreamSeconds;
}

template <class F>
void SdlAudio::ForOneShots(int source, F f) const {
    for (int ch = 0; ch < int(oneShots_.size()); ++ch)
        if (oneShots_[size_t(ch)].source == source) f(ch, oneShots_[size_t(ch)].volume);
}

ClipPtr SdlAudio::LoadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string full = Resources::AssetPath(path);
    if (full.empty()) {
        Log::Warning("Refusing the sound name " + path);
        return nullptr;
    }
    // Only the headers are read here: the length is known at once (timings depend on it, with a
    // device or without), the samples are decoded when the clip first plays.
    const std::optional<std::string> bytes = ReadTextFile(full);
    if (!bytes) {
        Log::Warning("Cannot load the sound " + full + ": it cannot be read");
        return nullptr;
    }
    const std::optional<double> seconds = AudioFileSeconds(*bytes);
    if (!seconds) {
        Log::Warning("Cannot load the sound " + full + ": not an Ogg Vorbis or WAV file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = ClipName(path);
    clip->path = path;
    clip->lengthSeconds = float(*seconds);
    clips_[path] = clip;
    return clip;
}

bool SdlAudio::DecodeNext() {
    if (!open_) return false;
    for (auto& [path, clip] : clips_)
        if (!Streamed(clip) && !chunks_.count(clip.get())) {
            ChunkOf(clip);
            return true;
        }
    return false;
}

int SdlAudio::CreateSource() {
    Source s;
    s.channel = int(sources_.size());
    sources_.push_back(s);
    if (open_) {
        // Channels 0..n-1 are the sources' own; one-shots take any channel above them.
        EnsureChannels(int(sources_.size()) + kSpareChannels);
        Mix_HaltChannel(s.channel);
        oneShots_[size_t(s.channel)] = {};
        Mix_ReserveChannels(int(sources_.size()));
    }
    return int(sources_.size());
}

void SdlAudio::SetClip(int source, ClipPtr clip) {
    Source* s = Find(source);
    if (!s) return;
    if (s->clip != clip && open_) {
        Mix_HaltChannel(s->channel);
        if (streamSource_ == source) StopStream();
    }
    s->clip = std::move(clip);
}

void SdlAudio::SetLoop(int source, bool loop) {
    if (Source* s = Find(source)) s->loop = loop;
}

void SdlAudio::SetMute(int source, bool mute) {
    Source* s = Find(source);
    if (!s) return;
    s->mute = mute;
    if (!open_) return;
    SetVolume(s->channel, mute ? 0 : MIX_MAX_VOLUME);
    if (streamSource_ == source) Mix_VolumeMusic(mute ? 0 : MIX_MAX_VOLUME);
    ForOneShots(source, [this, mute](int ch, float volume) { SetVolume(ch, mute ? 0 : MixVolume(volume)); });
}

void SdlAudio::Play(int source) {
    Source* s = Find(source);
    if (!s || !open_) return;
    if (Streamed(s->clip)) {
        // A long clip (the music) streams: decoded as it plays, never held whole.
        Mix_HaltChannel(s->channel);
        Mix_Music* music = StreamOf(s->clip);
        if (!music) return;
        if (streamSource_ && streamSource_ != source) StopStream();
        Mix_VolumeMusic(s->mute ? 0 : MIX_MAX_VOLUME);
        if (Mix_PlayMusic(music, s->loop ? -1 : 0) < 0) {
            Log::Warning(std::string("Cannot play the sound ") + s->clip->name + ": " + Mix_GetError());
            return;
        }
        streamSource_ = source;
        return;
    }
    if (streamSource_ == source) StopStream();
    Mix_Chunk* chunk = ChunkOf(s->clip);
    if (!chunk) return;
    if (mix_) {
        Mix_HaltChannel(s->channel);  // idle, so the summing step stays on it
        mix_->Arm(s->channel);
    }
    SetVolume(s->channel, s->mute ? 0 : MIX_MAX_VOLUME);
    if (Mix_PlayChannel(s->channel, chunk, s->loop ? -1 : 0) < 0)
        Log::Warning(std::string("Cannot play the sound ") + s->clip->name + ": " + Mix_GetError());
}

void SdlAudio::Pause(int source) {
    Source* s = Find(source);
    if (!s || !open_) return;
    // The mixer marks a channel paused with the current tick count, so a pause in the very first
    // millisecond after start-up (tick 0) would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(s->channel);
    if (streamSource_ == source) Mix_PauseMusic();
    ForOneShots(source, [](int ch, float) { Mix_Pause(ch); });
}

void SdlAudio::Resume(int source) {
    Source* s = Find(source);
    if (!s || !open_) return;
    Mix_Resume(s->channel);
    if (streamSource_ == source) Mix_ResumeMusic();
    ForOneShots(source, [](int ch, float) { Mix_Resume(ch); });
}

void SdlAudio::Stop(int source) {
    Source* s = Find(source);
    if (!s || !open_) return;
    Mix_HaltChannel(s->channel);
    if (streamSource_ == source) StopStream();
    for (int ch = 0; ch < int(oneShots_.size()); ++ch)
        if (oneShots_[size_t(ch)].source == source) {
            Mix_HaltChannel(ch);
            oneShots_[size_t(ch)] = {};
        }
}

void SdlAudio::PlayOneShot(int source, ClipPtr clip, float volume) {
    Source* s = Find(source);
    if (!s || !open_) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    volume = std::clamp(volume, 0.f, 1.f);
    // The same clip started again before the mixer has played any of it would sound at the very
    // same moment: it is one sound, at the louder of the two volumes (a word's release starts one
    // deselect sound per tile in one frame).
    if (mix_)
        for (int ch = 0; ch < int(oneShots_.size()); ++ch) {
            OneShot& shot = oneShots_[size_t(ch)];
            if (shot.source != source || shot.chunk != chunk || !mix_->Fresh(ch) || !Mix_Playing(ch))
                continue;
            shot.volume = std::max(shot.volume, volume);
            SetVolume(ch, s->mute ? 0 : MixVolume(shot.volume));
            return;
        }
    int ch = FreeChannel();
    while (ch < 0 && channelCount_ < kMaxChannels) {
        EnsureChannels(std::min(channelCount_ + 8, kMaxChannels));
        ch = FreeChannel();
    }
    if (ch < 0) return;  // every channel busy: this one is dropped, the others play on
    if (mix_) mix_->Arm(ch);
    SetVolume(ch, s->mute ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) return;
    oneShots_[size_t(ch)] = {source, volume, chunk};
}

int SdlAudio::FreeChannel() const {
    // Channels below the sources' count are theirs.
    for (int ch = int(sources_.size()); ch < channelCount_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

void SdlAudio::StopStream() {
    Mix_HaltMusic();
    streamSource_ = 0;
}

bool SdlAudio::IsPlaying(int source) const {
    const Source* s = Find(source);
    if (!s || !open_) return false;
    if (streamSource_ == source) return Mix_PlayingMusic() && !Mix_PausedMusic();
    return Mix_Playing(s->channel) && !Mix_Paused(s->channel);
}

bool SdlAudio::IsPaused(int source) const {
    const Source* s = Find(source);
    if (!s || !open_) return false;
    if (streamSource_ == source) return Mix_PlayingMusic() && Mix_PausedMusic();
    return Mix_Playing(s->channel) && Mix_Paused(s->channel);
}

float SdlAudio::ClipVolume(int source) const {
    const Source* s = Find(source);
    if (!s || !open_) return 0.f;
    const int volume = streamSource_ == source ? Mix_VolumeMusic(-1) : Mix_Volume(s->channel, -1);
    return float(volume) / MIX_MAX_VOLUME;
}

int SdlAudio::PlayingOneShots(int source) const {
    if (!open_) return 0;
    int n = 0;
    ForOneShots(source, [&n](int ch, float) { n += Mix_Playing(ch) ? 1 : 0; });
    return n;
}

std::vector<float> SdlAudio::OneShotVolumes(int source) const {
    std::vector<float> volumes;
    if (!open_) return volumes;
    ForOneShots(source, [&volumes](int ch, float volume) {
        if (Mix_Playing(ch)) volumes.push_back(volume);
    });
    return volumes;
}

}  // namespace engine::sdl
