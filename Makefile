# Hexquill: `make run` builds and opens the window, `make test` builds and runs
# every test. Both install the Debian packages the build needs when missing.

BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

PACKAGES := cmake ninja-build g++ pkg-config \
            qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core \
            libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev xxd

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps build asan run test test-asan bench clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The engine and the command-line converter under AddressSanitizer and
# UndefinedBehaviorSanitizer; any report fails the test.
asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXQUILL_GUI=OFF -DHEXQUILL_BENCH=OFF -DHEXQUILL_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/app/hexquill

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

test: build test-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	python3 bench/cli_bench.py $(BUILD_DIR)
	./$(BUILD_DIR)/bench/engine_bench

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
