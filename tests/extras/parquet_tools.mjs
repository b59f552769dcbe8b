// Parquet files of independent tools for the tests of the columnar-file
// unit: DuckDB (@duckdb/node-api) writes them and reads the stand-in's files
// back; the Arrow writer of parquet-wasm rewrites DuckDB's files with its own
// defaults or the properties a case asks for.
//
//   node parquet_tools.mjs write TABLE.json
//     { "rows": N,
//       "columns": [ { "name", "type" (a DuckDB type),
//                      "cycle": [texts cast to the type, null for NULL]
//                      (row r holds entry r % length)
//                      or "expr": SQL over the row number i } ],
//       "files": [ { "path", "writer": "duckdb", "options": COPY options },
//                  { "path", "writer": "parquet-wasm", "source": a file written
//                    before, "properties": { "compression", "writerVersion",
//                    "dictionary", "maxRowGroupSize", "encodings": { column:
//                    encoding } } } ],
//       and in each file "expect": { "minRowGroups", "codec", "encoding" }:
//       the layout the file must have (at least that many row groups, every
//       chunk in that codec, that encoding in at least one chunk), so that a
//       tool that changes its defaults cannot quietly shrink the cases }
//
//   node parquet_tools.mjs check TABLE.json
//     { "files": [ { "path", "columns": [ { "name", "type" (the type DuckDB
//       reports), "values" } ] } ] }
//     Values: BIGINT as decimal strings; DOUBLE and FLOAT as numbers, or
//     "NaN", "Infinity", "-Infinity", "-0"; TIMESTAMP WITH TIME ZONE as
//     texts of the instant in UTC, compared through DuckDB's own reading of
//     the text; everything else as JSON of its JavaScript value.
//
// Exit status: 0 when all is written or every value matches, 1 on a
// mismatch or a failure, 2 when the packages are not installed.
import { readFile, writeFile } from 'node:fs/promises'
import { dirname } from 'node:path'
import { fileURLToPath } from 'node:url'
import { inspect } from 'node:util'

let duckdb, parquetWasm, hyparquet
try {
  duckdb = await import('@duckdb/node-api')
  parquetWasm = await import('parquet-wasm')
  hyparquet = await import('hyparquet')
} catch (error) {
  if (error?.code !== 'ERR_MODULE_NOT_FOUND') throw error
  const here = dirname(fileURLToPath(import.meta.url))
  console.error(`@duckdb/node-api, parquet-wasm or hyparquet is not installed in ${here}/node_modules.\n` +
    `Install them with: cd ${here} && npm ci --ignore-scripts\n` +
    '(building the tests does this when npm is installed; scripts/setup.sh installs Debian\'s nodejs and npm).')
  process.exit(2)
}

const show = value => inspect(value, { depth: 4, breakLength: Infinity })
const quoted = text => `'${String(text).replaceAll("'", "''")}'`

// DuckDB in memory, with what its package holds only: it never fetches an
// extension. Date-times with a time zone are read and written in UTC, so the
// machine's zone never enters.
async function connect () {
  const instance = await duckdb.DuckDBInstance.create(':memory:', {
    autoinstall_known_extensions: 'false',
    autoload_known_extensions: 'false'
  })
  const connection = await instance.connect()
  await connection.run("SET TimeZone = 'UTC'")
  return connection
}

// The table's rows as one query, in row order.
function rowsQuery (table) {
  const cycled = table.columns.filter(column => column.cycle !== undefined)
  const length = Math.max(1, ...cycled.map(column => column.cycle.length))
  const select = table.columns.map(column => column.cycle !== undefined
    ? `CAST(base.c${cycled.indexOf(column)} AS ${column.type}) AS "${column.name}"`
    : `CAST(${column.expr} AS ${column.type}) AS "${column.name}"`)
  let from = `range(${table.rows}) r(i)`
  if (cycled.length > 0) {
    const tuples = []
    for (let k = 0; k < length; ++k) {
      const texts = cycled.map(column => column.cycle[k % column.cycle.length])
      tuples.push(`(${[k, ...texts.map(text => text === null ? 'NULL' : quoted(text))].join(', ')})`)
    }
    const names = ['k', ...cycled.map((_, c) => `c${c}`)].join(', ')
    from += ` JOIN (VALUES ${tuples.join(', ')}) base(${names}) ON base.k = i % ${length}`
  }
  return `SELECT ${select.join(', ')} FROM ${from} ORDER BY i`
}

function writerProperties (properties = {}) {
  let builder = new parquetWasm.WriterPropertiesBuilder()
  if (properties.compression) builder = builder.setCompression(parquetWasm.Compression[properties.compression])
  if (properties.writerVersion) builder = builder.setWriterVersion(parquetWasm.WriterVersion[properties.writerVersion])
  if (properties.dictionary !== undefined) builder = builder.setDictionaryEnabled(properties.dictionary)
  if (properties.maxRowGroupSize) builder = builder.setMaxRowGroupSize(properties.maxRowGroupSize)
  for (const [column, encoding] of Object.entries(properties.encodings ?? {})) {
    builder = builder.setColumnEncoding(column, parquetWasm.Encoding[encoding])
  }
  return builder.build()
}

async function write (table) {
  const connection = await connect()
  const query = rowsQuery(table)
  for (const file of table.files) {
    if (file.writer === 'duckdb') {
      await connection.run(`COPY (${query}) TO ${quoted(file.path)} (FORMAT parquet${file.options ? ', ' + file.options : ''})`)
    } else if (file.writer === 'parquet-wasm') {
      const arrow = parquetWasm.readParquet(await readFile(file.source))
      await writeFile(file.path, parquetWasm.writeParquet(arrow, writerProperties(file.properties)))
    } else {
      throw new Error(`unknown writer ${show(file.writer)}`)
    }
  }
  return (await Promise.all(table.files.map(layoutProblems))).flat()
}

// The file's layout against its "expect", read with hyparquet.
async function layoutProblems (file) {
  const expect = file.expect ?? {}
  const bytes = await readFile(file.path)
  const metadata = hyparquet.parquetMetadata(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
  const chunks = metadata.row_groups.flatMap(group => group.columns.map(chunk => chunk.meta_data))
  const problems = []
  if (metadata.row_groups.length < (expect.minRowGroups ?? 1)) {
    problems.push(`${file.path}: ${metadata.row_groups.length} row groups, expected at least ${expect.minRowGroups}`)
  }
  const codecs = [...new Set(chunks.map(chunk => chunk.codec))]
  if (expect.codec && show(codecs) !== show([expect.codec])) {
    problems.push(`${file.path}: codecs ${show(codecs)}, expected ${expect.codec}`)
  }
  if (expect.encoding && !chunks.some(chunk => chunk.encodings.includes(expect.encoding))) {
    problems.push(`${file.path}: no chunk in ${expect.encoding}`)
  }
  return problems
}

function expectedValue (type, value) {
  switch (type) {
    case 'BIGINT': return BigInt(value)
    case 'DOUBLE':
    case 'FLOAT': return typeof value === 'string' ? (value === '-0' ? -0 : Number(value)) : value
    default: return value
  }
}

async function check (table) {
  const connection = await connect()
  const problems = []
  for (const file of table.files) {
    const source = `read_parquet(${quoted(file.path)})`
    const described = (await connection.runAndReadAll(`DESCRIBE SELECT * FROM ${source}`)).getRowObjectsJS()
    const names = described.map(row => row.column_name)
    const types = described.map(row => row.column_type)
    const wanted = file.columns.map(column => column.name)
    if (show(names) !== show(wanted)) problems.push(`${file.path}: columns ${show(names)}, expected ${show(wanted)}`)
    for (const [i, column] of file.columns.entries()) {
      const at = `${file.path} column ${column.name}`
      if (types[i] !== column.type) problems.push(`${at}: type ${types[i]}, expected ${column.type}`)
      let actual, expected
      if (column.type === 'TIMESTAMP WITH TIME ZONE') {
        actual = (await connection.runAndReadAll(`SELECT epoch_ms("${column.name}") FROM ${source}`)).getColumnsJS()[0]
        const texts = column.values.map(text => `(${quoted(text)})`).join(', ')
        expected = column.values.length === 0
          ? []
          : (await connection.runAndReadAll(
              `SELECT epoch_ms(CAST(t AS TIMESTAMP)) FROM (VALUES ${texts}) v(t)`)).getColumnsJS()[0]
      } else {
        actual = (await connection.runAndReadAll(`SELECT "${column.name}" FROM ${source}`)).getColumnsJS()[0] ?? []
        expected = column.values.map(value => expectedValue(column.type, value))
      }
      actual ??= []
      if (actual.length !== expected.length) problems.push(`${at}: ${actual.length} rows, expected ${expected.length}`)
      for (let row = 0, shown = 0; row < Math.min(actual.length, expected.length) && shown < 10; ++row) {
        if (!Object.is(actual[row], expected[row])) {
          problems.push(`${at} row ${row}: ${show(actual[row])}, expected ${show(expected[row])}`)
          ++shown
        }
      }
    }
  }
  return problems
}

const [mode, tablePath] = process.argv.slice(2)
if ((mode !== 'write' && mode !== 'check') || !tablePath) {
  console.error('usage: node parquet_tools.mjs write|check TABLE.json')
  process.exit(1)
}
let problems
try {
  const table = JSON.parse(await readFile(tablePath, 'utf8'))
  problems = await (mode === 'write' ? write(table) : check(table))
} catch (error) {
  problems = [`${mode} failed: ${error?.stack ?? error}`]
}
for (const problem of problems) console.error(problem)
process.exit(problems.length > 0 ? 1 : 0)
