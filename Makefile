# The two commands a developer needs: `make run` and `make test`.
.PHONY: run test bench deb deps format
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

# A Debian package of the release build: build/release/plectaro_<version>_<arch>.deb
deb: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i
