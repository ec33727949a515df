# The shell services demo as a new user first runs it, with a configuration
# folder of its own: the first run finds no preferences file and uses the
# defaults, sets the zoom step and the standard field of view and saves; the
# second run reads them back. The file holds the item file's header and the
# two preference records. Each run plays three event sounds of the shipped
# "Standard" set (silent without an audio device) and then shows the wait
# cursor over its window during a two-second operation, the arrow before and
# after it. The cursor is read through XFixes, which screenshots leave out.

export XDG_CONFIG_HOME="$X11_WORK/config"
prefs="$XDG_CONFIG_HOME/orvanta/Prefs/OV Meridane Prefs"

# cursor_samples LOG OUT PNG_PREFIX: the cursor sampled while the demo runs
# (see cursor_samples.py).
cursor_samples() {
  "$X11_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/cursor_samples.py" "$@"
}

# samples_in OUT PHASE: the checksums sampled while the demo's last line
# began with PHASE, one a line.
samples_in() {
  awk -F '\t' -v phase="$2" 'index($1, phase) == 1 { print $2 }' "$1"
}

# wait_then_arrow ARROW: succeeds when the checksums on standard input begin
# with a cursor other than ARROW and, once ARROW comes, stay ARROW.
wait_then_arrow() {
  awk -v arrow="$1" 'NR == 1 && $0 == arrow { bad = 1 } $0 == arrow { back = 1 } $0 != arrow && back { bad = 1 }
    END { exit (NR == 0 || bad) }'
}

# run_demo NAME: one run of the demo, the pointer brought over its window;
# checks the cursor over the window before, during and after the busy
# operation.
run_demo() {
  local name=$1 win arrow sampler samples="$X11_WORK/$1-cursor.txt"
  xdotool mousemove 0 0
  x11_launch "$name" shell_services_demo
  x11_wait_output "$name" "^window shown" 40
  win=$(x11_window "Shell Services Demo")
  cursor_samples "$X11_WORK/$name.log" "$samples" "$X11_WORK/$name-cursor" &
  sampler=$!
  xdotool mousemove --sync --window "$win" 160 100
  x11_wait_output "$name" "^busy: wait cursor shown after (1[7-9]|2[0-9]|3[0-9]) ticks" 20
  x11_screenshot "$name-busy.png"
  x11_wait_exit "$name" 20
  [ "$X11_STATUS" -eq 0 ] || x11_fail "$name ended with status $X11_STATUS"
  wait "$sampler" || x11_fail "the cursor could not be sampled"
  for id in 9031 9090 9052; do
    x11_output_has "$name" "^sound $id: 0$" || x11_fail "$name did not play sound $id"
  done

  # The arrow over the window before the operation, the wait cursor from the
  # moment it was shown until the stop, the arrow again after it.
  arrow=$(samples_in "$samples" "window: pointer over it" | tail -n 1)
  [ -n "$arrow" ] || x11_fail "no cursor sampled over the window before the operation"
  [ -n "$(samples_in "$samples" "busy: wait cursor shown")" ] ||
    x11_fail "no cursor sampled while the wait cursor was shown"
  # The stop restores the arrow just before the demo says so: the arrow may
  # end the samples of this line, never come before a wait cursor in them.
  if ! samples_in "$samples" "busy: wait cursor shown" | wait_then_arrow "$arrow"; then
    x11_fail "the arrow showed while the operation ran: $(cat "$samples")"
  fi
  [ -n "$(samples_in "$samples" "busy: stopped")" ] || x11_fail "no cursor sampled after the operation"
  if samples_in "$samples" "busy: stopped" | grep -q -v -x "$arrow"; then
    x11_fail "the wait cursor outlived the operation: $(cat "$samples")"
  fi
}

# item_word BYTES OFFSET: the big-endian 32-bit word at OFFSET of the byte
# array named BYTES (two hex digits a byte), as a number.
item_word() {
  local -n bytes=$1
  echo $((16#${bytes[$2]}${bytes[$2 + 1]}${bytes[$2 + 2]}${bytes[$2 + 3]}))
}

run_demo first
x11_output_has first "^preferences file: $prefs\$" || x11_fail "the first run named no preferences file at $prefs"
x11_output_has first "^loaded: zoom step 0.12, standard field of view 1.75\$" ||
  x11_fail "the first run did not start from the defaults"
x11_output_has first "^saved: zoom step 0.25, standard field of view 1\$" || x11_fail "the first run saved nothing"
run_demo second
x11_output_has second "^loaded: zoom step 0.25, standard field of view 1\$" ||
  x11_fail "the second run did not read back what the first saved"

# The file: the header (magic, version 1, two reserved words, the item
# count), then a directory entry of 28 bytes an item; the two preference
# records are 55 and 123 bytes long where their entries say.
od -A d -t x1 -v "$prefs" >"$X11_WORK/prefs-od.txt"
read -r -a prefs_bytes <<<"$(od -A n -t x1 -v "$prefs" | tr '\n' ' ')"
[ "${prefs_bytes[*]:0:16}" = "0b d1 6a 6d 00 00 00 01 00 00 00 00 00 00 00 00" ] ||
  x11_fail "the file's header is not the item file's: $(head -n 2 "$X11_WORK/prefs-od.txt")"
count=$(item_word prefs_bytes 16)
[ "$count" -ge 2 ] || x11_fail "the file holds $count items"
found=""
for ((entry = 0; entry < count; entry++)); do
  at=$((20 + 28 * entry))
  type="${prefs_bytes[*]:at:4}"
  id=$(item_word prefs_bytes $((at + 4)))
  offset=$(item_word prefs_bytes $((at + 8)))
  length=$(item_word prefs_bytes $((at + 12)))
  [ $((offset + length)) -le "${#prefs_bytes[@]}" ] || x11_fail "item $id lies beyond the file's end"
  [ "$type" = "67 50 52 46" ] && found+=" $id:$length"
done
[[ $found == *" 128:55"* && $found == *" 131:123"* ]] ||
  x11_fail "the 'gPRF' items are$found, not 128 of 55 bytes and 131 of 123"
