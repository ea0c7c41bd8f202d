/*
 * Turns a C++ type into a dotted name for log lines: it demangles where the ABI allows, strips a
 * leading keyword, then replaces each scope separator.
 */
#include "services/SingletonComponent.h"

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#endif

namespace QuillmoorGames::WordGame {

std::string DottedTypeName(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as deleter; on failure the
    // raw name is kept.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) name = demangled.get();
#endif
    for (const char* prefix : {"class ", "struct "})
        if (name.rfind(prefix, 0) == 0) name.erase(0, std::char_traits<char>::length(prefix));
    std::string dotted;
    dotted.reserve(name.size());
    // "class A::B" has become "A::B" by now and leaves as "A.B"; a lone colon is copied unchanged.
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

}  // namespace QuillmoorGames::WordGame
