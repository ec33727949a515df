#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, one at a time, each
# printing its figures against its target. Exits with 1 when a target is
# missed. Run it on an otherwise idle machine: the figures are wall times.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release --target draw_bench event_pump_bench astro_projection_bench astro_ephemeris_bench \
  graphics_star_sprites_bench \
  skydata_visible_cells \
  graphics_movie_bench \
  skydata_background_bench \
  skydata_star_layer_bench \
  solarsystem_planets_bench \
  solarsystem_disc_bench \
  solarsystem_orbits_bench \
  deepsky_layers_bench \
  constellation_layers_bench \
  skyview_state_bench \
  skyview_frame_bench \
  palette_zoom_press \
  skyview_interaction \
  startup_bench

bin=build/release/bin
missed=()

# bench NAME COMMAND...: runs one benchmark and notes a missed target.
bench() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then
    missed+=("$name")
  fi
  echo
}

export QT_QPA_PLATFORM=offscreen
echo "(the drawing benchmark has no target: compare its figures between runs)"
bench draw_bench "$bin/draw_bench"
bench event_pump_bench "$bin/event_pump_bench"
bench astro_projection_bench "$bin/astro_projection_bench" --limit-ns 20
bench astro_ephemeris_bench "$bin/astro_ephemeris_bench" "$bin/Orvanta Data/Planets.ssd" \
  --min-full 10000 --min-pixel 200000
bench graphics_star_sprites_bench "$bin/graphics_star_sprites_bench" --min-small 5000000
bench skydata_visible_cells "$bin/skydata_visible_cells" --limit-ms 5
bench graphics_movie_bench "$bin/graphics_movie_bench" --limit-ms 30
bench skydata_background_bench "$bin/skydata_background_bench" "$bin/Orvanta Data/Planets.ssd" --limit-ms 4
bench skydata_star_layer_bench "$bin/skydata_star_layer_bench" "$bin/Orvanta Data" --targets
bench solarsystem_planets_bench "$bin/solarsystem_planets_bench" "$bin/Orvanta Data/Planets.ssd" --targets
bench solarsystem_disc_bench "$bin/solarsystem_disc_bench" "$bin/Orvanta Data/Planets.ssd" --targets
bench solarsystem_orbits_bench "$bin/solarsystem_orbits_bench" "$bin/Orvanta Data/Planets.ssd" --targets
bench deepsky_layers_bench "$bin/deepsky_layers_bench" "$bin/Orvanta Data" --targets
bench constellation_layers_bench "$bin/constellation_layers_bench" "$bin/Orvanta Data" --targets
bench skyview_state_bench "$bin/skyview_state_bench" "$bin/Orvanta Data" --targets
bench skyview_frame_bench "$bin/skyview_frame_bench" "$bin/Orvanta Data" --limit-ms 16
bench palette_zoom_press "$bin/palette_zoom_press" "$bin/Orvanta Data" --limit-ms 30
bench skyview_interaction "$bin/skyview_interaction" "$bin/Orvanta Data" --targets
bench startup_bench "$bin/startup_bench" --grab "$root/build/release/startup-grabs"

if [ ${#missed[@]} -gt 0 ]; then
  echo "Targets missed: ${missed[*]}"
  exit 1
fi
echo "Every target met."
