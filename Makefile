# The two set-up commands: `make run` and `make test`. Each installs what is missing,
# configures with CMake/Ninja and builds.
BUILD ?= build
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test sanitize bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

DEMO := $(BUILD)/examples/demo_polar49.map
PLOTS := $(BUILD)/demo-plots

# Starts the program on the demo map. Without a display the demo's plots are rendered to
# files instead, so the command still shows what the program draws.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "Starting $(BUILD)/app/delvaris $(DEMO)"; \
	  $(BUILD)/app/delvaris $(DEMO); \
	else \
	  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): rendering the demo's plots instead."; \
	  $(BUILD)/cli/delvaris-cli info $(DEMO); \
	  mkdir -p $(PLOTS); \
	  for kind in 2d 2ds 3d 3ds contour 1d histogram; do \
	    $(BUILD)/cli/delvaris-cli render $$kind $(DEMO) -o $(PLOTS)/demo_$$kind.png || exit 1; done; \
	  echo; \
	  echo "Plots of $(DEMO) written to $(PLOTS)/ (demo_2d.png, demo_3d.png, demo_contour.png, ...)"; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, in their own
# build folder; any report fails the run. GCC 12's maybe-uninitialized analysis gives
# false alarms inside the standard library once the code is instrumented.
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(SANITIZERS) -O1 -Wno-maybe-uninitialized" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZERS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZERS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDELVARIS_BUILD_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# Each fuzzer (the readers, the kind detector, the site paste, the settings values, the
# link's lines and commands, the PDF joiner) runs FUZZ_SECONDS on a corpus seeded with
# the test fixtures (and fuzz/seeds/ where no fixture fits).
FUZZERS := map_file_fuzz:map ascii_fuzz:ascii rs100_fuzz:rs100 prometrix_fuzz:prometrix rudolph_fuzz:rudolph thermawave_fuzz:thermawave plasmos_fuzz:plasmos fourd_opus_fuzz:4d nicolet_fuzz:nicolet resmap_fuzz:resmap jenoptik_fuzz:jenoptik site_paste_fuzz:paste settings_fuzz:settings detect_fuzz:detect link_fuzz:link pdf_join_fuzz:pdf
fuzz: build
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDELVARIS_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(foreach f,$(FUZZERS),$(firstword $(subst :, ,$(f))))
	@for entry in $(FUZZERS); do \
	  name=$${entry%%:*}; corpus=$(FUZZ_BUILD)/corpus/$${entry##*:}; \
	  mkdir -p $$corpus; cp tests/fixtures/$${entry##*:}*/* $$corpus/ 2>/dev/null; \
	  cp fuzz/seeds/$${entry##*:}/* $$corpus/ 2>/dev/null; \
	  [ "$$name" = map_file_fuzz ] && cp $(BUILD)/examples/*.map $$corpus/; \
	  [ "$$name" = detect_fuzz ] && cp tests/fixtures/*/* $(BUILD)/examples/*.map $$corpus/ 2>/dev/null; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $(FUZZ_BUILD)/fuzz/$$name -max_total_time=$(FUZZ_SECONDS) -max_len=65536 $$corpus || exit 1; \
	done

# Installs the build (make install PREFIX=/opt/delvaris; default /usr/local).
PREFIX ?= /usr/local
PACKAGE_BUILD ?= build-package
.PHONY: install package
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, from a release build in its own folder: $(PACKAGE_BUILD)/delvaris_*.deb.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD)
