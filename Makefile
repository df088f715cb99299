# The README's commands. Each one does all the set-up it needs on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps test-deps build run test bench install package clean

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --test

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-tavimo $(BUILD)/bin/Tavimo

test: test-deps build
	scripts/with-test-env ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: test-deps build
	scripts/with-test-env scripts/run-bench $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
