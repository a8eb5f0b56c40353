# Two entry points: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
# Warnings stop `make test` (and so CI), where the compiler is the one we know; a user's
# `make run` on a newer compiler with new warnings still builds.
WERROR ?= OFF
test: WERROR = ON

.PHONY: all bootstrap build build-asan run test format format-check help-pictures package bench topics clean

all: build

bootstrap:
	scripts/bootstrap

build: bootstrap
	cmake --preset default -DZORVEL_WERROR=$(WERROR)
	cmake --build --preset default -j $(JOBS)

build-asan: bootstrap
	cmake --preset asan -DZORVEL_WERROR=$(WERROR)
	cmake --build --preset asan -j $(JOBS)

run: build
	./build/default/zorvel

test: build build-asan
	cmake --build --preset default --target format-check
	ctest --preset default
	ctest --preset asan

format:
	cmake --build --preset default --target format

# Fails on any source that `make format` would change (part of `make test`).
format-check:
	cmake --build --preset default --target format-check

# Makes the help window's pictures again from the main window as it is now (not part of test).
help-pictures: build
	cmake --build --preset default --target help_pictures

# Writes docs/topics.md again from the generators (a test fails while it is out of date).
topics: bootstrap
	cmake --preset default
	cmake --build --preset default --target topics-doc

# The .deb of the program (build/default/zorvel_<version>_<arch>.deb), made by CPack.
package: build
	cmake --build --preset default --target package

# Start-up, clicks and sets measured (bench/README.md); benchmarks only, never part of test.
bench: build
	bench/run_bench build/default

clean:
	rm -rf build
