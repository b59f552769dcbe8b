// Reads Parquet files with hyparquet, an independent reader, and compares
// each with the expected JSON the C++ test wrote beside it (<file>.json):
//   node check_parquet.mjs FILE.parquet...
//
// The expected JSON:
//   { "rows": N, "rowGroups": G, "columns": [ { "name", "type" (physical),
//     "logical" (hyparquet's logical type or null), "converted" (or null),
//     "repetition", "codec", "encodings", "values" } ] }
// Values: INT64 as decimal strings (read as BigInt), TIMESTAMP as decimal
// milliseconds, FLOAT as the exact Double of the Single, NaN and the
// infinities as "NaN", "Infinity", "-Infinity", unannotated BYTE_ARRAY as hex.
//
// hyparquet is lenient, so the metadata is compared as closely as the values:
// the schema, the row groups, and where each chunk lies in the file.
//
// Exit status: 0 when every file matches, 1 on a mismatch, 2 when hyparquet
// is not installed.
import { readFile } from 'node:fs/promises'
import { dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { isDeepStrictEqual, inspect } from 'node:util'

let hyparquet
try {
  hyparquet = await import('hyparquet')
} catch (error) {
  if (error?.code !== 'ERR_MODULE_NOT_FOUND') throw error
  const here = dirname(fileURLToPath(import.meta.url))
  console.error(`hyparquet is not installed in ${here}/node_modules.\n` +
    `Install it with: cd ${here} && npm ci --ignore-scripts\n` +
    '(building the tests does this when npm is installed; scripts/setup.sh installs Debian\'s nodejs and npm).')
  process.exit(2)
}
const { parquetMetadata, parquetReadObjects } = hyparquet

const show = value => inspect(value, { depth: 4, breakLength: Infinity })

// One file against its expectation; returns the mismatches found.
async function check(path) {
  const problems = []
  const expect = (what, actual, expected) => {
    if (!isDeepStrictEqual(actual, expected)) problems.push(`${what}: expected ${show(expected)}, got ${show(actual)}`)
  }
  const expected = JSON.parse(await readFile(`${path}.json`, 'utf8'))
  const bytes = await readFile(path)
  const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength)
  const metadata = parquetMetadata(buffer)
  const columns = expected.columns

  // The schema: a root of one level, then one REQUIRED leaf per column.
  expect('schema length', metadata.schema.length, columns.length + 1)
  const root = metadata.schema[0]
  expect('root has a name', typeof root.name === 'string' && root.name.length > 0, true)
  expect('root type', root.type, undefined)
  expect('root children', root.num_children, columns.length)
  columns.forEach((column, i) => {
    const element = metadata.schema[i + 1] ?? {}
    const at = `column ${i} (${column.name})`
    expect(`${at} name`, element.name, column.name)
    expect(`${at} physical type`, element.type, column.type)
    expect(`${at} repetition`, element.repetition_type, column.repetition)
    expect(`${at} logical type`, element.logical_type ?? null, column.logical)
    expect(`${at} converted type`, element.converted_type ?? null, column.converted)
    expect(`${at} children`, element.num_children, undefined)
  })

  // Rows and row groups; each chunk follows the previous one, headers
  // included in its sizes, and the last one ends where the footer starts.
  expect('rows', metadata.num_rows, BigInt(expected.rows))
  expect('row groups', metadata.row_groups.length, expected.rowGroups)
  let next = 4n
  let rows = 0n
  for (const [g, group] of metadata.row_groups.entries()) {
    rows += group.num_rows
    expect(`row group ${g} chunks`, group.columns.length, columns.length)
    let bytesInGroup = 0n
    group.columns.forEach((chunk, i) => {
      const column = columns[i] ?? {}
      const meta = chunk.meta_data ?? {}
      const at = `row group ${g} chunk ${i} (${column.name})`
      expect(`${at} has its metadata inline`, chunk.meta_data !== undefined && chunk.file_path === undefined, true)
      expect(`${at} has a file offset`, typeof chunk.file_offset, 'bigint')
      expect(`${at} physical type`, meta.type, column.type)
      expect(`${at} path`, meta.path_in_schema, [column.name])
      expect(`${at} codec`, meta.codec, column.codec)
      expect(`${at} encodings`, meta.encodings, column.encodings)
      expect(`${at} values`, meta.num_values, group.num_rows)
      expect(`${at} dictionary page`, meta.dictionary_page_offset, undefined)
      expect(`${at} first page`, meta.data_page_offset, next)
      expect(`${at} sizes`, meta.total_uncompressed_size, meta.total_compressed_size)
      next = (meta.data_page_offset ?? 0n) + (meta.total_compressed_size ?? 0n)
      bytesInGroup += meta.total_uncompressed_size ?? 0n
    })
    expect(`row group ${g} total byte size`, group.total_byte_size, bytesInGroup)
    if (group.total_compressed_size !== undefined) {
      expect(`row group ${g} total compressed size`, group.total_compressed_size, bytesInGroup)
    }
  }
  expect('rows of the row groups', rows, metadata.num_rows)
  expect('end of the last chunk', next, BigInt(bytes.byteLength - 8 - metadata.metadata_length))
  if (problems.length > 0) return problems

  // Every value, read back as a user of hyparquet would.
  const data = await parquetReadObjects({ file: buffer, metadata, utf8: false })
  expect('rows read', data.length, expected.rows)
  for (const [i, column] of columns.entries()) {
    const want = column.values.map(value => expectedValue(column, value))
    for (let row = 0; row < data.length && problems.length < 10; ++row) {
      const actual = data[row][column.name]
      if (!sameValue(actual, want[row])) {
        problems.push(`column ${i} (${column.name}) row ${row}: expected ${show(want[row])}, got ${show(actual)}`)
      }
    }
  }
  return problems
}

// The value hyparquet gives for an expected JSON value of a column.
function expectedValue(column, value) {
  if (column.logical?.type === 'TIMESTAMP') return new Date(Number(BigInt(value)))
  switch (column.type) {
    case 'INT64': return BigInt(value)
    case 'FLOAT':
    case 'DOUBLE': return typeof value === 'string' ? Number(value) : value
    case 'BYTE_ARRAY': return column.logical === null ? Uint8Array.from(Buffer.from(value, 'hex')) : value
    default: return value
  }
}

// Equal in type and value: -0 differs from 0, NaN equals NaN, a Date equals
// a Date of the same millisecond, a BigInt never equals a Number.
function sameValue(actual, expected) {
  if (expected instanceof Date) return actual instanceof Date && actual.getTime() === expected.getTime()
  if (expected instanceof Uint8Array) return actual instanceof Uint8Array && Buffer.from(actual).equals(expected)
  return typeof actual === typeof expected && Object.is(actual, expected)
}

let failed = false
for (const path of process.argv.slice(2)) {
  let problems
  try {
    problems = await check(path)
  } catch (error) {
    problems = [`hyparquet cannot read it: ${error?.message ?? error}`]
  }
  for (const problem of problems) console.error(`${path}: ${problem}`)
  failed ||= problems.length > 0
}
if (process.argv.length < 3) {
  console.error('usage: node check_parquet.mjs FILE.parquet...')
  failed = true
}
process.exit(failed ? 1 : 0)
