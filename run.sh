#!/bin/sh
# Installs what is missing, builds, writes the data folder and starts the game.
set -eu
cd "$(dirname "$0")"
scripts/setup build
exec ./build/zantrio "$@"
