# The README's commands. Each one does all the set-up it needs on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps test-deps build run test test-sanitize fuzz soak bench install package clean

deps:
	scripts/install-deps

test-deps:
	scripts/install-deps --test

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	scripts/run-tavimo $(BUILD)/bin/Tavimo

# A test that fails is run once more before the run counts as failed: the system tests drive real
# programs, a real sound server and a display on a machine that may be busy. Both failures are printed.
CTEST_FLAGS ?= --output-on-failure --repeat until-pass:2

test: test-deps build
	scripts/with-test-env ctest --test-dir $(BUILD) $(CTEST_FLAGS) -j $(JOBS)

# The whole project under AddressSanitizer and UndefinedBehaviorSanitizer in its own folder,
# at -O1 so that a 2-core machine builds it in reasonable time.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DTAVIMO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/with-test-env scripts/sanitize/run ctest --test-dir $(SANITIZE_BUILD) $(CTEST_FLAGS) -j $(JOBS)

# Tavimo of the sanitizer build played at random for SOAK_SECONDS (600); reports any unexpected end.
soak: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DTAVIMO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/with-test-env scripts/soak

# Every fuzz target for FUZZ_SECONDS (default 60) each; a table of executions and findings.
fuzz: test-deps
	JOBS=$(JOBS) scripts/run-fuzz

bench: test-deps build
	scripts/with-test-env scripts/run-bench $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
