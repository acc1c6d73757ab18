# The two commands a player or a developer needs: `make run` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)
# CI builds each tree once from a clean clone: warnings are errors, the heavy outside headers are
# precompiled and gold links. Debug information is what each stage reads: none where nothing is
# debugged (the default and arm64 trees), file and line for the sanitizers' and fuzzers' reports.
# The fuzz build (clang) keeps its warnings as warnings, as before.
CI_FAST = $(if $(CI),-DHOLDOUT_PCH=ON -DHOLDOUT_LINKER=gold)
CI_CONFIGURE = $(if $(CI),-DHOLDOUT_WERROR=ON -DHOLDOUT_UNITY=tests) $(CI_FAST)
CI_NO_DEBUG = $(if $(CI),-DHOLDOUT_DEBUG_INFO=none)
CI_LINES = $(if $(CI),-DHOLDOUT_DEBUG_INFO=lines)
# CI compiles each test program in unity batches. Should one not build so (two of its sources define
# one name in their unnamed namespaces: compile one alone, as tests/platform/scene/CMakeLists.txt
# does), the tree is configured source by source and built again, saying so, rather than failing.
# $(call build_tree,PRESET[,--target TARGET])
define build_tree
cmake --build --preset $(1) -j $(JOBS) $(2) $(if $(CI),|| { echo "ci: a unity batch of build/$(1) failed (above); building its test programs source by source"; cmake build/$(1) -DHOLDOUT_UNITY=none >/dev/null && cmake --build --preset $(1) -j $(JOBS) $(2); })
endef

.PHONY: setup configure build run test test-asan test-arm64 bench fuzz format clean

setup:
	./scripts/setup

configure: setup
	cmake --preset $(PRESET) $(CI_CONFIGURE) $(CI_NO_DEBUG)

build: configure
	$(call build_tree,$(PRESET))

run: build
	./build/$(PRESET)/src/app/holdout $(ARGS)

test: build
	ctest --preset $(PRESET)

# Only the programs of the unit tests are built: they are what the asan preset runs.
test-asan: setup
	cmake --preset asan $(CI_CONFIGURE) $(CI_LINES)
	$(call build_tree,asan,--target holdout_tests_unit)
	ctest --preset asan

# The game and its tests cross-built for arm64, the tests run under qemu-user (render tests skipped).
test-arm64:
	./scripts/setup --arm64
	cmake --preset arm64 $(CI_CONFIGURE) $(CI_NO_DEBUG)
	$(call build_tree,arm64)
	ctest --preset arm64

bench: PRESET = release
bench: build
	for b in build/release/bench/*/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# FUZZ_SECONDS per target (default 60).
fuzz: setup
	JOBS=$(JOBS) HOLDOUT_CONFIGURE_ARGS="$(CI_FAST) $(CI_LINES)" ./scripts/fuzz $(FUZZ_SECONDS)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
