# The two commands of the README. Everything else is CMake.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: run test deps build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) --parallel $(JOBS)

run: build
	@scripts/run-plugin.sh $(BUILD)

test: build
	scripts/run-tests.sh $(BUILD)
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMBLEVORT_SANITIZE=ON -DTRAMBLEVORT_BUILD_BENCHMARKS=OFF
	cmake --build $(ASAN_BUILD) --parallel $(JOBS)
	scripts/run-tests.sh $(ASAN_BUILD)
	scripts/run-fuzzers.sh $(FUZZ_BUILD)
