# The two commands a player or developer types: `make run` and `make test`.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 4
JOBS ?= $(shell nproc)

.PHONY: deps configure build game run test test-sanitize fuzz bench clean

# What `make run` needs: the game, the tools that make its data, and the data; no tests or benchmarks.
GAME_TARGETS = sumlace sumlace-gen packs effects

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Quiet: the compiler's lines go to a log, which is shown only when the build fails.
game: configure
	@echo "building the game (log: $(BUILD)/build-game.log)"
	@cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS) > $(BUILD)/build-game.log 2>&1 \
	  || { grep -E 'error|Error' $(BUILD)/build-game.log | head -40; echo "build failed: see $(BUILD)/build-game.log"; exit 1; }

run: game
	@./$(BUILD)/sumlace

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSUMLACE_SANITIZE=ON -DSUMLACE_BENCH=OFF > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 900

# The loaders' fuzz targets under libFuzzer (clang, its own build folder): FUZZ_SECONDS each.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DSUMLACE_FUZZ=ON -DSUMLACE_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash scripts/run-fuzz.sh $(FUZZ_BUILD)

bench: build
	@set -e; for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
