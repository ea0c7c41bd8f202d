# The game's command line: exit codes (0 done, 1 failed, 2 usage) and the screenshot it writes or not.
# Arguments: GAME, ASSETS, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_AUDIODRIVER} dummy)

function(expect code)
  execute_process(COMMAND ${GAME} --data-dir ${WORK}/data --assets ${ASSETS} ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "letterloom ${ARGN}: exit ${rc}, expected ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(last_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_error text)
  string(FIND "${last_err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" on stderr:\n${last_err}")
  endif()
endfunction()

# A script that plays: the picture is written.
expect(0 --screenshot ${WORK}/played.png --frames 5 --script "wait:0.01")
if(NOT EXISTS ${WORK}/played.png)
  message(FATAL_ERROR "no picture after a script that played")
endif()

# A step that cannot be played fails the run: status 1, the problem on stderr, no picture.
foreach(step "click:main.nowhere" "row:99")
  expect(1 --screenshot ${WORK}/failed.png --frames 30 --script "wait:0.01\;${step}")
  expect_error("--script: ")
  if(EXISTS ${WORK}/failed.png)
    message(FATAL_ERROR "a picture was written after the failed step ${step}")
  endif()
endforeach()
expect(1 --screenshot ${WORK}/failed.png --frames 30 --script "click:main.nowhere")
expect_error("no control named \"main.nowhere\"")

# The picture is a PNG whatever the name says: another extension is a usage error.
foreach(name shot.jpg shot.png.bmp shot)
  expect(2 --screenshot ${WORK}/${name} --frames 1)
  expect_error("--screenshot: the picture is written as PNG; give a file name ending in .png")
  if(EXISTS ${WORK}/${name})
    message(FATAL_ERROR "${name} was written")
  endif()
endforeach()
expect(0 --screenshot ${WORK}/UPPER.PNG --frames 1)

# --size is WxH with two to five digits a side, each between 64 and 8192 pixels.
foreach(size 540 540x x960 5x960 540x960x1 540X960 " 540x960" 540x960a 123456x960 -540x960)
  expect(2 --size "${size}" --screenshot ${WORK}/size.png --frames 1)
  expect_error("--size: expected WxH")
endforeach()
foreach(size 63x960 540x8193 99999x960)
  expect(2 --size ${size} --screenshot ${WORK}/size.png --frames 1)
  expect_error("--size: each side must be between 64 and 8192 pixels")
endforeach()
expect(0 --size 64x8192 --screenshot ${WORK}/size.png --frames 1)
