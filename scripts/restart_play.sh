#!/bin/sh
# Writes the first level's play of a lost level restarted from its fail
# panel and then won (tests/game/map/fail_then_restart.script) from the
# first level's baked plays: the careless play from a fresh start to the
# fail panel, the panel's restart, then the careful play from its start
# button on, to standard output. Run it after `tapepaint --bake level1`
# (scripts/restart_play.sh > tests/game/map/fail_then_restart.script); a
# test says when the committed play is stale.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
levels="$here/content/levels"
{
    echo "# From a fresh data folder: the first level is played carelessly and lost;"
    echo "# over the map the fail panel shows, and its restart plays the level again"
    echo "# at once (cover, start screen). It is then played carefully and won: the"
    echo "# finish pays its income and the bale its coins, as a first win does."
    echo "# Written by scripts/restart_play.sh from the level's baked plays."
    grep -v '^#' "$levels/level1.careless.script"
    echo "wait 1                  # the fail panel shows over the map"
    echo "shot fail_panel"
    echo "tap 540 1240            # Restart"
    echo "wait 3                  # the cover, then the level's start screen"
    grep -v '^#' "$levels/level1.careful.script" | sed -n '/^down 540 1500$/,$p'
    echo "wait 2                  # the win panel shows over the map"
    echo "tap 540 1240            # Next"
    echo "wait 3"
}
