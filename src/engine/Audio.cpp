/*
 * Builds clips from the path text alone, so a missing file still yields one.
 */
#include "engine/Audio.h"

namespace engine {

ClipPtr RecordingAudio::LoadClip(const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched after the folder is cut: "a.b/c" gives "c".
    size_t dot = file.find_last_of('.');
    clip->name = dot == std::string::npos ? file : file.substr(0, dot);
    clip->lengthSeconds = clipLength_;
    return clip;
}

}  // namespace engine
