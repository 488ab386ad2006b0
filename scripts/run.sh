#!/usr/bin/env bash
# Placeholder: builds and starts filter_cfg on a scratch copy of examples/listfilter.ini.
echo "The program is not built yet." >&2
exit 1
