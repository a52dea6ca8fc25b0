# Installing Debian packages, for the scripts beside this folder (source it, do not run it).
#
#   source "$(dirname "$0")/lib/apt.sh"
#   apt_install PACKAGE...
#
# apt_install installs, through apt-get, those of the packages that are not installed yet,
# and does nothing when they all are, so it is safe to call again and again. It runs apt-get
# as root directly, or through sudo where it exists; without either it fails, naming the
# missing packages. Quiet: one "Installing: ..." line on stderr, then only apt-get's errors.

# Prints, one a line, those of the packages that dpkg does not list as installed.
apt_missing() {
  local p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || echo "$p"
  done
}

apt_install() {
  local missing=()
  mapfile -t missing < <(apt_missing "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
