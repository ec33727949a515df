# The screen modes of the sky window, chosen with the Tools palette's three
# buttons: "Full Screen Mode with Menu Bar" covers the screen and keeps the
# menu bar (Alt+S opens Settings), "Full Screen Mode" covers it without one;
# in both the palette's frame leaves the window's menu bar and toolbar
# uncovered and the palette stays above the window after a click into the
# sky, and "Standard Screen Mode" gives the window its size back and the
# palette its place.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')
program_start orvanta
sky=$PROGRAM_WINDOW
palette=$(x11_window "Tools" 30)
normal_size=$(x11_size "$sky")
palette_place=$(x11_origin "$palette")

# The height of the bars across the top of the full-screen window: the menu
# bar and the toolbar, or the toolbar alone.
declare -A bars=([menu]=50 [full]=31)

# The screen-mode buttons of the palette, 314 pixels down: standard, with
# the menu bar, full screen.
screen_mode() {
  local x
  case $1 in
    normal) x=9 ;;
    menu) x=26 ;;
    full) x=42 ;;
  esac
  x11_click "$palette" "$x" 314
}

# Settings opens from its Alt key while the menu bar is shown, not otherwise.
settings_menu_opens() {
  x11_keys alt+s
  if x11_wait_quietly 3 popup_shown 600 60 2000; then
    x11_keys Escape
    x11_wait 5 "the Settings menu to close" eval '! popup_shown 600 60 2000'
    return 0
  fi
  return 1
}

covers_screen() {
  [ "$(x11_size "$sky")" = "$screen_width $screen_height" ] && [ "$(x11_origin "$sky")" = "0 0" ]
}

for mode in menu full; do
  screen_mode "$mode"
  x11_wait 10 "the sky window to cover the screen in mode $mode" covers_screen
  read -r width height <<<"$(x11_size "$sky")"
  x11_click "$sky" $((width / 2)) $((height / 2))
  x11_wait 5 "the sky window active in mode $mode" x11_is_active "$sky"
  x11_wait 5 "the palette above the sky window in mode $mode" x11_above "$palette" "$sky"
  palette_clear_of_bars "$palette" "$sky" "${bars[$mode]}" "in mode $mode"
  x11_screenshot "screen-mode-$mode.png"
  if [ "$mode" = menu ]; then
    settings_menu_opens || x11_fail "no menu bar in full screen with the menu bar"
  else
    ! settings_menu_opens || x11_fail "a menu bar in full screen without one"
  fi
done

screen_mode normal
x11_wait 10 "the sky window's size back" eval '[ "$(x11_size "$sky")" = "$normal_size" ]'
x11_wait 5 "the palette back in its place" eval '[ "$(x11_origin "$palette")" = "$palette_place" ]'
read -r width height <<<"$(x11_size "$sky")"
x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the sky window active in the standard mode" x11_is_active "$sky"
settings_menu_opens || x11_fail "no menu bar back in the standard screen mode"
program_quit_without_saving orvanta
