# Thin wrappers over CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build game run test bench clean

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game binary: what `make run` needs before it starts.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tapepaint

# Opens the window; with no display it plays the demo headless and prints what happened.
run: game
	@bash scripts/run.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	@rm -rf $(BUILD)
