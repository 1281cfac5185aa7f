# "Save as..." onto a link to a character device (the numbers of /dev/null, made in the scenario's
# own folder): the "Saving error" box comes, the device stays a device, and the document keeps its
# name and its unsaved text, which Ctrl+S then writes where it came from.
scenario() {
  local kind=c
  if [ "$(id -u)" -eq 0 ]; then
    mknod "$DOCS/device" c 1 3
  else
    log "not root: a FIFO stands in for the device"
    mkfifo "$DOCS/device"
    kind=p
  fi
  ln -s device "$DOCS/link.txt"
  save_note_as "$DOCS/link.txt"
  # The file dialog asks first whether to replace the existing name, in a box of its own title.
  wait_for "the question about replacing link.txt" two_save_windows
  screenshot replace
  key alt+y
  close_saving_error_and_save_note
  [ "$(stat -c %F "$DOCS/device")" = "$(kind_name "$kind")" ] || fail "the device is now: $(stat -c %F "$DOCS/device")"
  [ -L "$DOCS/link.txt" ] || fail "the link is gone"
  [ "$(ls "$DOCS" | tr '\n' ' ')" = "device link.txt note.txt " ] || fail "unexpected files: $(ls "$DOCS")"
  key ctrl+q
  wait_exit
  [ "$PROGRAM_STATUS" -eq 0 ] || fail "exit status $PROGRAM_STATUS"
  [ "$(stat -c '%F %t,%T' "$DOCS/device")" = "$(kind_name "$kind")$([ "$kind" = c ] && printf ' 1,3')" ] ||
    fail "the device changed: $(stat -c '%F %t,%T' "$DOCS/device")"
}

two_save_windows() { [ "$(program_windows | awk -F'\t' '$2 == "Save a file"' | wc -l)" -ge 2 ]; }
kind_name() { [ "$1" = c ] && printf 'character special file' || printf 'fifo'; }
