#!/usr/bin/env bash
# Writes the seed corpora of fuzz/corpus/ from files the build writes: the
# program's resource file, the tests' compiled resource files and their
# resources, each cut out with orvanta-resdump, and small planet files written
# by the planet data tool. Run after building the test preset; run again when
# a format changes. Harnesses that take a selector byte
# (toolbox_records, image_payloads) or a class id (document_records) get it
# put in front.
set -euo pipefail

if ! command -v jq >/dev/null 2>&1; then
  echo "make_seeds.sh cuts the planet data sources with jq: apt-get install jq" >&2
  exit 1
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/test
resdump=$build/bin/orvanta-resdump
program="$build/bin/Orvanta Data/OVData.qtr"
framework=$build/tests/framework
fixture=$build/tests/tools/fixture.qtr
corpus=$root/fuzz/corpus
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Corpora that no step below writes (streams a test wrote once) are kept.
kept=(sky_state_stream options_file)
kept+=(preference_records)
kept+=(sky_document)
kept+=(place_list)
kept+=(bookmark_list)
kept+=(plug_in_blocks)
for harness in "${kept[@]}"; do
  cp -r "$corpus/$harness" "$scratch/kept-$harness"
done
rm -rf "$corpus"
mkdir -p "$corpus"
for harness in "${kept[@]}"; do
  cp -r "$scratch/kept-$harness" "$corpus/$harness"
done

# seed HARNESS NAME FILE TYPE ID [PREFIX]: one resource, with PREFIX (printf
# escapes) in front.
seed() {
  local harness=$1 name=$2 file=$3 type=$4 id=$5 prefix=${6:-}
  mkdir -p "$corpus/$harness"
  "$resdump" dump "$file" "$type" "$id" -o "$scratch/resource"
  { printf "$prefix"; cat "$scratch/resource"; } >"$corpus/$harness/$name"
}

# The city table, once the build writes it; the saved place list items are
# kept above.
if "$resdump" dump "$program" FROM 10300 -o "$scratch/resource" >/dev/null 2>&1; then
  seed place_list city-table "$program" FROM 10300
fi

mkdir -p "$corpus/resource_file" "$corpus/resource_manager"
for file in "$program" "$framework/skeleton-app.qtr" "$framework/integration-layouts.qtr"; do
  name=$(basename "$file")
  cp "$file" "$corpus/resource_file/$name"
  cp "$file" "$corpus/resource_manager/$name"
done

seed layout save-before-closing "$program" PPob 3053
seed layout generic-caution "$program" PPob 3091
seed layout skeleton-document "$framework/skeleton-app.qtr" PPob 3100
seed layout button-tabs "$framework/widgets/button-tab-layouts.qtr" PPob 4300
seed layout fields "$framework/widgets/field-layouts.qtr" PPob 3100
seed layout nested "$framework/integration-layouts.qtr" PPob 3000
seed layout gallery-modal "$framework/controls-gallery.qtr" PPob 501

seed window_template save-before-closing "$program" WINd 3053
seed window_template skeleton-document "$framework/skeleton-app.qtr" WINd 3100

seed toolbox_records menu-size-popup "$program" MENU 707 '\000'
seed toolbox_records menu-tree-skeleton "$framework/skeleton-app.qtr" MENB 128 '\001'
seed toolbox_records accelerators-skeleton "$framework/skeleton-app.qtr" ACCL 128 '\002'
seed toolbox_records text-traits-palette "$program" Txtr 130 '\003'
seed toolbox_records text-traits-symbol "$program" Txtr 300 '\003'
seed toolbox_records listeners-save "$program" RidL 3053 '\004'

seed image_payloads picture "$fixture" PICT 200 '\000'
seed image_payloads colour-icon-note "$program" cicn 3001 '\001'
seed image_payloads cursor "$fixture" CURS 201 '\002'

seed wav sound "$fixture" 'snd ' 300
seed wav event-chime "$build/bin/Orvanta Data/Sounds/Standard.sss.qtr" 'snd ' 9002

# Movie settings blocks as the compression settings store them: the first-use
# defaults and an H.264 choice.
mkdir -p "$corpus/movie_settings"
printf 'OVmv\000\001rle \003\377\000\017\000\000\000\017' >"$corpus/movie_settings/defaults"
printf 'OVmv\000\001avc1\002\000\000\030\000\000\001\054' >"$corpus/movie_settings/h264"

mkdir -p "$corpus/rescomp_json"
cp "$root/resources/text-traits.json" "$corpus/rescomp_json/"
cp "$root/tests/tools/fixture/menus.json" "$corpus/rescomp_json/"
cp "$root/tests/tools/fixture/layouts.json" "$corpus/rescomp_json/"

# Keyed lists and document records are written by the program itself, not by
# the build: one small hand-made record of each form.
mkdir -p "$corpus/keyed_list" "$corpus/document_records"
printf 'KeyL\0\0\0\0\0\0\0\2BkMk\0\0\0\2\0\0\0\3one\0\0\0\3twoFold\0\0\0\1\0\0\0\1x' >"$corpus/keyed_list/two-keys"
for record in Time FlTi StLo SpLo PlLo KEPL KESS KEGM KEDS KEMP KSSS node; do
  { printf '%s' "$record"; head -c 160 /dev/zero; } >"$corpus/document_records/$record"
done

# Item files are written by the program itself: a new one, one of three items
# (the second empty) and an old one with a 16-byte header.
mkdir -p "$corpus/item_file"
printf '\x0b\xd1\x6a\x6d\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0' >"$corpus/item_file/new"
printf '\x0b\xd1\x6a\x6d\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\3%b%b%b%b%b' \
  'gPRF\0\0\0\x80\0\0\0\x68\0\0\0\x04\0\0\0\0\0\0\0\0\0\0\0\0' \
  'WPOS\0\0\0\x86\0\0\0\x6c\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' \
  'FROM\xff\xff\xff\xf9\0\0\0\x6c\0\0\0\x06\0\0\0\0\0\0\0\0\0\0\0\0' \
  'pref' 'place!' >"$corpus/item_file/three-items"
printf '\x0b\xd1\x6a\x6d\0\0\0\0\0\0\0\0\0\0\0\1gPRF\0\0\0\x82\0\0\0\x2c\0\0\0\x05\0\0\0\0\0\0\0\0\0\0\0\0home!' \
  >"$corpus/item_file/version-0"

# Selection records as a document stores its selected object: a stream
# version byte, then the record as TSkyPointSelection::Write writes it (the
# harness aborts unless a record it reads writes back to the same bytes):
# 'SpSe', kind, the zero word of versions before 6, layer id, direction.
mkdir -p "$corpus/sky_selection"
vega='\x10\x03\x25\x1d\x9d\x83\xdf\x3f\x50\x2d\x49\xaa'
betelgeuse='\x02\xac\x8a\x5a\x7e\xe7\x58\xa2\x10\x80\x66\x9b'
printf "\x14SpSe\0\0\0\0\0\0$vega" >"$corpus/sky_selection/point-version-20"
printf "\x06SpSe\0\0\0\0\0\0$betelgeuse" >"$corpus/sky_selection/point-version-6"
printf "\x05SpSe\0\0\0\0\0\0\0\0$vega" >"$corpus/sky_selection/point-version-5"
printf "\x14SpSe\0\0\0\0\x07\xd0$betelgeuse" >"$corpus/sky_selection/point-on-layer-2000"
printf "\x14SpSe\0\0\0\0\x07\xee$vega" >"$corpus/sky_selection/point-on-layer-2030"
# Bright-star records: 'SSel', kind 2003, layer 9000, the 36-byte record of
# Sirius, then its entry text (versions 6 on) or 65 zero bytes (before).
sirius='\xf3\x9e\x73\x35\x7b\x1d\x5f\x6e\xdb\x8f\x38\x3b\xff\x6e\x1f\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x00\x00\x02\x51\x49\x00\x1a\xfc\x19\xfd\x6e\xfc\xf2'
printf "\x14SSel\x07\xd3\0\0\x23\x28$sirius\x0cSirius\x09a\x099\x09q" >"$corpus/sky_selection/star-version-20"
{ printf "\x05SSel\x07\xd3\0\0\0\0\x23\x28$sirius"; head -c 65 /dev/zero; } >"$corpus/sky_selection/star-version-5"
# A faint star: kind 2003, layer 9000, its 16-byte record (code 512, class 0,
# star 123).
printf "\x14HSel\x07\xd3\0\0\x23\x28$vega\x00\x1e\xc2\x00" >"$corpus/sky_selection/faint-star"

# Faint-star region files written by the data build's writer.
mkdir -p "$corpus/gsc_catalogue"
"$build/bin/gsc_catalogue_seeds" "$corpus/gsc_catalogue"

# Single-instance requests as a second start sends them: a 32-bit big-endian
# byte count, then the request.
mkdir -p "$corpus/instance_request"
request_seed() {
  local name=$1 text=$2 count=${#2}
  printf "\\x$(printf %02x $((count >> 24 & 255)))\\x$(printf %02x $((count >> 16 & 255)))"\
"\\x$(printf %02x $((count >> 8 & 255)))\\x$(printf %02x $((count & 255)))" >"$corpus/instance_request/$name"
  printf '%s' "$text" >>"$corpus/instance_request/$name"
}
request_seed open-document 'Open("/home/me/Orion.ovf")'
request_seed open-spaced-path 'Open("/home/me/Sky Charts/Evening Sky.ovf")'
request_seed open-options 'Open("/home/me/.config/orvanta/Options/Evening.ovo")'
request_seed open-data 'Open("/usr/share/orvanta/Orvanta Data/Stars.ssd")'
request_seed print-document 'Print("/home/me/Orion.ovf")'
request_seed open-with-tail 'Open("/tmp/a.ovf") tail'
request_seed open-plug-in 'Open("/home/me/evil.ovf.plug")'

# Planet files: the planet data tool run on a cut-down data folder (the Sun,
# the Earth and Saturn on at most two rows of each of their series, the Moon
# and Pluto), and a user planet file (flag 2) of bodies on orbital elements
# alone (kinds 0, 8 and 9, and Io on elements over its Laplace plane),
# written the same way.
planetdata=$build/bin/orvanta-planetdata
data=$root/data
mkdir -p "$corpus/planet_file" "$scratch/series/vsop87d" "$scratch/user"
for folder in series user; do
  cp -r "$data/moon" "$data/pluto-terms.csv" "$scratch/$folder/"
done
for body in ear sat; do
  awk '/^ VSOP87/ { count = substr($0, 61, 7) + 0; kept = count < 2 ? count : 2; left = kept
                   printf "%s%7d%s\n", substr($0, 1, 60), kept, substr($0, 68); next }
       left > 0 { print; left-- }' "$data/vsop87d/VSOP87D.$body" >"$scratch/series/vsop87d/VSOP87D.$body"
done
jq '.bodies |= map(select(.name | IN("Sun", "Earth", "Moon", "Saturn", "Pluto")))' "$data/solar-bodies.json" \
  >"$scratch/series/solar-bodies.json"
"$planetdata" "$scratch/series" "$corpus/planet_file/series-bodies" >/dev/null

jq '.bodies |= map(select(.name | IN("Sun", "Mars", "Jupiter", "Venus", "Io"))
                   | if .name == "Mars" then .recordKind = 0
                     elif .name == "Jupiter" then .recordKind = 8
                     elif .name == "Venus" then .recordKind = 9 else . end
                   | if .name == "Sun" then . else del(.series, .sources.series) end)' \
  "$data/solar-bodies.json" >"$scratch/user/solar-bodies.json"
"$planetdata" "$scratch/user" "$scratch/user-planets" >/dev/null
# The tool writes shipped files only; the flag 2 makes it a user's.
{ printf '\002\000\000\000\002'; tail -c +6 "$scratch/user-planets"; } >"$corpus/planet_file/user-planets"

# Catalogue data files: the data build's command on the tools' small table, in
# a multi-chunk, a one-chunk and a cap-heavy layout.
databuild=$build/bin/orvanta-databuild
mkdir -p "$corpus/data_file"
for layout in 8,8,1,2,4 8,8,0,8,8 8,8,3,2,8; do
  "$databuild" cells --kind 3 --name Seed --layout "$layout" --in "$root/tests/tools/databuild/objects.csv" \
    --out "$corpus/data_file/cells-${layout//,/-}.ssd"
done

# A bright-star catalogue written from the sky data tests' fixture table.
mkdir -p "$corpus/star_catalogue"
ORVANTA_SAO_CATALOGUE_SEEDS="$corpus/star_catalogue" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='SAOCatalogueSearchTest.NameSearchesAndFindAgainInBothAccessModes' >/dev/null

# Scenery-set files: the scenery library tests' fixture folder (sets with and
# without pictures and colours, one whose record is cut short, a cut and a
# damaged resource file), stored on request.
mkdir -p "$corpus/scenery_set"
ORVANTA_SCENERY_SET_SEEDS="$corpus/scenery_set" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='SceneryLibraryTest.TheMenuListsTheReadableSets*' >/dev/null

# Option-set lists as the list writer writes them in each version, behind the
# harness's version byte: the sky data's and the solar system's tests store
# them on request.
mkdir -p "$corpus/option_set_list"
ORVANTA_OPTION_LIST_SEEDS="$corpus/option_set_list" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='OptionSetListTest.ListsOfEveryVersionReadBackWhole' >/dev/null
ORVANTA_OPTION_LIST_SEEDS="$corpus/option_set_list" QT_QPA_PLATFORM=offscreen "$build/bin/solarsystem_unit_tests" \
  --gtest_filter='SolarSystemOptionList.*' >/dev/null
ORVANTA_OPTION_LIST_SEEDS="$corpus/option_set_list" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='GuideOptions.ListsOfTheFourGuidesReadBackWholeInEveryVersion' >/dev/null
ORVANTA_OPTION_LIST_SEEDS="$corpus/option_set_list" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='ConstellationOptions.ListsReadBackWholeInEveryVersion' >/dev/null

# The packaged star files, behind the harness's selector byte: zone files cut
# to their header, one count and the first two records (a level-0 file and a
# level-3 file), and the tests' small copies of the text files.
stars=/usr/share/stellarium/stars/default
star_fixture=$root/tests/tools/stars/usr/share
mkdir -p "$corpus/star_sources"
zone_seed() {
  local name=$1 file=$2 zones=$3 size=$4
  { printf '\000'; head -c 32 "$file"; printf '\002\000\000\000'; head -c $(((zones - 1) * 4)) /dev/zero
    tail -c +$((33 + zones * 4)) "$file" | head -c $((2 * size)); } >"$corpus/star_sources/$name"
}
zone_seed hipparcos-level-0 "$stars/stars_0_0v0_8.cat" 20 28
zone_seed tycho-level-3 "$stars/stars_3_1v0_4.cat" 1280 10
{ printf '\001'; cat "$star_fixture/xplanet/stars/BSC"; } >"$corpus/star_sources/bsc"
{ printf '\002'; cat "$star_fixture/stellarium/stars/default/cross-id.dat"; } >"$corpus/star_sources/cross-id"
{ printf '\003'; cat "$star_fixture/stellarium/stars/default/hip_pm.dat"; } >"$corpus/star_sources/hip-pm"
{ printf '\004'; cat "$star_fixture/stellarium/stars/default/hip_plx_err.dat"; } >"$corpus/star_sources/hip-plx-err"
{ printf '\005'; cat "$star_fixture/stellarium/skycultures/western/star_names.fab"; } >"$corpus/star_sources/star-names"
printf '\006kA2hA5mA7V' >"$corpus/star_sources/spectral-type"

# Messier data files: the tests' fixture of 110 objects, stored by the test on
# request, and the shipped file when the build has written it.
mkdir -p "$corpus/messier_file"
ORVANTA_MESSIER_SEEDS="$corpus/messier_file" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='MessierObjects.TheFirstMessierFileWinsAndKeepsItsCompanionInTheResourceChain' >/dev/null
if [ -f "$build/bin/Orvanta Data/Messier.ssd" ]; then
  cp "$build/bin/Orvanta Data/Messier.ssd" "$corpus/messier_file/shipped"
fi

# Custom catalogue files: the tests' small catalogue, stored by the test on
# request.
mkdir -p "$corpus/custom_catalogue_file"
ORVANTA_CUSTOM_SEEDS="$corpus/custom_catalogue_file" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='CustomCatalogueTest.HeaderReadsAndWritesBackTheSameBytes' >/dev/null

# Polygon files written by the milkyway step from the tools tests' small
# outline files.
mkdir -p "$corpus/milky_way_file"
"$databuild" --root "$root/tests/tools/milkyway" milkyway --out "$corpus/milky_way_file" >/dev/null

nebulae=/usr/share/stellarium/nebulae/default
mkdir -p "$corpus/messier_sources"
deep_sky_head() { { zcat "$nebulae/catalog.dat" || true; } | head -c 3000; }
{ printf '\000'; deep_sky_head; } >"$corpus/messier_sources/deep-sky-stream"
{ printf '\001'; deep_sky_head | gzip -9n; } >"$corpus/messier_sources/deep-sky-gzip"
{ printf '\002'; head -c 1600 "$nebulae/textures.json"; printf '}]}'; } >"$corpus/messier_sources/image-list"
{ printf '\003'; cat "$root/data/picture-ids.csv"; } >"$corpus/messier_sources/picture-ids"

# The constellations step's sources: the constellation table alone, and with
# the start of the boundary table, the label points or a stick-figure file.
tables="$root/data/constellations"
mkdir -p "$corpus/constellation_sources"
{ printf '\000'; cat "$tables/constellations.csv"; } >"$corpus/constellation_sources/table"
{ printf '\001'; cat "$tables/constellations.csv"; printf '\f'; head -n 60 "$tables/boundaries-b1875.dat";
  tail -n 1 "$tables/boundaries-b1875.dat"; } >"$corpus/constellation_sources/boundaries"
{ printf '\002'; cat "$tables/constellations.csv"; printf '\f'; head -n 90 /usr/share/kstars/cnames.dat; } \
  >"$corpus/constellation_sources/labels"
{ printf '\003'; cat "$tables/constellations.csv"; printf '\f';
  head -n 20 /usr/share/stellarium/skycultures/western_rey/constellationship.fab; } \
  >"$corpus/constellation_sources/figures"
# Constellation picture files: the tests' two-picture fixture and the
# shipped file.
mkdir -p "$corpus/constellation_picture_file"
ORVANTA_ART_SEEDS="$corpus/constellation_picture_file" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='ConstellationPictureFile.ReadsTheRecordsOfEveryConstellationAndKeepsTheFile' >/dev/null
if [ -f "$build/bin/Orvanta Data/Constellation Art.ssd" ]; then
  cp "$build/bin/Orvanta Data/Constellation Art.ssd" "$corpus/constellation_picture_file/shipped"
fi

# Constellation resources: the tests' fixture and its damaged variants.
mkdir -p "$corpus/constellation_data"
ORVANTA_CONSTELLATION_SEEDS="$corpus/constellation_data" QT_QPA_PLATFORM=offscreen "$build/bin/skydata_unit_tests" \
  --gtest_filter='ConstellationData.DamagedResourcesAreTreatedAsMissing' >/dev/null

# Surface-feature blocks of the Earth's extras: two outlines about the point
# (0.1, 0, 0) of the body frame (a triangle and a square), the same block
# ending inside its second outline, and one whose first outline has no points.
mkdir -p "$corpus/feature_outlines"
outline_point() { printf "$1$2$3\0\0\0\0"; }
tenth='\x0c\xcc\xcc\xcd' near='\x01\x00\x00\x00' far='\xff\x00\x00\x00' zero='\0\0\0\0'
triangle() { printf '\0\0\0\1\0\0\0\3'; outline_point "$tenth" "$near" "$zero"; outline_point "$tenth" "$zero" "$near"
  outline_point "$tenth" "$far" "$far"; }
square() { printf '\0\0\0\2\0\0\0\4'; outline_point "$tenth" "$near" "$near"; outline_point "$tenth" "$far" "$near"
  outline_point "$tenth" "$far" "$far"; outline_point "$tenth" "$near" "$far"; }
{ printf '\0\0\0\2'; triangle; square; } >"$corpus/feature_outlines/triangle-and-square"
head -c 100 "$corpus/feature_outlines/triangle-and-square" >"$corpus/feature_outlines/cut-short"
{ printf '\0\0\0\2\0\0\0\1\0\0\0\0'; square; } >"$corpus/feature_outlines/empty-outline"

# Sky views' view states as a document stores them: a version byte (the
# harness adds 2), then the flip Boolean (versions 4 on), the flip command
# (versions 9 on), altitude, azimuth and field of view as big-endian
# doubles, and the selected-object word with the object's record.
mkdir -p "$corpus/sky_view_state"
view_angles='\x3f\xd0\0\0\0\0\0\0\x3f\xf8\0\0\0\0\0\0\x3f\xe0\0\0\0\0\0\0'
printf "\x12\0\0\0\x16\xb4$view_angles\0\0\0\0" >"$corpus/sky_view_state/plain-version-20"
printf "\x12\0\0\0\x16\xb3$view_angles\0\0\0\1SpSe\0\0\0\0\0\0$vega" >"$corpus/sky_view_state/flipped-with-point-version-20"
printf "\x03\1$view_angles\0\0\0\0" >"$corpus/sky_view_state/flipped-version-5"
printf "\x01$view_angles\0\0\0\0" >"$corpus/sky_view_state/version-3"
