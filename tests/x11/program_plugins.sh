# The sample window and layer plug-ins in the program, as a user who puts
# them into the data folder's "Plug-ins" meets them. The program runs from a
# scratch bin folder of the check's own: the program hard-linked, and an
# "Orvanta Data" of links to the built files whose "Plug-ins" holds copies
# of window.plug (with its companion) and layer.plug; the build's folders
# are never changed. The plug-in's window floats above the sky window, also
# after a click on the sky; a click in it reaches the plug-in, whose mark
# moves there; its close box hides it and its Window menu item shows it
# again; Ctrl+B hides it with the Tools palette and shows both again; Quit,
# without saving the sky whose time was set, ends with 0. The sample
# layer's objects show in the sky meanwhile. The screenshots of each stage
# stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

built_plugins=$X11_BIN/../tests/web/plugins
for file in window.plug window.plug.qtr layer.plug; do
  [ -f "$built_plugins/$file" ] || x11_fail "the sample plug-in $file is not built in $built_plugins"
done
scratch_bin=$X11_WORK/bin
mkdir -p "$scratch_bin/Orvanta Data/Plug-ins"
ln "$X11_BIN/orvanta" "$scratch_bin/orvanta" 2>/dev/null || cp "$X11_BIN/orvanta" "$scratch_bin/orvanta"
for module in "$X11_BIN"/*.so; do
  [ -e "$module" ] && ln -s "$module" "$scratch_bin/"
done
for entry in "$X11_BIN/Orvanta Data"/*; do
  [ "$(basename "$entry")" = "Plug-ins" ] || ln -s "$entry" "$scratch_bin/Orvanta Data/"
done
cp "$built_plugins/window.plug" "$built_plugins/window.plug.qtr" "$built_plugins/layer.plug" \
  "$scratch_bin/Orvanta Data/Plug-ins/"
X11_BIN=$scratch_bin

program_start orvanta
sky=$PROGRAM_WINDOW
still_sky_middle "$sky"
# Midnight of 2000 January 1-2 at the home place.
set_julian_day "$sky" 2451545.5

# x11_window_shown TITLE: a window of that title is on the screen.
x11_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

sample=$(x11_window "Sample Window" 30)
x11_window "Tools" 30 >/dev/null
x11_wait 5 "the plug-in's window above the sky window" x11_above "$sample" "$sky"
x11_screenshot plugins-started.png

# A click on the sky makes the sky window active; the floating window stays
# above it.
read -r width height <<<"$(x11_size "$sky")"
x11_click "$sky" $((width / 2)) $((height - 60))
x11_wait 5 "the sky window active after a click on it" x11_is_active "$sky"
x11_wait 5 "the plug-in's window still above the sky window" x11_above "$sample" "$sky"

# yellow_near WINDOW X Y: the plug-in's mark (yellow) shows at (X, Y) in
# the window.
yellow_near() {
  local r g b
  read -r r g b <<<"$(x11_pixel "$1" "$2" "$3")"
  [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -lt 80 ]
}

# A click in the window's left half reaches the plug-in, which marks the
# point and asks for its window to be drawn again; the first click on an
# inactive window may only activate it, so it is repeated until the mark
# shows.
mark_at() {
  x11_click "$sample" "$1" "$2"
  yellow_near "$sample" "$1" "$2"
}
x11_wait 10 "the plug-in's mark at the first click" mark_at 40 30
x11_wait 10 "the plug-in's mark moved to the second click" mark_at 90 70
yellow_near "$sample" 40 30 && x11_fail "the first mark stayed after the second click"
x11_screenshot plugins-clicked.png

# The close box hides the window; its Window menu item (after Show Floating
# Palettes, Time, Planets, Display, Scroll Bars and Toolbar) shows it again.
x11_close "$sample"
x11_wait 10 "the close box to hide the plug-in's window" x11_no_window "Sample Window"
xdotool windowactivate --sync "$sky"
x11_wait 5 "the sky window active for its menu keys" x11_is_active "$sky"
menu_command w
x11_wait 5 "the Window menu to open" popup_shown 600 60 2000
x11_keys Down Down Down Down Down Down Return
# A window shown again may be a new one of the window system: it is looked
# for by its title.
x11_wait 10 "the Window menu item to show the plug-in's window" x11_window_shown "Sample Window"
x11_screenshot plugins-shown-again.png

# Ctrl+B hides the floating palettes and the plug-in's window with them,
# and shows both again.
xdotool windowactivate --sync "$sky"
x11_wait 5 "the sky window active for Ctrl+B" x11_is_active "$sky"
x11_keys ctrl+b
x11_wait 10 "Ctrl+B to hide the Tools palette" x11_no_window "Tools"
x11_wait 10 "Ctrl+B to hide the plug-in's window" x11_no_window "Sample Window"
x11_screenshot plugins-hidden.png
x11_keys ctrl+b
x11_wait 10 "Ctrl+B to show the Tools palette again" x11_window_shown "Tools"
x11_wait 10 "Ctrl+B to show the plug-in's window again" x11_window_shown "Sample Window"
x11_screenshot plugins-shown-with-palettes.png

program_quit_without_saving orvanta
