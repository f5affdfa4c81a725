# Two commands for a fresh Debian/Ubuntu machine: `make run` and `make test`.
BUILD_DIR ?= build
RELEASE_DIR ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run run-deps test deps build release deb bench clean

deps:
	@bash scripts/install-deps.sh

# Running the program also wants the fonts its texts use (the tip and drawing-mode glyphs).
run-deps:
	@bash scripts/install-deps.sh --run

run: run-deps release
	./$(RELEASE_DIR)/src/duvuved

release:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUVUVED_BUILD_TESTS=OFF -DDUVUVED_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target duvuved

# The Debian package, from the release build; `lintian build-release/*.deb` checks it.
deb: release
	cd $(RELEASE_DIR) && cpack -G DEB

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; done

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
