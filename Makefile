# The two set-up commands: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps play test build-release build-asan bench format

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

play: build-release
	./build/release/game

test: build-asan
	ctest --preset asan --no-tests=error

bench: build-release
	@for b in build/release/bench/bench_*; do $$b; done

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i
