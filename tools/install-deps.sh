#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the host need.
# Does nothing when they are all present; needs root otherwise.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  rapidjson-dev libluajit-5.1-dev libminizip-dev zlib1g-dev libcurl4-openssl-dev
  libcpp-httplib-dev openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libxxhash-dev clang libclang-rt-14-dev
  unzip zip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
