#!/usr/bin/env bash
# Installs the Debian package made by `make deb` with dpkg, checks what it put
# on the machine, builds the examples against the installed library as a user
# would (CMake with find_package, and pkg-config), runs them and removes the
# package again (purged). Usage: deb_install.sh PACKAGE.deb SOURCE_DIR WORK_DIR
set -euo pipefail
deb=$1 src=$2 work=$3
mkdir -p "$work"
SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo

if [ "$(dpkg-query -W -f='${Status}' rilomemo 2>/dev/null || true)" = "install ok installed" ]; then
  echo "rilomemo is already installed on this machine; remove it first (dpkg -P rilomemo)" >&2
  exit 1
fi
trap '$SUDO dpkg -P rilomemo >/dev/null 2>&1 || true' EXIT

echo "== dpkg -i $deb"
$SUDO dpkg -i "$deb"
[ "$(dpkg-query -W -f='${Status}' rilomemo)" = "install ok installed" ]
echo "== Depends: $(dpkg-query -W -f='${Depends}' rilomemo)"
echo "== Recommends: $(dpkg-query -W -f='${Recommends}' rilomemo)"
case "$(dpkg-query -W -f='${Depends}' rilomemo)" in *libcairo2*) ;; *) echo "no run-time dependencies declared" >&2; exit 1 ;; esac

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
libdir=/usr/lib/$multiarch
dpkg -L rilomemo > "$work/deb-files.txt"
for f in /usr/bin/rilo /usr/include/rilomemo/editing/Rilomemo.h "$libdir/cmake/rilomemo/rilomemoConfig.cmake" \
         "$libdir/pkgconfig/rilomemo.pc"; do
  grep -qx "$f" "$work/deb-files.txt" || { echo "the package lacks $f" >&2; exit 1; }
done
soname_file=$(cd "$libdir" && ls librilomemo.so.*.* | head -1)
[ -n "$soname_file" ] || { echo "no librilomemo.so.* in $libdir" >&2; exit 1; }
# rilo loads the packaged library.
loaded=$(ldd /usr/bin/rilo | awk '/librilomemo/ { print $3 }')
[ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$libdir/$soname_file")" ] || { ldd /usr/bin/rilo; exit 1; }
/usr/bin/rilo help > /dev/null
/usr/bin/rilo render "$src/samples/sample.txt" --out "$work/deb_rilo.png" --width 400

rm -rf "$work/deb-examples"
echo "== the examples against the installed package, with CMake"
cmake -S "$src/examples" -B "$work/deb-examples" > "$work/deb-examples.log"
cmake --build "$work/deb-examples" --parallel "${JOBS:-2}" >> "$work/deb-examples.log"
grep -q "/usr/lib/$multiarch/cmake/rilomemo" "$work/deb-examples/CMakeCache.txt"
"$work/deb-examples/render_text" "$src/samples/sample.txt" "$work/deb_cmake.png" 480
RILO_BACKEND=headless "$work/deb-examples/memo_window" --snapshot "$work/deb_window.png"

echo "== render_text against the installed package, with pkg-config"
# shellcheck disable=SC2046
c++ -std=c++20 "$src/examples/render_text.cpp" -o "$work/deb_pc_render_text" $(pkg-config --cflags --libs rilomemo)
"$work/deb_pc_render_text" "$src/samples/sample.txt" "$work/deb_pc.png" 300

echo "== dpkg -P rilomemo"
$SUDO dpkg -P rilomemo
trap - EXIT
[ ! -e /usr/bin/rilo ] && [ ! -e "$libdir/$soname_file" ]
echo "the Debian package installs, works and removes cleanly"
