# The two commands a developer needs: `make run` and `make test`.
.PHONY: run test bench deps format storm
JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/run-app build/release

test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/run-benchmarks build/release

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# One million storm events: 64 seeds of 15,625 events, side by side on every core.
STORM_SEEDS ?= 64
STORM_EVENTS ?= 15625
storm: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target plectaro_storm
	scripts/run-storm build/dev/tests/plectaro_storm $(STORM_SEEDS) $(STORM_EVENTS) $(JOBS)
