# make run   builds the programs an installation needs (not the tests and benchmarks), lays out
#            build/install (database folder and machine settings on first use, kept afterwards)
#            and starts the program.
# make test  installs what the build needs, builds everything and runs every test.
BUILD  ?= build
PREFIX := $(CURDIR)/$(BUILD)/install
JOBS   ?= $(shell nproc)

.PHONY: all deps configure build programs test run bench clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target programs

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

run: programs
	@cmake --install $(BUILD) --prefix $(PREFIX) >/dev/null
	@bash scripts/setup-install $(PREFIX)
	@$(PREFIX)/bin/SorvaneRVK

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done 2>&1 | tee $(BUILD)/bench.log
	@echo; echo "Each job beside the plain work it stands on:"
	@grep '^RATIO' $(BUILD)/bench.log | cut -c7-

clean:
	@rm -rf $(BUILD)
