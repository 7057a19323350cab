# Shorthands for developers who have make; the README's commands are ./dev run and ./dev test,
# which need nothing but bash on a fresh machine.
BUILD_DIR ?= build
SANITIZE  ?= 0
ARGS      ?=

.PHONY: run test
run:
	BUILD_DIR=$(BUILD_DIR) SANITIZE=$(SANITIZE) ./dev run $(ARGS)
test:
	BUILD_DIR=$(BUILD_DIR) SANITIZE=$(SANITIZE) ./dev test
