#!/usr/bin/env bash
# Remakes every picture of this folder with the release build's headless driver:
#   bash docs/shots/make.sh [path/to/tessarine-headless]
set -euo pipefail
cd "$(dirname "$0")/../.."
driver=${1:-build/release/m/app/headless/tessarine-headless}
shots=docs/shots
run() { "$driver" --seed 7 "$@" 2>/dev/null >/dev/null; }
run --script $shots/loading.txt --shot $shots/loading.png
run --script $shots/fresh-game.txt --shot $shots/fresh-game.png
run --prefs $shots/nearly-full-row.json --script $shots/drag-preview.txt --shot $shots/drag-preview.png
run --prefs $shots/nearly-full-row.json --script $shots/line-clear.txt --shot $shots/line-clear.png
run --prefs $shots/nearly-full-row.json --script $shots/rotation-mode.txt --shot $shots/rotation-mode.png
run --prefs $shots/nearly-full-row.json --script $shots/how-to-play.txt --shot $shots/how-to-play.png
run --prefs $shots/no-move-high-score.json --script $shots/continue-offer.txt --shot $shots/continue-offer.png
for size in 1080x1920 1080x2340 1536x2048; do
  run --prefs $shots/no-move-low-score.json --script $shots/game-over.txt --shot $shots/game-over-$size.png --size $size
done
run --prefs $shots/quest-progress.json --script $shots/quest-screen.txt --shot $shots/quest-screen.png
run --prefs $shots/quest-unlock.json --script $shots/quest-banner.txt --shot $shots/quest-banner.png
# The tutorial from a fresh data folder: each board, and the row clearer's guide.
for step in tutorial-board-1 tutorial-board-2 tutorial-board-3 tutorial-guide tutorial-board-4; do
  run --script $shots/$step.txt --shot $shots/$step.png
done
for dialog in consent age-gate rating message quit ad-break; do
  run --script $shots/$dialog.txt --shot $shots/$dialog.png
done
for shot in bomb-aimed rocket-mid-row bomb-blast; do
  run --prefs $shots/props-in-stock.json --script $shots/$shot.txt --shot $shots/$shot.png
done
run --prefs $shots/stars-to-clear.json --script $shots/stars-in-flight.txt --shot $shots/stars-in-flight.png
for shot in prop-gain-burst prop-gain-flight; do
  run --prefs $shots/prop-to-gain.json --script $shots/$shot.txt --shot $shots/$shot.png
done
# The simulated ad networks: a banner, an interstitial, a rewarded video mid-countdown, the inspector.
run --ads good --script $shots/ad-banner.txt --shot $shots/ad-banner.png
run --ads good --script $shots/ad-interstitial.txt --shot $shots/ad-interstitial.png
run --ads good --prefs $shots/no-move-high-score.json --script $shots/ad-video.txt --shot $shots/ad-video.png
run --ads typical --script $shots/ad-inspector.txt --shot $shots/ad-inspector.png
# Cross-promotion with the sample campaign, over the simulated networks of the "good" profile.
for shot in promo-gift-icon promo-interstitial promo-quit; do
  run --ads good --script $shots/$shot.txt --shot $shots/$shot.png
done
# A saved game on a data folder that cannot be written (the same build's driver over the store's
# fault-injecting file layer): the notice that progress cannot be saved right now.
readonly_driver=$(dirname "$driver")/../../tests/app/readonly/tessarine-headless-readonly
store=$(mktemp -d)
run --data-dir "$store" --prefs $shots/nearly-full-row.json --script $shots/fresh-game.txt
"$readonly_driver" --seed 7 --data-dir "$store" --script $shots/store-readonly.txt --shot $shots/store-readonly.png \
  2>/dev/null >/dev/null
rm -rf "$store"
echo "made $(ls $shots/*.png | wc -l) pictures in $shots"
