#!/usr/bin/env bash
# make_recording.sh WORD OUT.mp3: speaks WORD with espeak-ng and encodes it as MP3 with lame, for
# the stand-in media store of the tests.
set -euo pipefail
word=$1
out=$2
wav="$out.wav"
espeak-ng -v en-us -w "$wav" "$word"
lame --quiet -b 32 "$wav" "$out"
rm -f "$wav"
