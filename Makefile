# Set-up, build and test in one command each; safe to run on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

PACKAGES = g++ cmake make pkg-config googletest libgtest-dev libbenchmark-dev \
           libcairo2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core \
           fonts-liberation fonts-liberation2 clang libclang-rt-14-dev xdg-utils \
           libx11-dev xvfb xdotool xclip x11-apps \
           libsqlite3-dev sqlite3 libpq-dev postgresql \
           poppler-utils
# The real readers the tests labelled "readers" open our RTF and HTML with;
# CI installs them (make deps-readers), make test skips those tests without them.
READER_PACKAGES = libreoffice-writer-nogui chromium poppler-utils

.PHONY: all deps deps-readers configure build test run asan-test fuzz fuzz-run fuzz-merge bench clean

all: build

# Installs only what is missing, so a warm machine skips apt entirely.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y $$missing; \
	fi

deps-readers:
	@$(MAKE) --no-print-directory deps PACKAGES="$(READER_PACKAGES)"

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@command -v soffice >/dev/null && command -v chromium >/dev/null && command -v pdftoppm >/dev/null || \
	  echo "note: LibreOffice, Chromium or poppler-utils is missing, so the readers tests were skipped (make deps-readers)"

# With a display (DISPLAY set and reachable) the editor opens on a copy of the
# bundled sample; without one the sample is rendered, printed and exported
# into $(BUILD)/ instead, the editor window included as a picture.
run: build
	@if [ -n "$$DISPLAY" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then \
	  cp samples/sample.txt $(BUILD)/sample-edit.txt; \
	  echo "rilo edit on $(BUILD)/sample-edit.txt (a copy of samples/sample.txt) on display $$DISPLAY"; \
	  ./$(BUILD)/apps/rilo/rilo edit $(BUILD)/sample-edit.txt; \
	else \
	  echo "No display reachable (DISPLAY='$$DISPLAY'): writing pictures and documents of the sample instead"; \
	  $(MAKE) --no-print-directory run-files; \
	fi

.PHONY: run-files
run-files:
	./$(BUILD)/apps/rilo/rilo stats samples/sample.txt
	./$(BUILD)/apps/rilo/rilo convert --line-break lf samples/sample.txt $(BUILD)/sample-lf.txt
	./$(BUILD)/apps/rilo/rilo stats $(BUILD)/sample-lf.txt
	./$(BUILD)/apps/rilo/rilo render samples/sample.txt --out $(BUILD)/sample.png --align justify --width 480 \
	  --keys samples/sample_keys.txt
	./$(BUILD)/apps/rilo/rilo print samples/sample.txt -o $(BUILD)/sample.pdf --keys samples/sample_keys.txt \
	  --header "The Lighthouse Keeper's Notebook" --footer "Page {p}"
	./$(BUILD)/apps/rilo/rilo export --format html samples/sample.txt -o $(BUILD)/sample.html
	./$(BUILD)/apps/rilo/rilo export --format rtf samples/sample.txt -o $(BUILD)/sample.rtf
	RILO_BACKEND=headless ./$(BUILD)/apps/rilo/rilo edit samples/sample.txt --snapshot $(BUILD)/sample-editor.png
	@echo "The files are in $(BUILD)/: sample.png (the memo), sample-editor.png (the editor window)," \
	  "sample.pdf (printed), sample.html and sample.rtf (exported), sample-lf.txt (converted)"

asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DRILO_SANITIZE=ON -DRILO_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRILO_SANITIZE=ON \
	  -DRILO_BUILD_TESTS=OFF -DRILO_BUILD_BENCH=OFF -DRILO_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every fuzzer at once for FUZZ_SECONDS; fails on any crash, leak, timeout or OOM.
fuzz-run: fuzz
	fuzz/run-fuzzers.sh run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Folds what the runs found into the corpus kept in fuzz/corpus/, minimised.
fuzz-merge: fuzz
	fuzz/run-fuzzers.sh merge $(FUZZ_BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && $$b; done

# The library as other projects use it: installed under PREFIX, as a Debian
# package (a shared library, under /usr), and its reference documentation.
# package-test (run by CI) builds the package with the test suite linked to
# the shared library, runs it, checks the installed tree, builds rilomemo from
# source inside another project and installs the .deb with dpkg.
PREFIX    ?= /usr/local
DEB_BUILD ?= build-deb
DEB_TESTS ?= OFF
PACKAGE_TOOLS = dpkg-dev file
# The test that component classes are documented runs doxygen.
PACKAGES += doxygen

.PHONY: install deb deps-package docs package-test

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

deps-package: deps
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"

deb: deps-package
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DRILO_BUILD_SHARED=ON \
	  -DRILO_BUILD_TESTS=$(DEB_TESTS) -DRILO_TEST_INSTALLED_HEADERS=$(DEB_TESTS) -DRILO_BUILD_BENCH=OFF
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/rilomemo_*.deb

docs: configure
	cmake --build $(BUILD) --target docs

package-test:
	$(MAKE) --no-print-directory deb DEB_TESTS=ON
	cd $(DEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -DSOURCE_DIR=$(CURDIR) -DWORK=$(CURDIR)/$(DEB_BUILD)/source-consumers -DJOBS=$(JOBS) \
	  -P tests/package/consume_source.cmake
	JOBS=$(JOBS) bash tests/package/deb_install.sh $$(ls $(DEB_BUILD)/rilomemo_*.deb | head -1) $(CURDIR) $(CURDIR)/$(DEB_BUILD)/deb-check

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD)
