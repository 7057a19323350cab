# The two commands:
#   make run    installs what is missing, builds, and runs the game (coffee-ar)
#   make test   installs what is missing, builds, and runs every test
# BUILD_DIR and SANITIZE=1 select another build (the CI uses both).

BUILD_DIR ?= build
SANITIZE  ?= 0
JOBS      ?= $(shell nproc)
ARGS      ?=

CMAKE_FLAGS = -DCOFFEE_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON -DCOFFEE_BUILD_BENCH=OFF,OFF)

.PHONY: run test build deps configure

run: build
	./$(BUILD_DIR)/src/app/coffee-ar $(ARGS)

# Sanitized runs: stop at the first fault; leaks the system's GL and desktop libraries keep
# until exit are not ours (.ci/lsan.supp).
SANITIZER_ENV = $(if $(filter 1,$(SANITIZE)),ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp,)

test: build
	$(SANITIZER_ENV) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

deps:
	@./scripts/install-deps.sh
