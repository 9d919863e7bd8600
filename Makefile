# make run   builds the programs an installation needs (not the tests and benchmarks), installs a
#            PDF viewer for the reports, lays out build/install (database folder and machine
#            settings on first use, kept afterwards) and starts the program.
# make test  installs what the build needs, builds everything and runs every test, then runs them
#            again in a second build with the undefined-behaviour checks (make check).
BUILD  ?= build
CHECK  ?= $(BUILD)-check
PREFIX := $(CURDIR)/$(BUILD)/install
JOBS   ?= $(shell nproc)

.PHONY: all deps viewer configure build programs test check run bench clean

all: build

deps:
	@bash scripts/install-deps

viewer:
	@bash scripts/install-deps --viewer

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory check

# The suite in a build of its own with UndefinedBehaviorSanitizer, unoptimised and without debug
# information to build quickly: a call on a window whose destructor has run, an overflow or a bad
# shift fails the test that made it. It takes the SQLite amalgamation of the main build.
check: build
	@cmake -S . -B $(CHECK) -G Ninja -DSV_SANITIZE=undefined -DCMAKE_BUILD_TYPE=Check \
	       -DSV_SQLITE_DIR=$(CURDIR)/$(BUILD)/_sqlite >/dev/null
	@cmake --build $(CHECK) -j $(JOBS)
	@cd $(CHECK) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

run: programs viewer
	@cmake --install $(BUILD) --prefix $(PREFIX) >/dev/null
	@bash scripts/setup-install $(PREFIX)
	@$(PREFIX)/bin/SorvaneRVK

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; "$$b" || echo "FAILED $$(basename $$b)"; done 2>&1 | tee $(BUILD)/bench.log
	@echo; echo "Each job beside the plain work it stands on:"
	@grep '^RATIO' $(BUILD)/bench.log | cut -c7-
	@echo; echo "How each job grows with its data (exponent of time over size):"
	@grep '^GROWTH' $(BUILD)/bench.log | cut -c8- || true
	@if grep -q '^FAILED' $(BUILD)/bench.log; then echo; echo "Benchmarks that failed:"; grep '^FAILED' $(BUILD)/bench.log | cut -c8-; exit 1; fi

clean:
	@rm -rf $(BUILD) $(CHECK)
