#include "app/DataFolder.h"

#include <cstdlib>

namespace QuillmoorGames::WordGame {

std::string DataFolder::PerUser() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0]) {
        base = std::string(home) + "/.local/share";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/QuillmoorGames/Letterloom";
}

}  // namespace QuillmoorGames::WordGame
