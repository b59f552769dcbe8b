# The units every product compiles, as paths relative to the source root.
# A product whose own folder holds a file under the same relative path
# (for instance dorv/model/data.cpp) compiles that file in its place.
set(NORVATH_SHARED_SOURCES
  platform/errors.cpp
  platform/guid.cpp
  platform/text.cpp
  platform/numtext.cpp
  platform/seam.cpp
  platform/console.cpp
  platform/files.cpp
  model/Complex.cpp
  model/calc.cpp
  model/opties.cpp
  model/data.cpp
  typelib/kopie.cpp
  typelib/comparetype.cpp
  entry/Utils.cpp
  entry/leesutil.cpp
  entry/networkfileparser.cpp
  entry/networkfile.cpp
  entry/versions.cpp
  entry/loadnetwerk.cpp
  entry/Norvath.cpp
  model/soort.cpp
  model/nieuw.cpp
  model/free.cpp
  model/deleted.cpp
  model/fetch.cpp
  model/count.cpp
  model/zoek.cpp
  model/ketmarobjectutils.cpp
  model/eiland.cpp
  model/netutils.cpp
  model/naming.cpp
  model/GUIDutils.cpp
  model/bevutils.cpp
  model/asynmach.cpp
  model/cache.cpp
  model/patroon.cpp
  typelib/sometypes.cpp
  typelib/zoektype.cpp
  typelib/alias.cpp
  check/checkutils.cpp
  check/check_algemeen.cpp
  check/check_knoop_tak.cpp
  check/check_trafo.cpp
  check/check_dwtrafo.cpp
  check/check_bron.cpp
  check/check_belasting.cpp
  check/check_beveiliging.cpp
)

# Units that only one product has (its file formats, its entry tables).
set(NORVATH_KETMAR_SOURCES
)
set(NORVATH_DORV_SOURCES
)
