# What ./play, ./test and tools/drive share. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_missing_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -vE '^(#|$)' "$ROOT/packages.txt")
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        command -v clang++-19 >/dev/null && command -v cmake >/dev/null && return
        echo "This system has no apt. Install the equivalents of the Debian 12 packages in packages.txt, then try again." >&2
        exit 1
    fi
    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    for package in "${wanted[@]}"; do
        grep -qxF "$package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}" >&2
    local as_root=()
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]: progress goes to standard error, which leaves standard output to the program.
build() {
    local preset=$1
    shift
    install_missing_packages
    [ -f "$ROOT/build/$preset/build.ninja" ] || cmake -S "$ROOT" --preset "$preset" --log-level=WARNING >&2
    cmake --build "$ROOT/build/$preset" ${1:+--target "$@"} >&2
}
