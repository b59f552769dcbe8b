# The shared units, as paths relative to the source root, compiled once per
# product; a product leaves out the shared units on its held-out list. A unit
# with a form per product is no shared unit: each form is listed with its
# product below (ketmar/check/check_knoop_tak.cpp, dorv/check/check_knoop_tak.cpp).
set(NORVATH_SHARED_SOURCES
  platform/errors.cpp
  platform/guid.cpp
  platform/text.cpp
  platform/numtext.cpp
  platform/seam.cpp
  platform/console.cpp
  platform/files.cpp
  platform/threads.cpp
  model/Complex.cpp
  model/calc.cpp
  model/opties.cpp
  model/data.cpp
  model/arena.cpp
  typelib/kopie.cpp
  typelib/comparetype.cpp
  platform/Utils.cpp
  formats/common/save.cpp
  formats/common/linewalk.cpp
  formats/common/kwreader.cpp
  formats/common/kw_read_kop.cpp
  formats/common/kw_read_groep.cpp
  formats/common/posreader.cpp
  formats/common/pos_read_kop.cpp
  formats/common/pos_read_groep.cpp
  formats/common/pos_read_blad.cpp
  formats/common/pos_read_gedrag.cpp
  formats/common/pos_read_teken.cpp
  formats/common/kwwriter.cpp
  formats/common/kw_write_kop.cpp
  formats/common/kw_write_groep.cpp
  formats/common/kw_write_blad.cpp
  formats/common/kw_write_teken.cpp
  formats/common/kw_read_blad.cpp
  formats/common/kw_read_tak.cpp
  formats/common/kwelement.cpp
  formats/common/kw_read_teken.cpp
  formats/common/kw_read_secundair.cpp
  entry/leesutil.cpp
  entry/networkfileparser.cpp
  entry/networkfile.cpp
  formats/common/versions.cpp
  entry/versionlookup.cpp
  entry/loadnetwerk.cpp
  entry/Norvath.cpp
  model/soort.cpp
  model/netwerk.cpp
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
  check/check_tak.cpp
  check/check_trafo.cpp
  check/check_dwtrafo.cpp
  check/check_element.cpp
  check/check_bron.cpp
  check/check_belasting.cpp
  check/check_beveiliging.cpp
  model/variants.cpp
  model/groepen.cpp
  entry/loadutils.cpp
  entry/loadutils_oud.cpp
)

# Units that only one product has (its file formats, its version registry)
# and the product's form of a unit both products have.
set(NORVATH_KETMAR_SOURCES
  ketmar/check/check_knoop_tak.cpp
  formats/ketmar/versions.cpp
  ketmar/model/klant.cpp
  ketmar/typelib/product_alias.cpp
  ketmar/entry/oudedifferentiaal.cpp
  ketmar/check/check_product.cpp
  formats/ketmar/read/kwreader.cpp
  formats/ketmar/read/kw_read_kop.cpp
  formats/ketmar/read/kw_read_groep.cpp
  formats/ketmar/read/kw_read_gedrag.cpp
  formats/ketmar/read/kw_read_knoop.cpp
  formats/ketmar/read/kw_read_tak.cpp
  formats/ketmar/read/kw_read_element.cpp
  formats/ketmar/read/kw_read_secundair.cpp
  formats/ketmar/read/kw_read_teken.cpp
  formats/ketmar/read/pos_read_gedrag.cpp
  formats/ketmar/read/pos_read_blad.cpp
  formats/ketmar/read/pos_read_groep.cpp
  formats/ketmar/read/pos_read_knoop.cpp
  formats/ketmar/read/pos_read_tak.cpp
  formats/ketmar/read/pos_read_element.cpp
  formats/ketmar/read/pos_read_secundair.cpp
  formats/ketmar/read/pos_read_beveiliging.cpp
  formats/ketmar/write/kw_write_order.cpp
  formats/ketmar/write/kw_write_kop.cpp
  formats/ketmar/write/kw_write_gedrag.cpp
  formats/ketmar/write/kw_write_knoop.cpp
  formats/ketmar/write/kw_write_tak.cpp
  formats/ketmar/write/kw_write_element.cpp
  formats/ketmar/write/kw_write_secundair.cpp
  formats/ketmar/write/kw_write_groep.cpp
)
set(NORVATH_DORV_SOURCES
  formats/dorv/versions.cpp
  dorv/typelib/dorvtypen.cpp
  dorv/typelib/product_alias.cpp
  dorv/model/aansluiting.cpp
  dorv/platform/dorvutils.cpp
  dorv/model/dorvzoek.cpp
  dorv/entry/dorvresolve.cpp
  formats/dorv/read/kw_read_knoop.cpp
  formats/dorv/read/kw_read_gmtype.cpp
  formats/dorv/read/kw_read_tak.cpp
  formats/dorv/read/kw_read_types.cpp
  formats/dorv/read/pos_read_knoop.cpp
  formats/dorv/read/pos_read_tak.cpp
  formats/dorv/read/pos_read_element.cpp
  formats/dorv/read/pos_read_gmtype.cpp
  formats/dorv/read/pos_read_aansluiting.cpp
  formats/dorv/read/pos_read_secundair.cpp
  formats/dorv/read/pos_read_kabelbelasting.cpp
  formats/dorv/read/pos_read_gedrag.cpp
  formats/dorv/read/oudconvert.cpp
  formats/dorv/read/kw_read_element.cpp
  formats/dorv/read/kw_read_aansluiting.cpp
  formats/dorv/read/kw_read_teken.cpp
  formats/dorv/read/kw_read_secundair.cpp
  dorv/check/check_product.cpp
  dorv/check/check_knoop_tak.cpp
  formats/dorv/write/dw_write_order.cpp
  formats/dorv/write/dw_write_gmtype.cpp
  formats/dorv/write/dw_write_knoop.cpp
  formats/dorv/write/dw_write_tak.cpp
  formats/dorv/write/dw_write_element.cpp
  formats/dorv/write/dw_write_secundair.cpp
  formats/dorv/write/dw_write_aansluiting.cpp
  formats/dorv/write/saveD8X.cpp
)

# Shared units the Dorv build does not compile yet: each has, or consists of,
# routines whose Dorv form has not landed (the three-winding checks, profile
# caches). A unit leaves this list together with its Dorv form; a Ketmar form
# is never compiled into the Dorv library as a stand-in.
set(NORVATH_DORV_HELD_OUT
  model/cache.cpp
  check/check_dwtrafo.cpp
)

# The operating system's half of the platform layer: the same functions,
# one body per system.
set(NORVATH_POSIX_SOURCES
  platform/os_posix.cpp
  platform/files_posix.cpp
  platform/console_posix.cpp
  platform/codepage_posix.cpp
)
set(NORVATH_WINDOWS_SOURCES
  platform/os_win.cpp
  platform/files_win.cpp
  platform/console_win.cpp
  platform/codepage_win.cpp
)
# The Windows DLL's entry point and first TLS callback, linked into the DLLs
# alone (not into the programs that link a product's units).
set(NORVATH_WINDOWS_DLL_SOURCES
  entry/dll_win.cpp
)

# Units only the Linux builds of both products carry (no Windows build has
# them): the columnar-file unit over libzel.so, loaded at run time, the
# thread-safe cache and the progress stubs. Nothing in the library calls them.
set(NORVATH_LINUX_SOURCES
  extras/Parquet.cpp
  extras/cache.cpp
  extras/Graphics.cpp
)
