# The two commands a player or a developer needs: `make run` and `make test`.
PRESET ?= default
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test test-asan test-arm64 bench fuzz format clean

setup:
	./scripts/setup

configure: setup
	cmake --preset $(PRESET) $(if $(CI),-DHOLDOUT_WERROR=ON)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	./build/$(PRESET)/src/app/holdout $(ARGS)

test: build
	ctest --preset $(PRESET)

test-asan: setup
	cmake --preset asan $(if $(CI),-DHOLDOUT_WERROR=ON)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The game and its tests cross-built for arm64, the tests run under qemu-user (render tests skipped).
test-arm64:
	./scripts/setup --arm64
	cmake --preset arm64 $(if $(CI),-DHOLDOUT_WERROR=ON)
	cmake --build --preset arm64 -j $(JOBS)
	ctest --preset arm64

bench: PRESET = release
bench: build
	for b in build/release/bench/*/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# FUZZ_SECONDS per target (default 60).
fuzz: setup
	JOBS=$(JOBS) ./scripts/fuzz $(FUZZ_SECONDS)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
