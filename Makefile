# Front door: every target sets itself up on a fresh Debian machine.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build test asan demo play bench assets arm-check format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake --preset $(PRESET) $(CMAKE_ARGS)

configure: deps
	cmake --preset $(PRESET) $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build --preset $(PRESET) -j $(JOBS)

# Builds everything and runs every unit test and scenario.
test: build
	ctest --preset $(PRESET)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test PRESET=asan

# Runs the tour scenario: its shots and an animated tour.gif land in out/demo.
demo: build
	scripts/demo $(BUILD)

play: build
	scripts/play $(BUILD)

bench: build
	scripts/bench $(BUILD)

# Regenerates every picture, font and the tune into assets/package.
assets: deps
	/usr/bin/python3 tools/assets/generate.py

# Compiles the game for the handset's ARM core against platform/vm.h alone.
arm-check: deps
	scripts/arm-check

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build out
