#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the
# demo need and this machine lacks. Safe to run again: it installs nothing
# that is already there.
set -euo pipefail

pacotes=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libdeflate-dev
    clang clang-format libclang-rt-14-dev lld
    python3 python3-docx python3-shapely python3-numpy proj-bin unzip zip poppler-utils qpdf openssl libxml2-utils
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
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltam[@]}"
