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

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)

deps:
	@./scripts/install-deps.sh
