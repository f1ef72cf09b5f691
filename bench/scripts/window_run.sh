#!/usr/bin/env bash
# A scripted window run with frame statistics: the game in a real window under Xvfb, on the CPUs given,
# played with the mouse: the loading view, the hub, then N times hub -> bath house -> bath -> back.
#   bench/scripts/window_run.sh BINARY STATS.jsonl [CPUS [TRIPS [extra glowtown options...]]]
#   e.g. bench/scripts/window_run.sh build/rel/app/glowtown /tmp/stats.jsonl 0,1 2
# Needs xvfb and xdotool (Debian packages). Prints one line per second: t, frames, median, p99, longest
# (and its costliest part), CPU share and RSS, and the share of the screen drawn again per frame; then the
# whole run's CPU (the game's and the X server's). XVFB_DISPLAY=:NN picks the X display (else a random one).
set -euo pipefail
bin=$(realpath "$1"); out=$2; cpus=${3:-0,1}; trips=${4:-2}; shift $(( $# < 4 ? $# : 4 ))
display=${XVFB_DISPLAY:-:$(( 90 + RANDOM % 9 ))}
Xvfb "$display" -screen 0 1200x2000x24 >/dev/null 2>&1 & xvfb=$!
data=$(mktemp -d /tmp/glowtown-window-XXXXXX)
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1
stats=(--frame-stats "$out"); [[ "${NO_FRAME_STATS:-}" == 1 ]] && stats=()
DISPLAY=$display taskset -c "$cpus" "$bin" --data-dir "$data" --screen 1080x1920 "${stats[@]}" "$@" \
  2>"$data/stderr.txt" & game=$!
sleep 3
w=$(DISPLAY=$display xdotool search --name "Glow Town" | head -1)
click() { DISPLAY=$display xdotool mousemove --window "$w" "$1" "$2" click 1; }
click 540 1600; sleep 3                         # Play (window coordinates: y from the top)
for _ in $(seq "$trips"); do click 275 485; sleep 5; click 115 1785; sleep 4; done   # bath house, back
# Whole-run CPU and peak memory from /proc, so builds without --frame-stats can be compared too.
read -r utime stime < <(awk '{print $14, $15}' "/proc/$game/stat")
read -r xutime xstime < <(awk '{print $14, $15}' "/proc/$xvfb/stat")  # the X server's copies of what is shown
hwm=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$game/status")
ticks=$(getconf CLK_TCK)
kill $game; wait $game 2>/dev/null || true
echo "whole run: $(( (utime + stime) / ticks )) CPU seconds, peak RSS ${hwm} MB; X server $(( (xutime + xstime) * 1000 / ticks )) ms of CPU"
grep -h "window renderer" "$data/log.txt" || true
[[ -s "$out" ]] || exit 0
python3 - "$out" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    r = json.loads(line)
    print(f"{r['t']:6.2f}s {r['frames']:3d} fps  median {r['medianMs']:5.2f}  p99 {r['p99Ms']:6.2f}  "
          f"longest {r['longestMs']:6.2f} ({r['longest']})  cpu {r['cpu']:.2f}  rss {r['rssMB']:.0f} MB"
          + (f"  textures {r['textureMB']:.0f} + device {r['deviceMB']:.0f} MB" if 'textureMB' in r else "")
          + (f"  redrawn {r['redrawn']:.2f}" if 'redrawn' in r else ""))
PY
