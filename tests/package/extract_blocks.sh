#!/bin/sh
# Writes the code blocks of a Markdown file into files under OUT_DIR, as they stand:
#   extract_blocks.sh FILE.md OUT_DIR
# A line "<!-- file: PATH -->" just before a block names its file (blocks naming the same file
# are joined); an unnamed cpp or sh block becomes snippetNN.cpp or snippetNN.sh. Other
# unnamed blocks are left out; an unnamed cmake block is an error, since it would go
# unchecked. Prints the files written.
set -eu
md=$1
out=$2
mkdir -p "$out"
awk -v out="$out" '
  /^<!-- file: [^ ]+ -->$/ { name = $3; next }
  /^```/ {
    if (!inside) {
      inside = 1; lang = substr($0, 4); file = name; name = ""
      if (file == "" && lang == "cpp") file = sprintf("snippet%02d.cpp", ++n)
      if (file == "" && lang == "sh") file = sprintf("snippet%02d.sh", ++n)
      if (file == "" && lang == "cmake") { printf "%s:%d: a cmake block without a file name\n", FILENAME, NR > "/dev/stderr"; bad = 1 }
      if (file != "") {
        path = out "/" file
        dir = path; sub(/\/[^\/]*$/, "", dir)
        system("mkdir -p \"" dir "\"")
        if (!(path in seen)) { seen[path] = 1; printf "" > path; print path }
      }
    } else {
      inside = 0
      if (file != "") close(out "/" file)
      file = ""
    }
    next
  }
  inside && file != "" { print >> (out "/" file) }
  END { if (inside) { printf "%s: a block is not closed\n", FILENAME > "/dev/stderr"; exit 1 } if (bad) exit 1 }
' "$md"
