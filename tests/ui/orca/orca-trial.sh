#!/usr/bin/env bash
# orca-trial.sh [--layout desktop|laptop] [--keep DIR] PROGRAM [ARGS...] < STEPS
#
# Plays a game to PROGRAM by keyboard only under the Orca screen reader, as a blind
# player with Orca's own settings would, and prints what Orca spoke, step by step.
# Everything runs apart from the desktop: a private Xvfb (-noreset, so Num Lock
# stays as set), openbox (so the focus follows dialogs), a D-Bus session of its own,
# and a HOME of its own in which speech-dispatcher speaks to a null sound device (it
# hangs on the first utterance without a sound server otherwise). Orca is started
# once to write its settings, given the layout, and started again with a debug file;
# it is never started with --replace, which ends every Orca of the user.
#
# STEPS, one a line ('#' starts a comment):
#   key NAME...     xdotool key names, one after another (0.4 s apart); with Num Lock
#                   on, the keypad by its Num-Lock-off names: KP_End 1, KP_Down 2,
#                   KP_Next 3, KP_Left 4, KP_Begin 5, KP_Right 6, KP_Home 7, KP_Up 8,
#                   KP_Prior 9, KP_Insert 0, KP_Delete decimal, KP_Add, KP_Subtract,
#                   KP_Enter (a bare KP_1 would switch Num Lock off around the key)
#   alt LETTER      Alt held apart from its letter, as a person presses it (a chord
#                   sent at one instant reaches the menu before the reader passes Alt on)
#   numlock on|off
#   wait SECONDS
#   say TEXT        a heading in the transcript
#   guess NNNN      the number on the keypad, then Enter
#   answer SECRET   the signs for the computer's last spoken guess ("My guess is
#                   NNNN") against SECRET, as a player who hears it works them out,
#                   then Enter
#   game SECRET NNNN...  rounds of guess and answer, one guess after another, until
#                   Orca speaks the outcome's "Play again?"
# Each step's lines are "> step" followed by Orca's SPEECH OUTPUT since the step
# before. Needs: Xvfb openbox dbus-daemon at-spi2-core orca speech-dispatcher
# speech-dispatcher-espeak-ng xdotool numlockx.
set -euo pipefail

layout=desktop
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --layout) layout=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --inside) shift; break ;;
    *) break ;;
  esac
done

if [ "${ORCA_TRIAL_INSIDE:-}" != 1 ]; then
  case "$layout" in desktop) ;; laptop) ;; *) echo "orca-trial: layout is desktop or laptop" >&2; exit 2 ;; esac
  [ $# -ge 1 ] || { echo "usage: orca-trial.sh [--layout desktop|laptop] [--keep DIR] PROGRAM [ARGS...] < STEPS" >&2; exit 2; }
  work=$(mktemp -d)
  trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; [ -n "$keep" ] && { mkdir -p "$keep"; cp -r "$work"/. "$keep"/; }; rm -rf "$work"' EXIT
  mkdir -p "$work/home/.config/speech-dispatcher" "$work/run"
  chmod 700 "$work/run"
  { cat /etc/speech-dispatcher/speechd.conf; echo 'AudioOutputMethod "alsa"'; } \
    > "$work/home/.config/speech-dispatcher/speechd.conf"
  echo 'pcm.!default { type null }' > "$work/home/.asoundrc"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "orca-trial: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  cat > "$work/steps"
  status=0
  env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb \
    ORCA_TRIAL_INSIDE=1 ORCA_TRIAL_WORK="$work" ORCA_TRIAL_LAYOUT="$layout" \
    dbus-run-session -- "$0" --inside "$@" < "$work/steps" 2>"$work/session.log" || status=$?
  [ "$status" -eq 0 ] || { echo "orca-trial: failed ($status); the session's log:" >&2; tail -20 "$work/session.log" >&2; }
  exit "$status"
fi

# ---- Inside the D-Bus session ---------------------------------------------------
work=$ORCA_TRIAL_WORK
debug=$work/orca.debug
settings=$XDG_DATA_HOME/orca/user-settings.conf
pids=()
stop() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
speechd_pid() { cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true; }
trap 'stop; pid=$(speechd_pid); [ -n "$pid" ] && kill "$pid" 2>/dev/null; true' EXIT

openbox >/dev/null 2>&1 & pids+=($!)

# The first start writes Orca's settings; the layout is set in them for the second.
orca >/dev/null 2>&1 & first=$!
for _ in $(seq 150); do [ -s "$settings" ] && break; sleep 0.2; done
sleep 2
kill "$first"; wait "$first" 2>/dev/null || true
[ -s "$settings" ] || { echo "Orca wrote no settings" >&2; exit 1; }
number=$([ "$ORCA_TRIAL_LAYOUT" = laptop ] && echo 2 || echo 1)
/usr/bin/python3 - "$settings" "$number" <<'EOF'
import json, sys
path, layout = sys.argv[1], int(sys.argv[2])
settings = json.load(open(path))
settings["general"]["keyboardLayout"] = layout
json.dump(settings, open(path, "w"), indent=4)
EOF
# The debug file is read while Orca speaks: each line written at once.
cat > "$(dirname "$settings")/orca-customizations.py" <<'EOF'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
EOF

numlockx on
orca --debug-file="$debug" >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 150); do grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$debug" 2>/dev/null && break; sleep 0.2; done
"$@" >"$work/program.log" 2>&1 & pids+=($!)
window=
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
sleep 3

spoken=0
# Each SPEECH OUTPUT on one line: an utterance with line breaks goes on over the
# debug file's next lines until its closing quote.
utterances() {
  awk '/SPEECH OUTPUT: \x27/ { line = $0; while (line !~ /\x27 ?(\{.*\})?$/ && (getline more) > 0) { sub(/^ +/, "", more); line = line " / " more }; print line }' "$debug"
}
speech() {
  local lines
  lines=$(utterances || true)
  printf '%s\n' "$lines" | tail -n +"$((spoken + 1))" | grep -a . \
    | sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?(\{.*\})?$/  \1/; s/ +$//" || true
  spoken=$(printf '%s\n' "$lines" | grep -ac . || true)
}
keypad=(KP_Insert KP_End KP_Down KP_Next KP_Left KP_Begin KP_Right KP_Home KP_Up KP_Prior)
press() { local name; for name in "$@"; do xdotool key "$name"; sleep 0.4; done; }
type_number() { local i; for ((i = 0; i < ${#1}; i++)); do press "${keypad[${1:i:1}]}"; done; press KP_Enter; }
last_guess() { grep -a 'SPEECH OUTPUT:' "$debug" | grep -ao 'My guess is [0-9]\{4\}' | tail -1 | grep -o '[0-9]\{4\}$'; }
# Plus signs for the digits in their place, minus signs for those elsewhere.
signs() {
  local secret=$1 guess=$2 i plus=0 minus=0
  for ((i = 0; i < 4; i++)); do
    if [ "${guess:i:1}" = "${secret:i:1}" ]; then plus=$((plus + 1))
    elif [[ $secret == *"${guess:i:1}"* ]]; then minus=$((minus + 1)); fi
  done
  echo "$plus $minus"
}
answer() {
  local guess plus minus keys=()
  guess=$(last_guess) || { echo "orca-trial: Orca spoke no guess of the computer's" >&2; exit 1; }
  read -r plus minus < <(signs "$1" "$guess")
  for ((; plus > 0; plus--)); do keys+=(KP_Add); done
  for ((; minus > 0; minus--)); do keys+=(KP_Subtract); done
  press "${keys[@]}" KP_Enter
}
outcome_spoken() { tail -n +"$((spoken + 1))" < <(grep -a 'SPEECH OUTPUT:' "$debug") | grep -qi 'play again'; }

echo "# Orca's $ORCA_TRIAL_LAYOUT layout"
echo "> start"
speech
while IFS= read -r line; do
  line=${line%%#*}
  read -r verb rest <<<"$line" || true
  [ -n "${verb:-}" ] || continue
  case "$verb" in
    key) press $rest ;;
    alt) xdotool keydown alt; sleep 0.3; xdotool key "$rest"; sleep 0.1; xdotool keyup alt ;;
    numlock) numlockx "$rest" ;;
    wait) sleep "$rest" ;;
    say) echo "## $rest"; continue ;;
    guess) type_number "$rest" ;;
    answer) answer "$rest" ;;
    game)
      read -r secret guesses <<<"$rest"
      for number in $guesses; do
        type_number "$number"; sleep 1.5; echo "> guess $number"; outcome_spoken && { speech; break; }; speech
        answer "$secret"; sleep 1.5; echo "> answer for $secret"; outcome_spoken && { speech; break; }; speech
      done
      continue ;;
    *) echo "orca-trial: unknown step: $line" >&2; exit 2 ;;
  esac
  sleep 1.5
  echo "> $verb $rest"
  speech
done

# News the game told (a notification shown) against news Orca spoke, and how often
# Orca threw events away.
told=$(grep -a "Queueing object:state-changed:showing \[notification | .*\] (1," "$debug" | grep -ac . || true)
said=$(grep -a "SPEECH OUTPUT: 'notification " "$debug" | grep -ac . || true)
pruned=$(grep -a "events pruned" "$debug" | grep -ac . || true)
echo "# news told $told, spoken $said; Orca pruned its queue $pruned times"
