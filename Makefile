# washday: `make play` builds and starts the game, `make test` builds and runs every test.
# Build dirs: build (g++, RelWithDebInfo), build-asan (clang, ASan+UBSan), build-tsan (clang, TSan);
# override with BUILD_DIR=, ASAN_DIR=, TSAN_DIR=. Game options: make play ARGS="--headless --frames 600".
# Parallelism: JOBS=N (default: all cores).

JOBS ?= $(shell nproc)
ARGS ?=
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
CTEST := ctest -j$(JOBS) --output-on-failure

export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS ?= detect_leaks=1:strict_init_order=1
export TSAN_OPTIONS ?= halt_on_error=1:second_deadlock_stack=1

.PHONY: all deps build play test bench build-asan test-asan build-tsan test-tsan

all: build

deps:
	@bash scripts/setup-deps

# Each dir is configured once; after that ninja re-runs cmake by itself when a CMakeLists.txt or
# the set of globbed sources changes.
build: deps
	@test -f $(BUILD_DIR)/build.ninja || cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	ninja -C $(BUILD_DIR) -j$(JOBS)

play: build
	./$(BUILD_DIR)/washday $(ARGS)

test: build
	$(CTEST) --test-dir $(BUILD_DIR)

bench: build
	@status=0; for b in $(BUILD_DIR)/bench_*; do \
	  [ -x "$$b" ] || continue; \
	  echo "== $$b"; "./$$b" || status=1; \
	done; exit $$status

build-asan: deps
	@test -f $(ASAN_DIR)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(ASAN_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWASHDAY_SANITIZE=address,undefined -DWASHDAY_BENCH=OFF
	ninja -C $(ASAN_DIR) -j$(JOBS)

test-asan: build-asan
	$(CTEST) --test-dir $(ASAN_DIR)

build-tsan: deps
	@test -f $(TSAN_DIR)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(TSAN_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWASHDAY_SANITIZE=thread -DWASHDAY_BENCH=OFF
	ninja -C $(TSAN_DIR) -j$(JOBS)

test-tsan: build-tsan
	$(CTEST) --test-dir $(TSAN_DIR)
