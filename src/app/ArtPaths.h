#pragma once
// ArtPaths: the pictures the scene builder uses, relative to the assets folder. Category pictures
// come from the catalogue instead. White glyphs are tinted by the screens' colours.
namespace QuillmoorGames::WordGame::Art {

inline constexpr const char* Background = "art/bg.svg";
// Halves of the progress ring (white, tinted): each picture is the full ring's square with only its
// own half painted.
inline constexpr const char* RingHalfRight = "art/ui/ring_half_right.svg";
inline constexpr const char* RingHalfLeft = "art/ui/ring_half_left.svg";
inline constexpr const char* Back = "art/ui/back.svg";
inline constexpr const char* Settings = "art/ui/settings.svg";
inline constexpr const char* Hint = "art/ui/hint.svg";
inline constexpr const char* Plus = "art/ui/plus.svg";
inline constexpr const char* Video = "art/ui/video.svg";
inline constexpr const char* Restart = "art/ui/restart.svg";
inline constexpr const char* Hand = "art/ui/hand.svg";
inline constexpr const char* Star = "art/ui/star.svg";
inline constexpr const char* MoreGames = "art/ui/more.svg";
inline constexpr const char* Close = "art/ui/close.svg";
inline constexpr const char* Lock = "art/ui/lock.svg";
inline constexpr const char* LevelOpen = "art/ui/level_open.svg";  // ring with a play mark
inline constexpr const char* CheckBadge = "art/ui/check_badge.svg";
inline constexpr const char* Calendar = "art/ui/calendar.svg";
inline constexpr const char* Categories = "art/ui/categories.svg";
inline constexpr const char* Sparkle = "art/ui/sparkle.svg";
inline constexpr const char* Shield = "art/ui/shield.svg";
inline constexpr const char* SoundOn = "art/ui/sound_on.svg";
inline constexpr const char* SoundOff = "art/ui/sound_off.svg";
inline constexpr const char* MusicOn = "art/ui/music_on.svg";
inline constexpr const char* MusicOff = "art/ui/music_off.svg";
inline constexpr const char* Play = "art/ui/play.svg";
inline constexpr const char* Stats = "art/ui/stats.svg";
inline constexpr const char* Share = "art/ui/share.svg";
inline constexpr const char* Check = "art/ui/check.svg";

}  // namespace QuillmoorGames::WordGame::Art
