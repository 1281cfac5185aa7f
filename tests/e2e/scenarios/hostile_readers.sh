# What the program reads besides documents, made hostile in the copy's own folders: pictures that
# are a FIFO and a zero device, settings files that are FIFOs, a sparse 8 GB recovery entry, a
# recovery folder that is a link to a folder of the user's, a file list naming "notes.txt<NUL>.bak".
# Each start shows its window at once (the time is logged), and nothing outside is changed.

# Starts the copy with args and waits for the window named title, logging how long it took.
started_within() {
  local title="$1" begin elapsed
  shift
  begin=$(date +%s%N)
  start_program "$@"
  SHOWN="$(wait_window "$title")"
  elapsed=$((($(date +%s%N) - begin) / 1000000))
  log "\"$title\" shown after $elapsed ms"
  [ "$elapsed" -lt $((E2E_TIMEOUT * 1000)) ] || fail "\"$title\" took $elapsed ms"
}

box_gone() { [ "$(find_window "Error")" != "$1" ]; }

quit_program() {
  focus "$SHOWN"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
}

pictures() {
  mkfifo "$DOCS/fifo"
  # A zero device where the test may make one (root, as in CI); its absence makes no difference.
  mknod "$DOCS/zero" c 1 5 2>/dev/null || true
  printf '<p>before</p><p><img src="%s/fifo"><img src="%s/zero"></p><p>after</p>' "$DOCS" "$DOCS" >"$DOCS/img.html"
  started_within "$(title_for "img.html")" "$DOCS/img.html"
  MAIN="$SHOWN"
  screenshot pictures
  quit_program
  [ -p "$DOCS/fifo" ] || fail "the FIFO is gone"
  rm -f "$DOCS/zero"
}

settings_fifos() {
  local name box
  for name in params.set recent.set extra.set; do
    rm -f "$APP/$name"
    mkfifo "$APP/$name"
  done
  started_within "$(title_for "New document")"
  # At the end the FIFOs in params.set's and recent.set's places are left alone, and the user told
  # so, once for each.
  focus "$SHOWN"
  key ctrl+q
  for box in 1 2; do
    SHOWN="$(wait_window "Error")"
    focus "$SHOWN"
    key Return
    wait_for "the box answered" box_gone "$SHOWN"
  done
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  for name in params.set recent.set extra.set; do
    [ -p "$APP/$name" ] || fail "$name is no longer a FIFO"
    rm -f "$APP/$name"
  done
  grep -rqs "params.set: not read, not a regular file" "$APP/error logs" || fail "no log line for params.set"
}

huge_recovery_entry() {
  mkdir -p -m 0700 "$APP/recovery/998-huge"
  truncate -s 8G "$APP/recovery/998-huge/1.entry"
  started_within "Restore unsaved documents"
  screenshot damaged
  focus "$SHOWN"
  key Return
  wait_no_window "Restore unsaved documents"
  SHOWN="$(wait_window "$(title_for "New document")")"
  quit_program
  [ "$(stat -c %s "$APP/recovery/damaged/998-huge-1.entry")" -eq $((8 << 30)) ] || fail "the huge entry was not kept"
  rm -rf "$APP/recovery"
}

recovery_folder_link() {
  mkdir -p "$WORK/user/folder"
  printf 'a' >"$WORK/user/folder/a.txt"
  printf 'b' >"$WORK/user/folder/b.entry"
  chmod 0755 "$WORK/user"
  ln -s "$WORK/user" "$APP/recovery"
  started_within "$(title_for "New document")"
  quit_program
  file_is "$WORK/user/folder/a.txt" a || fail "a.txt was changed"
  file_is "$WORK/user/folder/b.entry" b || fail "b.entry was changed"
  [ "$(stat -c %a "$WORK/user")" = 755 ] || fail "the user's folder was narrowed"
  rm "$APP/recovery"
}

file_list_with_nul() {
  printf 'user notes: keep me\n' >"$DOCS/notes.txt"
  printf '%s/notes.txt\0.bak\n' "$DOCS" >"$DOCS/list.nvkfl"
  started_within "How do you want to open this file list?" "$DOCS/list.nvkfl"
  focus "$SHOWN"
  key Return
  SHOWN="$(wait_window "File list")"
  screenshot refused-line
  focus "$SHOWN"
  key Return
  wait_no_window "File list"
  # Nothing was opened: the window holds no document.
  SHOWN="$(wait_window "$TITLE_SUFFIX")"
  quit_program
  expect_file "$DOCS/notes.txt" $'user notes: keep me\n'
}

scenario() {
  pictures
  settings_fifos
  huge_recovery_entry
  recovery_folder_link
  file_list_with_nul
}
