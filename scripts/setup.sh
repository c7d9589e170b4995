# Shared by scripts/run and scripts/test: installs the Debian packages the build needs (clang and
# its libFuzzer runtime for scripts/fuzz).
# Sourced, not run.
KORVALO_PACKAGES="cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libjpeg-dev libvorbis-dev libogg-dev libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev"

korvalo_install_packages() {
  local missing=()
  local p
  for p in $KORVALO_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:  apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# KORVALO_JOBS caps the build and test jobs on a busy machine.
korvalo_jobs() { echo "${KORVALO_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }
