#!/bin/sh
# Runs a command under a private D-Bus session with an unlocked gnome-keyring in a fresh HOME, so
# Secret Service tests touch neither the user's keyring nor each other's.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- sh -c 'eval "$(printf pw | gnome-keyring-daemon --unlock --components=secrets)"; "$@"' sh "$@"
