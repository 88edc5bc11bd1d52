# SPDX-License-Identifier: Apache-2.0
# Front door: every target sets itself up on a fresh Debian machine, installing
# only the packages it needs (scripts/install-deps GROUP; `make deps` installs
# every group).
PRESET ?= default
BUILD := build/$(PRESET)
# The parallelism of every build and test step: make's compiles, the Ninja
# builds of the wasm libraries, ctest, the soak's streams (the scripts read it
# from the environment).
JOBS ?= $(shell nproc)
export JOBS
# Runs before every build, so CMAKE_ARGS always reaches the build tree (values
# given once stay in its cache, as with cmake itself) and packages installed
# since the last run are found. An unchanged tree takes under a second.
CONFIGURE = cmake --preset $(PRESET) $(CMAKE_ARGS)
COMPILE = cmake --build --preset $(PRESET) -j $(JOBS)

.PHONY: all deps wasm-deps web serve configure build test docs asan soak demo play bench bench-docs bench-desktop package assets arm-check arm-run board board-run board-test format pictures fuzz clean

# The wasm build (PRESET=web) also needs the C libraries built for wasm.
ifeq ($(PRESET),web)
WASM_DEPS := wasm-deps
endif

all: build

deps:
	@scripts/install-deps all

# The packages of one group of scripts/install-deps: deps-play, deps-test, ...
deps-%:
	@scripts/install-deps $*

wasm-deps: deps-web
	@scripts/build-wasm-deps

configure: deps-build $(WASM_DEPS)
	$(CONFIGURE)

build: deps-test $(WASM_DEPS)
	$(CONFIGURE)
	$(COMPILE)

# The browser player: everything a browser loads (page, wasm, package, synth)
# in out/web; `make serve` serves it on 127.0.0.1 (PORT=8240 by default).
# Also vorbix-run built as the page's game is, which the browser tests
# compare the page's trace with.
web: deps-web wasm-deps
	cmake --preset web $(CMAKE_ARGS)
	cmake --build --preset web -j $(JOBS) --target vorbix_site event_timing vorbix-run
	rm -rf out/web
	mkdir -p out
	cp -r build/web/site out/web
	@echo "make web: the player is in out/web"

PORT ?= 8240
serve: web
	node host/web/serve.mjs out/web $(PORT)

# Builds everything and runs every unit test and scenario; with the default
# preset and the board's tools installed (make deps-board), board-test too.
test: build
	ctest --preset $(PRESET) -j $(JOBS)
	@if [ "$(PRESET)" != default ]; then :; \
	elif command -v qemu-system-arm >/dev/null && command -v arm-none-eabi-g++ >/dev/null; then \
	  $(MAKE) --no-print-directory board-test; \
	else echo "make test: no board-test (its tools are missing: make deps-board)"; fi

# Rewrites the docs' generated sections (<!-- generated:NAME -->: the key
# tables from the device profile, the scenario commands from their rows);
# make test fails while one differs.
docs: deps-test
	$(CONFIGURE)
	$(COMPILE) --target docs_sections_test
	VORBIX_UPDATE_DOCS=1 $(BUILD)/tests/unit/docs_sections_test

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test PRESET=asan

# Random play through the whole game with the platform's faults mixed in,
# the invariants checked after every event (tools/soak), JOBS streams at
# once. SOAK sets the size (and may set --jobs itself):
#   make soak SOAK="--seeds 1..1000 --events 10000"
# A failing stream is left in out/soak as a scenario that vorbix-run replays.
SOAK ?= --seeds 1..8 --events 10000
soak: deps-test
	$(CONFIGURE)
	$(COMPILE) --target vorbix-soak vorbix_package
	$(BUILD)/tools/soak/vorbix-soak --jobs $(JOBS) $(SOAK)

# Runs the tour scenario: its shots and an animated tour.gif land in out/demo.
demo: deps-demo
	$(CONFIGURE)
	$(COMPILE) --target vorbix-run vorbix_package
	scripts/demo $(BUILD)

play: deps-play
	$(CONFIGURE)
	$(COMPILE) --target vorbix vorbix_package
	scripts/play $(BUILD)

# Prints every benchmark's figures and verdicts with the machine's load, and
# one line counting every target (it fails when one is not met); bench-docs
# also writes them into docs/performance.md. With a web build (make web), the
# browser player's figures are among them (scripts/web-bench), and with the
# board's firmware (make board) the board's (scripts/board-bench).
bench: deps-bench
	$(CONFIGURE)
	$(COMPILE)
	scripts/bench $(BUILD)

bench-docs: deps-bench
	$(CONFIGURE)
	$(COMPILE)
	scripts/bench --docs $(BUILD)

# The desktop player's processor time and memory beside GCompris's, under Xvfb
# (the script installs gcompris-qt for itself when missing).
bench-desktop: deps-bench-desktop
	$(CONFIGURE)
	$(COMPILE) --target vorbix vorbix_package
	bench/desktop_footprint.py $(BUILD)

# The desktop player as a Debian package, built in build/package with
# Debian's build flags: out/vorbix_VERSION_ARCH.deb (packaging/build-deb).
package: deps-package
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) packaging/build-deb

# Regenerates every picture, font and the tune into assets/package.
assets: deps-assets
	/usr/bin/python3 tools/assets/generate.py

# Compiles the game for the handset's ARM core against platform/vm.h alone.
arm-check: deps-arm-check
	scripts/arm-check

# The whole host, the runner and every test built for 32-bit ARMv5TE Linux
# (the handset's stand-in, with UndefinedBehaviorSanitizer) in build/arm and
# run under qemu-arm as an ARM926; the libraries come from Debian's armel
# packages, unpacked into build/arm-sysroot (scripts/arm-sysroot).
arm-run: deps-arm-run
	scripts/arm-sysroot
	cmake --preset arm $(CMAKE_ARGS)
	cmake --build --preset arm -j $(JOBS)
	ctest --preset arm -j $(JOBS)

# Every libFuzzer target for FUZZ_SECONDS each (scripts/fuzz), built with
# clang and the sanitizers in build/fuzz; FUZZ_FILTER picks targets by name.
FUZZ_SECONDS ?= 60
fuzz: deps-fuzz
	cmake --preset fuzz $(CMAKE_ARGS)
	cmake --build --preset fuzz -j $(JOBS) --target vorbix_fuzz
	scripts/fuzz build/fuzz $(FUZZ_SECONDS) $(FUZZ_FILTER)

# Gathers pictures made by others into build/pictures-by-others, which
# `make test` then compares with the libraries' own decoding.
pictures: deps-pictures
	scripts/fetch-pictures

# The handset board: the whole game as bare-metal firmware for QEMU's ARM926
# versatilepb (docs/board.md). `make board` puts the ELF, its raw image and
# the game's package in out/board; `make board-run` boots it (in a window
# where a display exists); `make board-test` plays the scenarios on it.
BOARD_SCENARIOS = $(wildcard $(addprefix tests/scenarios/,tour.scn shell_*.scn learn_*.scn \
	find_*.scn colours_*.scn))
board: deps-board
	scripts/board-deps
	$(CONFIGURE)
	$(COMPILE) --target vorbix_package vorbix-run
	cmake --preset board $(CMAKE_ARGS)
	cmake --build --preset board -j $(JOBS)
	mkdir -p out/board
	cp build/board/host/board/vorbix-board.elf build/board/host/board/vorbix-board.bin \
	  build/board/host/board/vorbix-board.map $(BUILD)/vorbix.pkg out/board/

board-run: board deps-board-run
	scripts/board-run out/board

board-test: board
	/usr/bin/python3 tests/board/board_test.py --runner $(BUILD)/host/headless/vorbix-run \
	  --firmware out/board/vorbix-board.elf --package out/board/vorbix.pkg \
	  --pack $(BUILD)/tools/pack/vorbix-pack --jobs $(JOBS) \
	  $(BOARD_SCENARIOS)

format: deps-format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build out
