#!/usr/bin/env bash
# Times the headless tool against bgolly (Golly's command-line program, QuickLife
# algorithm) on the same boards, whole processes, run side by side in turns.
#
#   bench/cli-vs-peer.sh [BUILD_DIR]
# Environment: PAIRS (runs of each tool per board, default 7, at least 5),
#              GENERATIONS (default 100000), VARIANT (all | inner, default all).
#
# Boards, each generated once as a .dat file for vetrolia-cli and written out
# as a .cells file for Golly:
#   random  180 x 100, about 35 % live, from a fixed seed
#   guns    113 x 63, the tool's own two-gun preset (--preset guns; the .cells
#           file is made from the tool's --save output)
#   full    180 x 100, every cell live
# bgolly runs them on a bounded plane of the board's size (-r B3/S23:Pw,h):
# everything outside the board is dead, and Golly steps a bounded grid one
# generation at a time (-i 1 says so explicitly). A bounded plane's top-left
# cell is (-int(w/2), -int(h/2)), while bgolly reads a .cells file with its
# top-left cell at (0, 0), which would leave three quarters of the board
# outside the plane; so bgolly gets the .cells board as RLE with a
# "#CXRLE Pos=" line that puts it exactly on the plane.
#
# The program's variants differ from the plain game at the top and left edges
# (and the inner one also at the column and row beyond the board), so the
# populations at the end need not agree: only the times are compared.
#
# Then the random board again, in a second table:
#   B36/S23  HighLife (vetrolia-cli --rule B36/S23, bgolly -r B36/S23:P180,100),
#            on the same bounded plane and variant as above
#   torus    Conway's Life on the 180 x 100 torus (vetrolia-cli --torus,
#            bgolly -r B3/S23:T180,100, whose grid is the same rectangle)
# On the torus both compute the same game, so the population of every
# generation must agree: the script compares them all and stops if any differs.
#
# Two pairings are timed: both tools writing the population of every
# generation (vetrolia-cli --population, bgolly's default output), and both
# quiet (vetrolia-cli without --population, bgolly -q -q).
set -euo pipefail
build=${1:-build}
pairs=${PAIRS:-7}
generations=${GENERATIONS:-100000}
variant=${VARIANT:-all}
tool="$build/src/cli/vetrolia-cli"
[[ -x "$tool" ]] || { echo "no $tool: build it first (cmake --build $build --target vetrolia-cli)" >&2; exit 2; }
((pairs >= 5)) || { echo "PAIRS must be at least 5" >&2; exit 2; }

# bgolly comes with Debian's golly package.
if ! command -v bgolly >/dev/null; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  echo "Installing: golly"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends golly
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# .dat (rows of 0/1, CR LF) to .cells (rows of ./O after a comment line).
to_cells() {
  { echo "!Name: $2"; tr -d '\r' <"$1" | tr '01' '.O'; } >"${1%.dat}.cells"
}

# .cells to RLE with the board's top-left cell on the bounded plane's.
to_rle() {
  awk '/^!/ { next }
       { rows[++h] = $0; if (length($0) > w) w = length($0) }
       END {
         printf "#CXRLE Pos=%d,%d\nx = %d, y = %d, rule = B3/S23\n", -int(w / 2), -int(h / 2), w, h
         out = ""
         for (r = 1; r <= h; r++) {
           line = rows[r]; n = length(line)
           for (c = 1; c <= n; c = k) {
             ch = substr(line, c, 1)
             for (k = c; k <= n && substr(line, k, 1) == ch; k++) {}
             out = out (k - c > 1 ? k - c : "") (ch == "O" ? "o" : "b")
           }
           out = out (r < h ? "$" : "!")
         }
         for (; length(out) > 70; out = substr(out, 71)) print substr(out, 1, 70)
         print out
       }' "$1" >"${1%.cells}.rle"
}

awk 'BEGIN { srand(20240611); for (r = 0; r < 100; r++) { line = "";
       for (c = 0; c < 180; c++) line = line (rand() < 0.35 ? "1" : "0"); printf "%s\r\n", line } }' \
  >"$work/random.dat"
"$tool" --cols 113 --rows 63 --preset guns --save "$work/guns.dat"
awk 'BEGIN { line = ""; for (c = 0; c < 180; c++) line = line "1";
       for (r = 0; r < 100; r++) printf "%s\r\n", line }' >"$work/full.dat"
for board in random guns full; do
  to_cells "$work/$board.dat" "$board"
  to_rle "$work/$board.cells"
done

now() { date +%s%N; }

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

peer_version=$(bgolly --help 2>/dev/null | sed -n 's/^This is bgolly \([^ ]*\).*/\1/p' || true)
printf 'vetrolia-cli --variant %s against bgolly %s (QuickLife), %s generations, %s pairs in turns, medians\n' \
  "$variant" "$peer_version" "$generations" "$pairs"
columns='%-8s %-13s %-10s %9s %10s %12s   %s\n'
printf "$columns" board "size:live" output "tool ms" "bgolly ms" "tool/bgolly" \
  "population at the end: tool, bgolly"

# time_case LABEL BOARD COLS ROWS PEER_RULE SAME_GAME [TOOL_OPTION...]
# Times both pairings on one board and prints a line for each. PEER_RULE is
# bgolly's -r; SAME_GAME=yes when both compute the same game, whose
# populations must then agree in every generation.
time_case() {
  local label=$1 board=$2 cols=$3 rows=$4 peer_rule=$5 same_game=$6
  shift 6
  local live output tool_us peer_us populations tool_last peer_last
  local tool_args peer_args
  live=$(tr -cd '1' <"$work/$board.dat" | wc -c)
  for output in population quiet; do
    tool_args=(--cols "$cols" --rows "$rows" --variant "$variant")
    if [[ $board == guns ]]; then tool_args+=(--preset guns); else tool_args+=(--load "$work/$board.dat"); fi
    tool_args+=("$@")
    peer_args=(-a QuickLife -r "$peer_rule" -m "$generations" -i 1)
    if [[ $output == population ]]; then
      tool_args+=(--population)
    else
      peer_args+=(-q -q)
    fi
    tool_args+=(--steps "$generations" --save "$work/out.dat")
    : >"$work/tool.ms"
    : >"$work/peer.ms"
    for _ in $(seq "$pairs"); do
      start=$(now)
      "$tool" "${tool_args[@]}" 2>"$work/tool.err"
      echo $((($(now) - start) / 1000)) >>"$work/tool.ms"
      start=$(now)
      bgolly "${peer_args[@]}" "$work/$board.rle" >"$work/peer.out"
      echo $((($(now) - start) / 1000)) >>"$work/peer.ms"
    done
    tool_us=$(median <"$work/tool.ms")
    peer_us=$(median <"$work/peer.ms")
    populations=""
    if [[ $output == population ]]; then
      tool_last=$(tail -n 1 "$work/tool.err")
      peer_last=$(tail -n 1 "$work/peer.out" | tr -d ,)
      [[ ${tool_last%% *} == "$generations" ]] || { echo "vetrolia-cli stopped at: $tool_last" >&2; exit 1; }
      [[ ${peer_last%%:*} == "$generations" ]] || { echo "bgolly stopped at: $peer_last" >&2; exit 1; }
      populations="${tool_last#* }, ${peer_last#*: }"
      if [[ $same_game == yes ]]; then
        # "G P" from the tool, "G: P" with thousands separators from bgolly, which also prints generation 0.
        grep -E '^[0-9]+ [0-9]+$' "$work/tool.err" >"$work/tool.pop"
        grep -E '^[0-9,]+: [0-9,]+$' "$work/peer.out" | tr -d , | sed -e 's/: / /' -e 1d >"$work/peer.pop"
        if ! cmp -s "$work/tool.pop" "$work/peer.pop"; then
          echo "$label: the populations differ, first at: $(diff "$work/tool.pop" "$work/peer.pop" | sed -n 2p)" >&2
          exit 1
        fi
        populations+=" (equal in all $generations generations)"
      fi
    fi
    awk -v b="$label" -v cells="${cols}x${rows}:$live" -v o="$output" -v t="$tool_us" -v p="$peer_us" \
        -v pop="$populations" 'BEGIN { printf "%-8s %-13s %-10s %9.1f %10.1f %12.3f   %s\n", b, cells, o, t / 1000, p / 1000, t / p, pop }'
  done
}

for board in random guns full; do
  if [[ $board == guns ]]; then cols=113 rows=63; else cols=180 rows=100; fi
  time_case "$board" "$board" "$cols" "$rows" "B3/S23:P$cols,$rows" no
done

echo
echo "the random board under HighLife, and on the torus"
printf "$columns" case "size:live" output "tool ms" "bgolly ms" "tool/bgolly" \
  "population at the end: tool, bgolly"
time_case B36/S23 random 180 100 "B36/S23:P180,100" no --rule B36/S23
time_case torus random 180 100 "B3/S23:T180,100" yes --torus
