# Shared by ./run and ./test: installs the Debian packages that are missing.
RUN_PACKAGES="qt6-base-dev qt6-svg-dev libqpdf-dev libcups2-dev pkgconf qt6-translations-l10n fonts-dejavu-core fonts-liberation2 xdg-utils cmake ninja-build g++"
TEST_PACKAGES="$RUN_PACKAGES clang libgtest-dev libbenchmark-dev libxcb1-dev xvfb xauth poppler-utils libreoffice-calc-nogui cups"

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Mancano questi pacchetti e non trovo apt-get per installarli: ${missing[*]}" >&2
        return 1
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Mancano alcuni pacchetti. Installarli come amministratore con:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        return 1
    fi
    echo "Installazione dei pacchetti mancanti: ${missing[*]}"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
