# Hexquill: `make run` builds and opens the window, `make test` builds and runs
# every test. Both install the Debian packages the build needs when missing.
# `make windows` cross-compiles the Windows zip, `make test-windows` runs the
# engine and converter tests as Windows programs under Wine.

BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

PACKAGES := cmake ninja-build g++ pkg-config \
            qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core \
            libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev xxd xdg-utils \
            xvfb openbox x11-utils xdotool groff-base xclip gcc rustc \
            gdb lldb tshark python3-pwntools bsdextrautils srecord binutils \
            python3 perl ruby nodejs bash tcpdump hexyl sharutils git nasm \
            golang-go elixir openjdk-17-jdk-headless mono-mcs mono-runtime

BENCH_PACKAGES := python3 time
# cpack's DEB generator needs dpkg-shlibdeps (dpkg-dev) and file; the package
# check runs lintian, desktop-file-validate and man.
DEB_PACKAGES := dpkg-dev file lintian desktop-file-utils man-db
WINDOWS_PACKAGES := cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 googletest \
                    xvfb xdotool xclip openbox imagemagick gdb gcc rustc
WINDOWS_DIR ?= build-windows
WINDOWS_TOOLCHAIN := cmake/toolchain-mingw-w64-x86_64.cmake
# The compilers make test-languages compiles each language's table with.
LANGUAGE_PACKAGES := gcc g++ mono-mcs openjdk-17-jdk-headless kotlin rustc golang-go python3 nodejs \
                     node-typescript fp-compiler nasm binutils lua5.4 coreutils
# The fuzz build is the engine and the converter alone: no Qt, no GoogleTest.
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-dev
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := conversions cli_input long_text dump_readers byte_writers read_back

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Installs the Debian packages named in $(1) that are not installed yet.
define install-missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi
endef

.PHONY: all deps build asan run test test-asan test-languages package test-package bench fuzz fuzz-build test-fuzz clean \
        windows-build windows test-windows bench-windows

all: build

deps:
	$(call install-missing,$(PACKAGES))

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The engine and the command-line converter under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the plain scalar paths in place of the vector
# code, so that those run too; any report fails the test. The tests that start
# the converter once for each of thousands of cases run in the Release tree only.
asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHEXQUILL_GUI=OFF -DHEXQUILL_BENCH=OFF -DHEXQUILL_SANITIZE=ON -DHEXQUILL_SCALAR_ONLY=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/app/hexquill

test-asan: asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS) --label-exclude process_per_case

test: build test-asan
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Every output language's table, for a table of byte strings, compiled by the
# language's own Debian compiler into a program that prints its bytes, which
# must be the bytes that went in. /usr/bin comes first, so that the Debian
# compilers are the ones that run.
test-languages: deps
	$(call install-missing,$(LANGUAGE_PACKAGES))
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target hexquill-convert
	PATH=/usr/bin:$$PATH python3 tests/languages/check_languages.py $(BUILD_DIR)/src/app/hexquill-convert

# The Debian package hexquill_VERSION_ARCH.deb in $(BUILD_DIR).
package: build
	$(call install-missing,$(DEB_PACKAGES))
	cd $(BUILD_DIR) && cpack -G DEB

# Makes the package afresh, checks it with lintian and against what it must
# hold, installs it with apt-get, runs the installed programs and removes it.
test-package: build
	$(call install-missing,$(DEB_PACKAGES))
	packaging/check_package.sh $(BUILD_DIR)

windows-build:
	$(call install-missing,$(WINDOWS_PACKAGES))
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN) -DHEXQUILL_GUI=OFF
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# hexquill-VERSION-win64.zip in $(WINDOWS_DIR).
windows: windows-build
	cd $(WINDOWS_DIR) && cpack
	@for exe in hexquill hexquill-convert; do \
	  echo "$$exe.exe imports:"; \
	  x86_64-w64-mingw32-objdump -p $(WINDOWS_DIR)/src/app/$$exe.exe | grep 'DLL Name'; \
	done

test-windows: windows-build
	ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS)

# hexquill-convert.exe under Wine against the Linux build, on the same dump.
bench-windows: build windows-build
	$(call install-missing,$(BENCH_PACKAGES))
	python3 bench/cli_bench_windows.py $(BUILD_DIR) $(WINDOWS_DIR)

# Speed figures: the converter against a shell pipeline, each byte writer
# and each of the four tables against cat of its own output, the engine, the
# window on the dump of a 1 MiB binary. bench/huge_input_check.sh checks a 1 GB dump.
bench: build
	$(call install-missing,$(BENCH_PACKAGES))
	python3 bench/cli_bench.py $(BUILD_DIR)
	python3 bench/readers_bench.py $(BUILD_DIR)
	python3 bench/writers_bench.py $(BUILD_DIR)
	python3 bench/tables_bench.py $(BUILD_DIR)
	./$(BUILD_DIR)/bench/engine_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD_DIR)/bench/gui/window_bench

fuzz-build:
	$(call install-missing,$(FUZZ_PACKAGES))
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DHEXQUILL_FUZZ=ON -DHEXQUILL_GUI=OFF -DHEXQUILL_TESTS=OFF -DHEXQUILL_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

# Each libFuzzer target for FUZZ_SECONDS, starting from the committed seeds;
# new inputs it finds go to fuzz-out/, crashes to fuzz-out/<target>-crash-*.
fuzz: fuzz-build
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz-out/$$t && \
	  ./$(FUZZ_DIR)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	    -artifact_prefix=fuzz-out/$$t-crash- fuzz-out/$$t fuzz/corpus/$$t || exit 1; \
	done

# Every fuzz target built and run over its committed seeds alone, so that
# none stops building or fails on its own seeds unseen.
test-fuzz: fuzz-build
	for t in $(FUZZ_TARGETS); do \
	  ./$(FUZZ_DIR)/fuzz/fuzz_$$t -runs=0 -timeout=10 fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WINDOWS_DIR) fuzz-out
