#!/usr/bin/env bash
# The browser tests: installs playwright-core from the lock file when missing, then runs every
# test file here one at a time (each starts its own static server and browser).
set -euo pipefail
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund >/dev/null
exec node --test --test-concurrency=1 ./*.test.mjs
