#!/usr/bin/env bash
# Fails when a file of engine/, game/ or app/ includes an OpenGL, EGL, GLFW or OpenAL header:
# only backend/ may.
source_dir=$1
found=$(grep -rnE '#\s*include\s*[<"](GL|GLES[0-9]*|EGL|KHR|GLFW|AL|OpenAL)/' \
    "$source_dir/engine" "$source_dir/game" "$source_dir/app" 2>/dev/null)
if [ -n "$found" ]; then
    echo "graphics or audio headers outside backend/:"
    echo "$found"
    exit 1
fi
echo "no graphics or audio headers outside backend/"
