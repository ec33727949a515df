#!/usr/bin/env bash
# Builds the release preset and runs the benchmarks, one at a time, each
# pinned to one CPU and printing its figures against its target, then one
# summary table: name, headline figure, target, and met, missed or aborted.
# A benchmark that aborts is reported as such and the next one runs.
# Exits with 1 when a target is missed or a benchmark aborted. Run it on an
# otherwise idle machine: the figures are wall times.
#
# Usage: tools/bench.sh [NAME ...]   (the names of the benchmarks to run;
#                                     all of them when none is given)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bin=build/release/bin
data="$bin/Orvanta Data"

# Each benchmark: its name, the pattern of its headline line, its target,
# and its arguments. A target of "-" means the benchmark has none: compare
# its figures between runs.
names=() patterns=() targets=() commands=()
benchmark() {
  names+=("$1") patterns+=("$2") targets+=("$3")
  shift 3
  local quoted
  printf -v quoted '%q ' "$@"
  commands+=("$quoted")
}
benchmark draw_bench '^total:' '-' "$bin/draw_bench"
benchmark event_pump_bench '^continuous idle' '-' "$bin/event_pump_bench"
benchmark astro_projection_bench '^SkyToScreenLong' '20 ns per direction' \
  "$bin/astro_projection_bench" --limit-ns 20
benchmark astro_ephemeris_bench '^full precision' '10,000 full, 200,000 one-pixel per s' \
  "$bin/astro_ephemeris_bench" "$data/Planets.ssd" --min-full 10000 --min-pixel 200000
benchmark graphics_star_sprites_bench '^small sprites' '5,000,000 small sprites per s' \
  "$bin/graphics_star_sprites_bench" --min-small 5000000
benchmark skydata_visible_cells '^mapped' '5 ms median' "$bin/skydata_visible_cells" --limit-ms 5
benchmark graphics_movie_bench 'ms per 1280' '30 ms per frame' "$bin/graphics_movie_bench" --limit-ms 30
benchmark skydata_background_bench '^background' '4 ms median' \
  "$bin/skydata_background_bench" "$data/Planets.ssd" --limit-ms 4
benchmark skydata_star_layer_bench 'stars plotted' '16 / 16 / 30 ms per pair' \
  "$bin/skydata_star_layer_bench" "$data" --targets
benchmark solarsystem_planets_bench 'ms per frame' '16 ms per frame' \
  "$bin/solarsystem_planets_bench" "$data/Planets.ssd" --targets
benchmark solarsystem_disc_bench 'ms per draw' '2 / 6 / 20 / 10 / 8 ms, 150 ms map' \
  "$bin/solarsystem_disc_bench" "$data/Planets.ssd" --targets
benchmark solarsystem_orbits_bench 'ms per frame' '0.3 / 2 / 3 ms' \
  "$bin/solarsystem_orbits_bench" "$data/Planets.ssd" --targets
benchmark deepsky_layers_bench 'ms per frame' '4 / 2 / 6 / 1 ms' "$bin/deepsky_layers_bench" "$data" --targets
benchmark constellation_layers_bench 'ms per frame' '3 / 15 / 5 ms, 3 us, 30 ms' \
  "$bin/constellation_layers_bench" "$data" --targets
benchmark skyview_state_bench 'target' '2 / 2 / 200 ms, 20 MB' "$bin/skyview_state_bench" "$data" --targets
benchmark skyview_frame_bench '^full sky north' '12 ms (1 thread), 6 ms (8 threads), 8 ms (south)' \
  "$bin/skyview_frame_bench" "$data" --targets
benchmark palette_zoom_press '^zoom press pass' '30 ms median' "$bin/palette_zoom_press" "$data" --limit-ms 30
benchmark time_palette_tick '^time changed' '0.5 ms median' "$bin/time_palette_tick" "$data" --limit-ms 0.5
benchmark planet_list_refresh '^refresh shading' '0.5 ms refresh, 20 ms rebuild' \
  "$bin/planet_list_refresh" "$data" --targets
benchmark location_dialog_bench '^open' '150 ms open, 60 ms switch, 5 ms drag step' \
  "$bin/location_dialog_bench" "$data" --targets
benchmark skyview_interaction '^hit test' '0.5 ms median, 2 ms p99 (hit test); 100 ms (selection label)' \
  "$bin/skyview_interaction" "$data" --targets
benchmark objectui_bench '^find SIRIUS' '30 ms per find, 150 ms XYZZY, 100 ms per window, 4 MB per window' \
  "$bin/objectui_bench" "$data" --targets
benchmark plugin_bench '^bench_layer.plug' '20 ms (layer plug-in, 10,000 objects)' \
  "$bin/plugin_bench" "$data" --targets
benchmark bookmark_bench '^stars, markers shown' '10 % markers, 100 ms load, 5 ms selection, 1 s export' \
  "$bin/bookmark_bench" "$data" --targets
benchmark orbit_editor_bench '^two-line pairs' '200,000 pairs per s, 30 ms prompt update' \
  "$bin/orbit_editor_bench" "$data" --targets
benchmark startup_bench '^first-frame-ms' '400 ms, 150 MiB, 1 % idle' \
  "$bin/startup_bench" --targets --grab "$root/build/release/startup-grabs"

# The benchmarks asked for, in the table's order.
chosen=()
if [ $# -eq 0 ]; then
  chosen=("${!names[@]}")
else
  for wanted in "$@"; do
    found=
    for index in "${!names[@]}"; do
      if [ "${names[$index]}" = "$wanted" ]; then
        chosen+=("$index")
        found=1
      fi
    done
    if [ -z "$found" ]; then
      echo "tools/bench.sh: no benchmark named $wanted; the names are: ${names[*]}" >&2
      exit 2
    fi
  done
fi

tools/setup-debian.sh
cmake --preset release >/dev/null
build_targets=()
for index in "${chosen[@]}"; do
  build_targets+=("${names[$index]}")
done
cmake --build --preset release --target "${build_targets[@]}"

logs=build/release/bench-logs
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
# Every benchmark pins itself to one CPU of those it may use.
export ORVANTA_BENCH_PIN=1

results=() figures=()
failed=0
for index in "${chosen[@]}"; do
  name=${names[$index]}
  log="$logs/$name.log"
  echo "== $name"
  status=0
  eval "${commands[$index]}" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
  figure=$(grep -m1 -e "${patterns[$index]}" "$log" | tr -s ' ' | cut -c1-70 || true)
  figures+=("${figure:-(none printed)}")
  if [ "$status" -eq 0 ]; then
    if [ "${targets[$index]}" = "-" ]; then
      results+=("no target")
    else
      results+=("met")
    fi
  elif [ "$status" -eq 1 ]; then
    results+=("missed")
    failed=1
  else
    results+=("aborted ($status)")
    failed=1
  fi
  echo
done

echo "== summary"
printf '%-28s | %-70s | %-38s | %s\n' benchmark figure target result
for position in "${!chosen[@]}"; do
  index=${chosen[$position]}
  printf '%-28s | %-70s | %-38s | %s\n' "${names[$index]}" "${figures[$position]}" "${targets[$index]}" \
    "${results[$position]}"
done
exit "$failed"
