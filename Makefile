# make run [FILE=input.f]   build zoltx and run it on a Fortran file
# make test                 build everything and run every test
# make sanitize             unit and end-to-end tests again under address and UB sanitizers
# make zoltwin              build everything and start the zoltwin window
# make bench                an optimised zoltx against findent on 100,000 and 1,000,000 lines

BUILD      ?= build
SANBUILD   ?= build-sanitize
BENCHBUILD ?= build-bench
TRAINBUILD ?= build-bench-train
FILE       ?= examples/heat.f
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DEB_NEEDS  := cmake ninja-build g++ libgtest-dev gfortran qt6-base-dev xvfb xauth python3
BENCH_NEEDS := findent time
CMAKE_ARGS ?=

.PHONY: all deps bench-deps build run test sanitize clean zoltwin bench

all: build

# Installs what a fresh Debian machine lacks, quietly and only when missing.
deps bench-deps:
	@missing=""; for p in $(if $(filter bench-deps,$@),$(BENCH_NEEDS),$(DEB_NEEDS)); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq >/dev/null && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing >/dev/null; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only the translator is built for a run; the output lands beside the copy.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zoltx
	@mkdir -p $(BUILD)/run && cp "$(FILE)" $(BUILD)/run/
	cd $(BUILD)/run && ../translator/zoltx "$(notdir $(FILE))"
	@echo "output written to $(BUILD)/run/ (the .dir file there lists every file of the run)"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

zoltwin: build
	./$(BUILD)/bin/zoltwin

# Only what its tests run: the translator, its unit tests, the front end's
# model and its tests; no Qt window, no debugging information.
$(SANBUILD)/build.ninja: | deps
	cmake -S . -B $(SANBUILD) -G Ninja -DZOLT_SANITIZE=ON -DZOLT_WINDOW=OFF \
	  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 $(CMAKE_ARGS)

sanitize: deps $(SANBUILD)/build.ninja
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -LE fidelity

# A benchmark, not a test: it prints figures and asserts nothing. The zoltx
# it measures is built as shipped, laid out by a profile of training runs
# over the end-to-end cases (bench/train.sh) made with a counting build.
RELEASE_ARGS := -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOLT_RELEASE=ON -DZOLT_TESTS=OFF -DZOLT_WINDOW=OFF \
  -DZOLT_PROFILE_DIR=$(abspath $(BENCHBUILD))/profile

# The counting build may come from ccache; the final one is compiled anew,
# since ccache does not find the profile files by their shortened names.
bench: deps bench-deps
	cmake -S . -B $(TRAINBUILD) $(RELEASE_ARGS) -DZOLT_PROFILE=generate $(CMAKE_ARGS)
	cmake --build $(TRAINBUILD) -j $(JOBS) --target zoltx
	rm -rf $(BENCHBUILD)/profile
	bench/train.sh $(TRAINBUILD)/translator/zoltx
	cmake -S . -B $(BENCHBUILD) $(RELEASE_ARGS) -DZOLT_PROFILE=use $(CMAKE_ARGS)
	cmake --build $(BENCHBUILD) --target clean
	CCACHE_DISABLE=1 cmake --build $(BENCHBUILD) -j $(JOBS) --target zoltx
	bench/run.sh $(BENCHBUILD)/translator/zoltx

clean:
	rm -rf $(BUILD) $(SANBUILD) $(BENCHBUILD) $(TRAINBUILD)
