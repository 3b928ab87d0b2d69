#!/usr/bin/env bash
# Installs what the browser build needs and builds the libraries it links: Debian's Emscripten
# and the header-only libraries, and Bullet compiled to WebAssembly from Debian's source package
# (Emscripten's own ports download from the internet, which we cannot count on). With --test it
# also installs Chromium and the Node driver of the browser test.
#
# Safe to run again: installed packages are kept, and the fetched source and the built
# libraries stay in the cache folder ($OSTREVANT_WEB_DEPS, default build-web/deps), so a second
# run only checks. OSTREVANT_JOBS limits the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${OSTREVANT_WEB_DEPS:-$root/build-web/deps}
jobs=${OSTREVANT_JOBS:-$(nproc)}
with_test=false
[ "${1:-}" = "--test" ] && with_test=true

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
}

packages=(emscripten cmake ninja-build nlohmann-json3-dev libstb-dev xz-utils python3)
if $with_test; then
  packages+=(chromium)
  # Node's own packages bring npm; Debian's nodejs needs its npm package.
  command -v npm >/dev/null || packages+=(npm)
fi
install_missing "${packages[@]}"

# Debian's emcc runs its JavaScript tools on the system node, which must find Debian's node
# modules (acorn) in /usr/share/nodejs.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- Bullet (LinearMath, BulletCollision, BulletDynamics) for WebAssembly -------------------
bullet_lib=$deps/bullet/lib
if [ ! -f "$bullet_lib/libBulletDynamics.a" ] || [ ! -f "$deps/bullet/include/btBulletDynamicsCommon.h" ]; then
  mkdir -p "$deps"
  tarball=$(ls "$deps"/bullet_*.orig.tar.* 2>/dev/null | head -n 1 || true)
  if [ -z "$tarball" ]; then
    sources=/etc/apt/sources.list.d/ostrevant-deb-src.sources
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; then
      echo "Adding Debian's source packages to apt ($sources)"
      printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo_cmd[@]}" tee "$sources" >/dev/null
      "${sudo_cmd[@]}" apt-get update -qq
    fi
    (cd "$deps" && apt-get source --download-only -qq bullet)
    tarball=$(ls "$deps"/bullet_*.orig.tar.* | head -n 1)
  fi
  rm -rf "$deps/bullet-src" "$deps/bullet-build" "$deps/bullet"
  mkdir -p "$deps/bullet-src"
  tar -xf "$tarball" -C "$deps/bullet-src" --strip-components=1
  # Only the three libraries the engine links; -O2 and no debug info keep the page small.
  emcmake cmake -S "$deps/bullet-src" -B "$deps/bullet-build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=OFF >/dev/null
  cmake --build "$deps/bullet-build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics
  mkdir -p "$bullet_lib" "$deps/bullet/include"
  for library in LinearMath BulletCollision BulletDynamics; do
    cp "$(find "$deps/bullet-build" -name "lib$library.a" | head -n 1)" "$bullet_lib/"
  done
  (cd "$deps/bullet-src/src" && find . -name '*.h' -exec cp --parents {} "$deps/bullet/include/" \;)
  rm -rf "$deps/bullet-build" "$deps/bullet-src"
fi

# --- Header-only libraries, in a folder of their own ------------------------------------------
# Only these go on the include path: /usr/include as a whole would mix the host's C library
# headers into Emscripten's.
mkdir -p "$deps/include"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"
ln -sfn /usr/include/stb "$deps/include/stb"

# --- The browser test's driver ----------------------------------------------------------------
if $with_test; then
  driver=$root/scripts/web-test
  if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
    # Chromium comes from Debian; the driver must not download a browser of its own.
    (cd "$driver" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
