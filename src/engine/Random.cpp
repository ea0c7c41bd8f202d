#include "engine/Random.h"

namespace engine {

SeededRandom& GeneralRandom::Source() {
    static SeededRandom source{std::random_device{}()};
    return source;
}

}  // namespace engine
