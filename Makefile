# Thin wrappers over CMake; see README.md.
# SAN=1: address, undefined-behaviour and leak sanitizers, in their own build folder.
SAN ?= 0
ifeq ($(SAN),1)
BUILD ?= build-san
SAN_CMAKE := -DTP_SANITIZE=ON
export ASAN_OPTIONS := detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0
export UBSAN_OPTIONS := print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
else
SAN_CMAKE := -DTP_SANITIZE=OFF
endif
# WERROR=1: warnings fail the build (CI sets it).
WERROR ?= 0
ifeq ($(WERROR),1)
WERROR_CMAKE := -DTP_WERROR=ON
else
WERROR_CMAKE := -DTP_WERROR=OFF
endif
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build game run test bench clean fuzz package web web-run test-web
PACKAGE_BUILD ?= build-package

all: build

deps:
	@bash scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(SAN_CMAKE) $(WERROR_CMAKE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game binary: what `make run` needs before it starts.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tapepaint

# Opens the window; with no display the autoplay plays the first levels headless and prints what happened.
run: game
	@bash scripts/run.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# libFuzzer targets (clang) for the files the game reads from outside: input
# scripts, scene, template, map and level files, the stored inventory, level
# reference pictures and the settings file itself. Each runs for
# FUZZ_SECONDS from the corpus kept in fuzz/corpus.
fuzz:
	@bash scripts/deps.sh fuzz
	@CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTP_FUZZ=ON -DTP_SHARED_LIBS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A Debian package (CPack) of a static release build: the binary, its
# content, a desktop entry, the icon and AppStream metadata; into $(PACKAGE_BUILD)/.
package:
	@bash scripts/deps.sh package
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTP_SHARED_LIBS=OFF -DTP_PACKAGE=ON >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@ls $(PACKAGE_BUILD)/*.deb

clean:
	@rm -rf $(BUILD)

# --- web page ---
# `make web`: the game in a page (WebAssembly, Debian's emscripten) in WEB_BUILD;
# `make web-run` serves it on localhost; `make test-web` plays it in headless Chromium.
WEB_BUILD ?= build-web
WEB_PORT ?= 8029

web:
	@bash scripts/deps.sh web
	@JOBS=$(JOBS) bash scripts/web_build.sh $(WEB_BUILD)

web-run: web
	@python3 scripts/web_serve.py $(WEB_BUILD) $(WEB_PORT)

test-web: web game
	@python3 scripts/web_test.py --web $(WEB_BUILD) --desktop $(BUILD)/tapepaint
# --- end web page ---
