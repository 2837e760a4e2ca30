#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the
# demo need and this machine lacks. Safe to run again: it installs nothing
# that is already there. Run twice at once (the README's two commands side
# by side on a fresh machine), the second waits for the first and finds
# nothing left to install; another program holding the package tool's lock
# is waited for too, up to half an hour, instead of failing on it.
set -euo pipefail

exec 9<"$0"
flock 9

pacotes=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-pdf-dev qt6-translations-l10n qt6-image-formats-plugins libgl-dev
    libhunspell-dev libleptonica-dev
    libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libdeflate-dev libssl-dev
    clang clang-format libclang-rt-14-dev lld
    python3 python3-docx python3-shapely python3-numpy proj-bin unzip zip poppler-utils qpdf openssl libxml2-utils
    hunspell-pt-br libhunspell-dev
    libreoffice-writer-nogui libreoffice-calc-nogui fonts-dejavu-core fonts-liberation2
    xvfb xauth
)

faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltam[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
espera=1800
opcoes=(-o DPkg::Lock::Timeout=$espera)
# The option covers the install's lock; the update's lock on the package
# lists it does not cover in every version, so the update is tried again
# while that lock is what stops it.
desde=$SECONDS
until saida=$($sudo apt-get "${opcoes[@]}" update -qq 2>&1); do
    if [[ $saida != */var/lib/apt/lists/lock* ]] || ((SECONDS - desde > espera)); then
        echo "$saida" >&2
        exit 1
    fi
    sleep 5
done
[ -z "$saida" ] || echo "$saida"
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${opcoes[@]}" install -y -qq --no-install-recommends "${faltam[@]}"
