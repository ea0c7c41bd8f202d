# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build/release
ASAN_DIR ?= build/asan
TSAN_DIR ?= build/tsan
CMAKE_FLAGS ?=

.PHONY: setup configure build run test test-sanitize test-tsan soak bench boards check-boards e2e fuzz format clean \
	web serve-web test-web bench-web format-check package test-package

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/letterloom $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DLETTERLOOM_SANITIZE=ON -DLETTERLOOM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -LE soak

# The generator's job tests under ThreadSanitizer.
test-tsan: setup
	@cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DLETTERLOOM_TSAN=ON -DLETTERLOOM_BUILD_BENCH=OFF -DLETTERLOOM_BUILD_SDL=OFF >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target test_generator
	@cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) -L tsan

# The long checks: 500 SIGKILLs mid-play (make test runs 50) and the generator's soak tests.
soak: build
	@$(BUILD_DIR)/tests/crash/crash_kills --kills 500
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L soak

# Builds the scene's catalogue and daily pool from content/, regenerates missing or stale boards, then
# checks every board file and the content rules.
BOARD_JOBS ?= 5
boards: build
	@$(BUILD_DIR)/tools/boards/letterloom-boards content --source content --scene assets/scene.json
	@$(BUILD_DIR)/tools/boards/letterloom-boards build --scene assets/scene.json --out assets/resources/WordGameBoardFiles \
		--lists content/lists --jobs $(BOARD_JOBS)
	@$(MAKE) --no-print-directory check-boards

check-boards: build
	@$(BUILD_DIR)/tools/boards/letterloom-boards content --check --source content --scene assets/scene.json
	@$(BUILD_DIR)/tools/boards/letterloom-boards check --scene assets/scene.json --rules --allow content/allowed_words.txt \
		--lists content/lists --source content assets/resources/WordGameBoardFiles

# The Debian package, $(BUILD_DIR)/letterloom_1.0_amd64.deb (CPack; see packaging/). test-package
# builds it again into the build tree's tests/package, starts the game from it unpacked, and runs
# lintian and the desktop metadata checks on it (the CTests labelled package, which make test runs too).
package: build
	@cd $(BUILD_DIR) && cpack

test-package: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -L package

bench: build
	@$(BUILD_DIR)/bench/letterloom_bench

e2e: build
	@tests/e2e/run.sh $(BUILD_DIR)

# Every fuzz target (clang's libFuzzer with ASan and UBSan, a build of its own) for FUZZ_SECONDS each,
# JOBS of them side by side.
FUZZ_DIR ?= build/fuzz
FUZZ_SECONDS ?= 20
fuzz: setup
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@FUZZ_JOBS=$(JOBS) fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The game as an installable web app in build/web (emscripten; the SDL libraries for wasm are built
# once into a prefix under ~/.cache/letterloom). serve-web serves it on 127.0.0.1 (WEB_PORT, 0 picks
# a free port); test-web plays it in headless chromium.
WEB_BUILD_DIR ?= build/wasm
WEB_DIR ?= build/web
WEB_PORT ?= 8080
web:
	@JOBS=$(JOBS) scripts/web/build.sh $(WEB_BUILD_DIR) $(WEB_DIR)

serve-web: web
	@scripts/web/serve.py --dir $(WEB_DIR) --port $(WEB_PORT)

test-web: web
	@tests/web/run.sh $(WEB_DIR) build/web-test

# The web app's start-up, size and frame figures at no, 4x and 6x CPU throttling, as JSON and a
# table in build/bench-web (BENCH_RATES, BENCH_RUNS choose the rates and the runs per rate).
bench-web: web
	@bench/web/run.sh $(WEB_DIR) build/bench-web

# Every C++ file of the tree, whatever folder it is in; the C decoder shim that is built into the
# web's SDL_mixer keeps its own style (its text is part of the wasm prefix's key).
CXX_SOURCES = git ls-files '*.h' '*.hpp' '*.cpp' '*.cc' 'web/compat/*' ':!scripts/web/stb_vorbis_sdl.h'
format: setup
	@clang-format -i $$($(CXX_SOURCES))

# Fails, naming the files, when any C++ file is not as clang-format would write it.
format-check: setup
	@clang-format --dry-run --Werror $$($(CXX_SOURCES))

clean:
	rm -rf build
