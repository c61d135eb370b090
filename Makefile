# The two commands a developer needs: `make run` and `make test`.
.PHONY: run test bench measure deb deps format storm fuzz
JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/run-app build/release

# The debug build's tests (the short storm among them), then the threaded tests under
# ThreadSanitizer and a few seconds of each fuzz target.
test: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan
	cmake --preset fuzz -DPLECTARO_FUZZ_SECONDS=4 >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/run-benchmarks build/release

# Minutes, not seconds: the release app beside a trivial SDL2 program at three window sizes.
measure: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	scripts/measure build/release

# A Debian package of the release build: build/release/plectaro_<version>_<arch>.deb
deb: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

# One million storm events: 64 seeds of 15,625 events, side by side on every core.
STORM_SEEDS ?= 64
STORM_EVENTS ?= 15625
storm: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target plectaro_storm
	scripts/run-storm build/dev/tests/plectaro_storm $(STORM_SEEDS) $(STORM_EVENTS) $(JOBS)

# Each fuzz target for FUZZ_SECONDS (default two minutes) from its seed corpus.
FUZZ_SECONDS ?= 120
fuzz: deps
	cmake --preset fuzz -DPLECTARO_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz --timeout $$(( $(FUZZ_SECONDS) * 2 + 60 ))
