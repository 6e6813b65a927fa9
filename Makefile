# Shortcuts for the two scripts of the README (which need no make):
#   make run    = ./run.sh    installs what is missing, builds and starts the game
#   make test   = ./test.sh   installs what is missing, builds and runs every test
.PHONY: run test bench clean

run:
	./run.sh

test:
	./test.sh

bench:
	./tools/install-deps.sh
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build -j $$(nproc)
	build/bench/vex_bench

clean:
	rm -rf build build-san
