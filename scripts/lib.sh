# Shared by scripts/play, scripts/test and scripts/bench: install what is missing, configure, build.
set -euo pipefail

BRISEVALE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_BASEDIR="$BRISEVALE_ROOT"   # a fresh clone in another folder still hits the cache
export CCACHE_NOHASHDIR=1

# What every build needs; each script adds what only it uses. The fonts beyond DejaVu draw the
# scripts it lacks (Chinese, Japanese, Korean; Thai).
BRISEVALE_PACKAGES=(
  clang-16 libclang-rt-16-dev lld-16 cmake ninja-build ccache
  libssl-dev zlib1g-dev rapidjson-dev libcurl4-openssl-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  fonts-wqy-microhei fonts-tlwg-garuda-ttf
  libcpp-httplib-dev libsqlite3-dev libmicrohttpd-dev pkg-config
)
# The test build's compiles preload tcmalloc (cmake/compile-launcher).
BRISEVALE_TEST_PACKAGES=(libgtest-dev libgmock-dev clang-format-16 libtcmalloc-minimal4)
# wrk: bench/backend-reads's load generator, which does not cap the servers it measures.
BRISEVALE_BENCH_PACKAGES=(libbenchmark-dev llvm-16 wrk)

# brisevale_install [extra packages]...
brisevale_install() {
  local missing=()
  for p in "${BRISEVALE_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# brisevale_build <build-dir> <cmake args>...
brisevale_build() {
  local dir="$1"; shift
  cmake -S "$BRISEVALE_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$(brisevale_jobs)"
}

# brisevale_jobs: the jobs a build runs. A machine shared by several builds sets
# CMAKE_BUILD_PARALLEL_LEVEL to keep them within memory; else every core.
brisevale_jobs() {
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# brisevale_build_telling <what> <build-dir> <cmake args>...: brisevale_build for a player, who
# sees what is being built and how far it is (the configure's output goes to configure.log in the
# build folder, shown only when it fails), and how long it took.
brisevale_build_telling() {
  local what="$1" dir="$2"; shift 2
  mkdir -p "$dir"
  if [ ! -f "$dir/build.ninja" ]; then
    echo "Configuring the build of $what in ${dir#"$BRISEVALE_ROOT/"} (the first start builds for a few minutes)"
  fi
  if ! cmake -S "$BRISEVALE_ROOT" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    return 1
  fi
  local jobs
  jobs="$(brisevale_jobs)"
  echo "Building $what with $jobs jobs ($(nproc) cores)"
  local start=$SECONDS
  # On a terminal Ninja shows its progress on one line; elsewhere each step is a line.
  NINJA_STATUS="[%f/%t %es] " cmake --build "$dir" -j "$jobs"
  echo "Built $what in $(brisevale_duration $((SECONDS - start)))"
}

# brisevale_duration <seconds>: "4 min 05 s", or "37 s" under a minute.
brisevale_duration() {
  if [ "$1" -ge 60 ]; then printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); else printf '%d s' "$1"; fi
}
