# Fails when a file outside src/engine/sdl includes an SDL header.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.cpp)
set(bad "")
foreach(f IN LISTS sources)
  if(f MATCHES "^src/engine/sdl/" OR f MATCHES "^tests/sdl/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]SDL")
  if(hits)
    list(APPEND bad "${f}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "SDL headers included outside src/engine/sdl: ${bad}")
endif()
list(LENGTH sources checked)
message(STATUS "SDL wall holds (${checked} files checked)")
