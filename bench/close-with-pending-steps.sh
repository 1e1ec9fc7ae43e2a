#!/usr/bin/env bash
# Starts the real program under a private X server, lets it run at full speed
# (generation steps are waiting at any moment), closes it with Alt+F4 and
# checks that it exits at once with status 0 and has written its settings.
#
#   bench/close-with-pending-steps.sh [BUILD_DIR] [RUNS]
# Needs Xvfb and xdotool (apt-get install xvfb xdotool).
set -uo pipefail
build=${1:-build}
runs=${2:-100}
program="$build/src/app/vetrolia"
[[ -x "$program" ]] || { echo "no $program: build first" >&2; exit 2; }

display=:$((50 + RANDOM % 400))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

passed=0
for run in $(seq "$runs"); do
  home=$(mktemp -d)
  DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/config "$program" >"$home/log" 2>&1 &
  pid=$!
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Vetrolia$' | head -n 1)
  # Let it run a moment so that steps pile up, differently each run.
  sleep "0.$((2 + RANDOM % 6))"
  DISPLAY=$display xdotool windowfocus --sync "$window" key --clearmodifiers alt+F4 2>/dev/null
  status=timeout
  for _ in $(seq 100); do
    if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; status=$?; break; fi
    sleep 0.1
  done
  keys=$(grep -c '=' "$home/config/Morvaki/beallit.ini" 2>/dev/null || echo 0)
  if [[ "$status" == 0 && "$keys" == 20 ]]; then
    passed=$((passed + 1))
  else
    echo "run $run: exit status $status, $keys keys written" >&2
    sed 's/^/  /' "$home/log" >&2
    kill -9 "$pid" 2>/dev/null
  fi
  rm -rf "$home"
done
echo "clean exits: $passed of $runs"
[[ $passed == "$runs" ]]
