# Cuts a keyword network file into smaller seeds for the fuzzers: a run
# costs with its input's length, and the inputs a fuzzer keeps grow out of
# its seeds, so whole fixtures of 20 KB and more keep the corpus large.
#
#   awk -v out=PREFIX -v ext=.knf -v budget=BYTES -f fuzz/seedcut.awk FILE
#
# Writes PREFIX.1.knf, PREFIX.2.knf ...: each is the file's head (the lines
# before the first section), its [SHEET] and [NODE] sections and a run of the
# other sections, in file order, of up to `budget` bytes (a larger section
# alone), together with every section that first names a GUID the seed's
# sections name: the objects they refer to. Sections keep their order and
# their bytes; every section of the file lies in at least one seed. A file
# whose objects refer to each other by number (records with a Number key),
# or that has no [NODE] section or no other, is written whole as PREFIX.1.knf.
function emit(   i, f, n, k, d) {
  if (chunkCount == 0) return
  for (i = 1; i <= nsec; i++) need[i] = base[i] || inChunk[i]
  # A section names only GUIDs named first by itself or by sections before
  # it, so one pass from the back gathers them all.
  for (i = nsec; i >= 1; i--)
    if (need[i] && deps[i] != "") {
      n = split(deps[i], d, " ")
      for (k = 1; k <= n; k++) need[d[k]] = 1
    }
  f = out "." (++files) ext
  printf "%s", head > f
  for (i = 1; i <= nsec; i++)
    if (need[i]) printf "%s", text[i] > f
  close(f)
  for (i = 1; i <= nsec; i++) inChunk[i] = 0
  chunkCount = 0
  chunkBytes = 0
}

{
  line = $0 "\n"
  key = $0
  sub(/\r$/, "", key)
  whole = whole line
}
key ~ /^#General Number:/ { byNumber = 1 }
!started && key ~ /^\[/ { started = 1 }
!started { head = head line; next }
key ~ /^\[/ && !inSection {
  name[++nsec] = key
  inSection = key != "[]"
  text[nsec] = line
  next
}
{
  text[nsec] = text[nsec] line
  if (key == "[]") inSection = 0
}

END {
  hasNode = 0
  for (i = 1; i <= nsec; i++) {
    base[i] = name[i] == "[SHEET]" || name[i] == "[NODE]"
    if (name[i] == "[NODE]") hasNode = 1
  }
  if (byNumber || !hasNode) {
    f = out ".1" ext
    printf "%s", whole > f
    close(f)
    exit
  }
  # The section that first names each GUID, and for each section the earlier
  # sections whose GUIDs it names.
  for (i = 1; i <= nsec; i++) {
    rest = text[i]
    while (match(rest, /\{[0-9A-Fa-f-]+\}/)) {
      g = toupper(substr(rest, RSTART, RLENGTH))
      rest = substr(rest, RSTART + RLENGTH)
      if (!(g in first)) first[g] = i
      else if (first[g] != i && !((i, first[g]) in named)) {
        named[i, first[g]] = 1
        deps[i] = deps[i] " " first[g]
      }
    }
  }
  for (i = 1; i <= nsec; i++) {
    if (base[i]) continue
    if (chunkCount > 0 && chunkBytes + length(text[i]) > budget) emit()
    inChunk[i] = 1
    chunkCount++
    chunkBytes += length(text[i])
  }
  emit()
  if (files == 0) {
    f = out ".1" ext
    printf "%s", whole > f
    close(f)
  }
}
