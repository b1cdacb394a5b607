# washday: `make play` builds and starts the game, `make test` builds and runs every test.
# Build dirs: build (g++, RelWithDebInfo), build-asan (clang, ASan+UBSan, also the libFuzzer targets),
# build-tsan (clang, TSan); override with BUILD_DIR=, ASAN_DIR=, TSAN_DIR=, FUZZ_DIR=.
# Game options: make play ARGS="--headless --frames 600". Parallelism: JOBS=N (default: all cores).
# make install PREFIX=DIR (default /usr/local), make package (a .deb in the build dir).
# make bench: every benchmark, then each figure with its goal and whether it is met.
# make soak: KILLS=200 kills of the autoplay. make fuzz: each fuzz target for FUZZ_SECONDS (60).
# make test-tsan: TSAN_TARGETS only.
# Web: make web (build-web/washday.html), play-web (serves it on 127.0.0.1:WEB_PORT), test-web (headless
# Chromium), bench-web, dist-web (a folder and zip for any static host); WEB_DIR= overrides the folder.
# The toolchain's cache: scripts/web-env.

SHELL := bash

JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local
BUILD_DIR ?= build
WEB_DIR ?= build-web
WEB_PORT ?= 8080
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= $(ASAN_DIR)
KILLS ?= 200
FUZZ_SECONDS ?= 60
# The test programs whose code runs threads (ad networks' delivery, the main-thread queue, prefs).
TSAN_TARGETS ?= washday_engine_tests washday_game_tests

export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS ?= detect_leaks=1:strict_init_order=1
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

.PHONY: all deps configure build play test pictures transcript bench soak install package build-asan test-asan build-tsan test-tsan \
  build-fuzz fuzz web-deps web dist-web play-web test-web bench-web

all: build

deps:
	@bash scripts/setup-deps

# Each dir is configured once; after that ninja re-runs cmake by itself when a CMakeLists.txt or
# the set of globbed sources changes.
configure: deps
	@test -f $(BUILD_DIR)/build.ninja || { \
	  echo "== configuring $(BUILD_DIR) once (cmake; its output: $(BUILD_DIR)/configure.log)"; mkdir -p $(BUILD_DIR); \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD_DIR)/configure.log 2>&1 || \
	  { tail -n 30 $(BUILD_DIR)/configure.log; exit 1; }; }

build: configure
	ninja -C $(BUILD_DIR) -j$(JOBS)

# Only the game itself (no tests, benchmarks or fuzzers); ninja's [done/total] counter is the progress.
play: deps
	@echo "== building the game (a first build takes a few minutes; later ones only what changed)"
	@$(MAKE) --no-print-directory configure
	ninja -C $(BUILD_DIR) -j$(JOBS) washday
	$(BUILD_DIR)/washday $(ARGS)

# A progress line, then the summary and the failing tests' output; all of ctest's output in test.log.
test: build
	@echo "== running the tests ($(JOBS) at a time)"
	@scripts/quiet-ctest $(BUILD_DIR) $(BUILD_DIR)/test.log -j$(JOBS)

# Redraws every screen picture and keeps it as the new reference in tests/pictures (see the README).
pictures: build
	WASHDAY_UPDATE_PICTURES=1 ctest --test-dir $(BUILD_DIR) -R '^Screens/PictureTest'
	@git status --short tests/pictures

# Keeps the seed-1 game's transcript as the new reference (see the README); only when the change is the point.
transcript: build
	WASHDAY_UPDATE_TRANSCRIPT=1 ctest --test-dir $(BUILD_DIR) -R 'WholeGame.SeedOnePlaysAsItsKeptTranscript'
	@git status --short tests/transcripts

# Every bench_* program, then each figure with its goal from bench/README.md's table and whether it is met.
# Debian's benchmark library warns in every program that it was built for debugging; said once instead
# (it concerns the library's own bookkeeping, not our code, which is built with optimisation).
bench: build
	@status=0; log=$(BUILD_DIR)/bench.log; : > $$log; \
	for b in $(BUILD_DIR)/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  echo "== $$b"; "$$b" --benchmark_color=false 2>&1 | tee -a $$log | grep -v 'Library was built as DEBUG'; \
	  [ $${PIPESTATUS[0]} -eq 0 ] || status=1; \
	done; \
	if grep -q 'Library was built as DEBUG' $$log; then \
	  echo "== note: the system's Google Benchmark library was built for debugging (its warning is in $$log)"; fi; \
	echo "== figures and goals ($$(nproc) cores, load $$(cut -d' ' -f1-3 /proc/loadavg))"; \
	scripts/bench-summary bench/README.md $$log; exit $$status

# The game, its content, desktop entry, icons and AppStream file under PREFIX (bin/, share/); it finds its
# content there and keeps its saves in ~/.local/share/washday as usual.
install: configure
	ninja -C $(BUILD_DIR) -j$(JOBS) washday washday_icons
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A .deb of the same files (under /usr), its dependencies the Debian runtime packages.
package: configure
	ninja -C $(BUILD_DIR) -j$(JOBS) washday washday_icons
	cd $(BUILD_DIR) && cpack -G DEB
	@echo "== $$(ls -t $(BUILD_DIR)/washday_*.deb | head -n1) (install with: sudo apt install ./$$(ls -t $(BUILD_DIR)/washday_*.deb | head -n1))"

soak: build
	WASHDAY_KILLS=$(KILLS) $(BUILD_DIR)/washday_reliability_tests --gtest_filter='KillSoak.*'

# One clang build serves the ASan+UBSan tests and the fuzz targets (its code carries the fuzzer's coverage
# hooks, which cost the tests little); no desktop or benches in it, the default build runs those.
SANITIZED_CMAKE = CC=clang CXX=clang++ cmake -S . -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWASHDAY_SANITIZE=address,undefined -DWASHDAY_FUZZ=ON -DWASHDAY_BENCH=OFF -DWASHDAY_DESKTOP=OFF

build-asan: deps
	@test -f $(ASAN_DIR)/build.ninja || $(SANITIZED_CMAKE) -B $(ASAN_DIR)
	ninja -C $(ASAN_DIR) -j$(JOBS)

test-asan: build-asan
	@scripts/quiet-ctest $(ASAN_DIR) $(ASAN_DIR)/test.log -j$(JOBS)

# Only the test programs with threads, without the desktop front end: TSan slows everything down
# several times and the rest has no threads to check.
build-tsan: deps
	@test -f $(TSAN_DIR)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(TSAN_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWASHDAY_SANITIZE=thread -DWASHDAY_BENCH=OFF -DWASHDAY_DESKTOP=OFF
	ninja -C $(TSAN_DIR) -j$(JOBS) $(TSAN_TARGETS)

test-tsan: build-tsan
	@scripts/quiet-ctest $(TSAN_DIR) $(TSAN_DIR)/test.log -j$(JOBS) -E '_NOT_BUILT$$'

build-fuzz: deps
	@ninja -C $(FUZZ_DIR) -t query washday_fuzzers > /dev/null 2>&1 || $(SANITIZED_CMAKE) -B $(FUZZ_DIR)
	ninja -C $(FUZZ_DIR) -j$(JOBS) washday_fuzzers

# Each target starts from the seed corpus in fuzz/corpus/<name> (new finds go to $(FUZZ_DIR)/corpus),
# with fuzz/<name>.dict as its dictionary when there is one;
# a crash leaves its input in $(FUZZ_DIR)/artifacts and fails the target.
fuzz: build-fuzz
	@status=0; mkdir -p $(FUZZ_DIR)/artifacts; \
	for f in $(FUZZ_DIR)/fuzz_*; do \
	  [ -x "$$f" ] || continue; name=$${f##*/fuzz_}; mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  dict=; [ -f fuzz/$$name.dict ] && dict=-dict=fuzz/$$name.dict; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/$$name- $$dict \
	    $(FUZZ_DIR)/corpus/$$name fuzz/corpus/$$name 2>&1 | tail -n 40; \
	  [ $${PIPESTATUS[0]} -eq 0 ] || { echo "== $$name FAILED"; status=1; }; \
	done; exit $$status

web-deps:
	@bash scripts/setup-web

# Debian's emscripten with the libraries from the web cache; ccache (outside the clone) when there is one.
web: web-deps
	@source scripts/web-env && webEnsureCompilerCache && \
	  if [ ! -f $(WEB_DIR)/build.ninja ]; then \
	    launcher=; command -v ccache > /dev/null && launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; \
	    emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/WebToolchain.cmake \
	      -DWASHDAY_TESTS=OFF -DWASHDAY_BENCH=OFF -DWASHDAY_PCH=OFF $$launcher > /dev/null; \
	  fi && ninja -C $(WEB_DIR) -j$(JOBS) washday washday_node
	@bash scripts/web-sizes $(WEB_DIR)

# A folder (and a zip of it) that any static web host serves as it is, with precompressed copies.
DIST_WEB_DIR ?= $(WEB_DIR)/dist
dist-web: web
	@scripts/dist-web $(WEB_DIR) $(DIST_WEB_DIR)

play-web: web
	node web/serve.mjs $(WEB_DIR) $(WEB_PORT)

test-web: web
	node web/test/test-web.mjs $(WEB_DIR)

bench-web: web build
	node web/test/bench-web.mjs $(WEB_DIR) $(BUILD_DIR)/washday
