// The stand-in's files byte by byte: the exact layout of a small file it
// writes, a hand-made file in the same subset that carries metadata the
// stand-in never writes, and malformed or unsupported variants of it.
#include <cstring>

#include "zel_support.h"

namespace zel_test {
namespace {

std::string Bytes(std::initializer_list<int> Values) {
  std::string s;
  for (const int v : Values) s.push_back(static_cast<char>(v));
  return s;
}

std::string Hex(const std::string& S) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : S) {
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 15];
    out += ' ';
  }
  return out;
}

std::string LittleEndian32(uint32_t V) { return std::string(reinterpret_cast<const char*>(&V), 4); }

// A length-prefixed text of the compact protocol (a varint length).
std::string Text7(const std::string& S) {
  std::string out;
  size_t n = S.size();
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
  return out + S;
}

class ZelFiles : public TZelTest {};

// One INT32 column "a" of 7 and -1: every byte of the file, worked out by
// hand from the format's description.
TEST_F(ZelFiles, TheStandInWritesTheExpectedBytes) {
  const int32_t values[] = {7, -1};
  {
    TWriter w = NewWriter();
    ASSERT_EQ(Text(Zel().AddIntColumn(w.get(), values, 2, "a")), "");
    ASSERT_EQ(Text(Zel().SaveFile(w.get(), PathOf("a.parquet").c_str())), "");
  }
  const std::string page = Bytes({
      0x15, 0x00,  // type: data page
      0x15, 0x10,  // uncompressed size 8
      0x15, 0x10,  // compressed size 8
      0x2C,        // data page header
      0x15, 0x04,  //   2 values
      0x15, 0x00,  //   PLAIN
      0x15, 0x06,  //   definition levels: RLE
      0x15, 0x06,  //   repetition levels: RLE
      0x00, 0x00,
      0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF  // the values, no level bytes
  });
  const std::string footer = Bytes({
      0x15, 0x02,                                            // version 1
      0x19, 0x2C,                                            // schema: 2 elements
      0x48, 0x06, 's', 'c', 'h', 'e', 'm', 'a', 0x15, 0x02, 0x00,  //   root "schema", 1 child
      0x15, 0x02, 0x25, 0x00, 0x18, 0x01, 'a', 0x00,         //   INT32, REQUIRED, "a"
      0x16, 0x04,                                            // 2 rows
      0x19, 0x1C,                                            // 1 row group
      0x19, 0x1C,                                            //   1 column chunk
      0x26, 0x08,                                            //     file offset 4
      0x1C,                                                  //     column metadata
      0x15, 0x02,                                            //       INT32
      0x19, 0x25, 0x00, 0x06,                                //       encodings PLAIN, RLE
      0x19, 0x18, 0x01, 'a',                                 //       path "a"
      0x15, 0x00,                                            //       uncompressed
      0x16, 0x04,                                            //       2 values
      0x16, 0x32, 0x16, 0x32,                                //       sizes 25, headers included
      0x26, 0x08,                                            //       first page at 4
      0x00, 0x00,
      0x16, 0x32,                                            //   total byte size 25
      0x16, 0x04,                                            //   2 rows
      0x36, 0x32,                                            //   total compressed size 25
      0x00,
      0x28, 0x0C, 'z', 'e', 'l', ' ', 's', 't', 'a', 'n', 'd', '-', 'i', 'n',  // created by
      0x00});
  const std::string expected = "PAR1" + page + footer + LittleEndian32(static_cast<uint32_t>(footer.size())) + "PAR1";
  EXPECT_EQ(Hex(ReadBytes(dir_ / "a.parquet")), Hex(expected));
}

// A file in the subset as another writer lays it out: two columns (INT32 "id"
// 1, -2, 3 and STRING "name" "ab", "", "é"), with page and chunk statistics,
// key-value metadata on the file and a chunk, encoding statistics, column
// orders, a field id, a converted type beside the logical one, and two fields
// of a later format version (a list of Booleans, a map). It was made by hand
// from the format's description; the edits make malformed and unsupported
// variants of it without moving any offset.
struct THandFile {
  int PageType = 0x00;    // zigzag page type of the first page
  int PageSize = 0x18;    // zigzag sizes of the first page (12)
  int Codec = 0x00;       // zigzag codec of the first chunk
  int Repetition = 0x00;  // zigzag repetition of "id"
  int NumValues = 0x06;   // zigzag value count of the first chunk (3)
  std::string IdName = "id";
  std::string SchemaList = Bytes({0x19, 0x3C});  // field header and list header: 3 structures
  bool NestedId = false;                        // "id" as a group of one child
  std::string Extra;                            // more top-level fields, before the stop
  uint32_t FooterLengthExtra = 0;

  std::string Build() const {
    const std::string page1 =
        Bytes({0x15, PageType, 0x15, PageSize, 0x15, PageSize,
               0x2C, 0x15, 0x06, 0x15, 0x00, 0x15, 0x06, 0x15, 0x06,  // 3 values, PLAIN, RLE, RLE
               0x1C,                                                  // page statistics
               0x58, 0x04, 0x03, 0x00, 0x00, 0x00,                    //   max value 3
               0x18, 0x04, 0xFE, 0xFF, 0xFF, 0xFF,                    //   min value -2
               0x06, 0x06, 0x00,                                      //   null count 0 (long field header)
               0x00, 0x00, 0x00}) +
        Bytes({0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00});
    const std::string page2 =
        Bytes({0x15, 0x00, 0x15, 0x20, 0x15, 0x20, 0x2C, 0x15, 0x06, 0x15, 0x00, 0x15, 0x06, 0x15, 0x06, 0x00, 0x00}) +
        Bytes({0x02, 0x00, 0x00, 0x00, 'a', 'b', 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9});
    const std::string id = NestedId ? Bytes({0x35, 0x00, 0x18}) + Text7(IdName) + Bytes({0x15, 0x02, 0x00})
                                    : Bytes({0x15, 0x02, 0x25, Repetition, 0x18}) + Text7(IdName) +
                                          Bytes({0x55, 0x02, 0x00});  // field id 1
    const std::string footer =
        Bytes({0x15, 0x02}) + SchemaList +
        Bytes({0x48, 0x06, 's', 'c', 'h', 'e', 'm', 'a', 0x15, 0x04, 0x00}) + id +
        Bytes({0x15, 0x0C, 0x25, 0x00, 0x18, 0x04, 'n', 'a', 'm', 'e', 0x25, 0x00,  // BYTE_ARRAY, UTF8
               0x4C, 0x1C, 0x00, 0x00, 0x00}) +                                      // logical STRING
        Bytes({0x16, 0x06,                                                            // 3 rows
               0x19, 0x1C, 0x19, 0x2C,                                                // 1 row group, 2 chunks
               0x26, 0x08, 0x1C, 0x15, 0x02, 0x19, 0x25, 0x00, 0x06, 0x19, 0x18}) +
        Text7(IdName) +
        Bytes({0x15, Codec, 0x16, NumValues, 0x16, 0x5C, 0x16, 0x5C,  // sizes 46
               0x19, 0x1C, 0x18, 0x01, 'k', 0x18, 0x01, 'v', 0x00,    // chunk key-value metadata
               0x16, 0x08,                                            // first page at 4
               0x3C, 0x18, 0x04, 0x03, 0x00, 0x00, 0x00, 0x00,        // statistics
               0x19, 0x1C, 0x15, 0x00, 0x15, 0x00, 0x15, 0x02, 0x00,  // encoding statistics
               0x00, 0x00}) +
        Bytes({0x26, 0x64, 0x1C, 0x15, 0x0C, 0x19, 0x15, 0x00, 0x19, 0x18, 0x04, 'n', 'a', 'm', 'e', 0x15, 0x00,
               0x16, 0x06, 0x16, 0x42, 0x16, 0x42, 0x26, 0x64, 0x00, 0x00,  // chunk at 50, sizes 33
               0x16, 0x9E, 0x01, 0x16, 0x06, 0x00}) +                       // 79 bytes, 3 rows
        Bytes({0x19, 0x1C, 0x18, 0x04, 'n', 'o', 't', 'e', 0x18, 0x05, 'h', 'e', 'l', 'l', 'o', 0x00,  // key-value
               0x18, 0x08, 'h', 'a', 'n', 'd', 'm', 'a', 'd', 'e',                                   // created by
               0x19, 0x2C, 0x1C, 0x00, 0x00, 0x1C, 0x00, 0x00,                                       // column orders
               0x09, 0x54, 0x31, 0x01, 0x00, 0x01,                                                   // 42: list<bool>
               0x1B, 0x01, 0x85, 0x01, 'k', 0x02}) +                                                 // 43: map
        Extra + Bytes({0x00});
    return "PAR1" + page1 + page2 + footer +
           LittleEndian32(static_cast<uint32_t>(footer.size()) + FooterLengthExtra) + "PAR1";
  }
};

TEST_F(ZelFiles, AFileOfAnotherWriterInTheSubsetReads) {
  const std::string path = PathOf("hand.parquet");
  const std::string bytes = THandFile{}.Build();
  ASSERT_EQ(bytes.find("\x19\x3C", 83), 85u);  // the footer starts where its offsets say
  WriteBytes(path, bytes);
  TReader r = Open(path);
  ASSERT_NE(r, nullptr);
  int32_t count = 0, code = 0;
  EXPECT_EQ(Text(Zel().GetColumnCount(r.get(), &count)), "");
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Text(Zel().GetColumnType(r.get(), 0, &code)), "");
  EXPECT_EQ(code, ZEL_TYPE_INT32);
  EXPECT_EQ(Text(Zel().GetColumnType(r.get(), 1, &code)), "");
  EXPECT_EQ(code, ZEL_TYPE_STRING);
  std::vector<int32_t> ids(3);
  EXPECT_EQ(Text(Zel().ReadIntColumn(r.get(), "id", ids.data(), 3)), "");
  EXPECT_EQ(ids, std::vector<int32_t>({1, -2, 3}));
  int64_t size = 0;
  EXPECT_EQ(Text(Zel().GetStringColumnByteSize(r.get(), "name", &size)), "");
  ASSERT_EQ(size, 4);
  char text[4];
  int64_t offsets[4];
  EXPECT_EQ(Text(Zel().ReadStringColumn(r.get(), "name", text, 4, offsets, 4)), "");
  EXPECT_EQ(std::string(text, 4), "ab\xC3\xA9");
  EXPECT_EQ(std::vector<int64_t>(offsets, offsets + 4), std::vector<int64_t>({0, 2, 2, 4}));
}

TEST_F(ZelFiles, MalformedAndUnsupportedFilesAreRefused) {
  std::string longName(300, 'n');
  const std::string overLong = Bytes({0x06, 0x66, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00});
  std::string deep = Bytes({0x0C, 0x64});
  for (int i = 0; i < 100; ++i) deep += Bytes({0x1C});
  deep += std::string(101, '\0');

  struct TCase {
    const char* Label;
    std::function<void(THandFile&)> Edit;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"footer length beyond the file", [](THandFile& f) { f.FooterLengthExtra = 1000; },
       "the footer length is beyond the file"},
      {"truncated page", [](THandFile& f) { f.PageSize = 0x7E; }, "a page extends beyond its column chunk"},
      {"list size beyond the footer", [](THandFile& f) { f.SchemaList = Bytes({0x19, 0xFC, 0xA0, 0x8D, 0x06}); },
       "a metadata list is longer than the metadata"},
      {"value count differs", [](THandFile& f) { f.NumValues = 0x08; },
       "a column chunk's value count differs from the row count"},
      {"codec without support (LZO)", [](THandFile& f) { f.Codec = 0x06; },
       "the codec of a column chunk is not supported: LZO (codec 3) in column \"id\""},
      {"codec the format does not name", [](THandFile& f) { f.Codec = 0x7E; },
       "the codec of a column chunk is not supported: codec 63 in column \"id\""},
      {"codec without support, the column's name beyond ASCII",
       [](THandFile& f) {
         f.Codec = 0x0A;
         f.IdName = "n\xC3\xA9 \"1\" \\";
       },
       "the codec of a column chunk is not supported: LZ4 (codec 5) in column \"n\\xC3\\xA9 \\x221\\x22 \\x5C\""},
      {"Snappy named, bytes stored plain", [](THandFile& f) { f.Codec = 0x02; },
       "a Snappy page is corrupt or does not match its size"},
      {"dictionary page without its header", [](THandFile& f) { f.PageType = 0x04; },
       "a dictionary page lacks its dictionary page header"},
      {"data page v2 without its header", [](THandFile& f) { f.PageType = 0x06; },
       "a data page of version 2 lacks its header"},
      {"index page where the values are", [](THandFile& f) { f.PageType = 0x02; },
       "a column chunk ends before all its values"},
      {"unknown page type", [](THandFile& f) { f.PageType = 0x08; }, "a page of an unknown type"},
      {"optional column without definition levels", [](THandFile& f) { f.Repetition = 0x02; },
       "an encoded stream ends early"},
      {"repeated column", [](THandFile& f) { f.Repetition = 0x04; }, "repeated columns are not supported"},
      {"nested schema", [](THandFile& f) { f.NestedId = true; }, "nested columns are not supported"},
      {"over-long varint", [&](THandFile& f) { f.Extra = overLong; }, "metadata holds an over-long integer"},
      {"deep nesting", [&](THandFile& f) { f.Extra = deep; }, "metadata is nested too deeply"},
      {"unknown wire type", [](THandFile& f) { f.Extra = Bytes({0x0E, 0x64}); }, "metadata holds an unknown field type"},
      {"cut footer", [](THandFile& f) { f.Extra = Bytes({0x0C, 0x64, 0x18, 0x7F}); },
       "a metadata text is longer than the metadata"},
  };
  for (const TCase& c : cases) {
    THandFile file;
    c.Edit(file);
    const std::string path = PathOf("bad.parquet");
    WriteBytes(path, file.Build());
    EXPECT_EQ(OpenFails(path), c.Expected) << c.Label;
  }

  // Bytes missing from the middle: the chunks reach into the footer.
  std::string cut = THandFile{}.Build();
  cut.erase(40, 5);
  WriteBytes(PathOf("cut.parquet"), cut);
  EXPECT_EQ(OpenFails(PathOf("cut.parquet")), "a column chunk lies outside the file's data");
  // Too short, and the magic missing at either end.
  for (const std::string& bad : {std::string("PAR1PAR1"), "PAR0" + cut.substr(4), cut.substr(0, cut.size() - 1) + "0"}) {
    WriteBytes(PathOf("magic.parquet"), bad);
    EXPECT_NE(OpenFails(PathOf("magic.parquet")), "");
  }

  // A name longer than the name buffer is reported, never cut.
  THandFile named;
  named.IdName = longName;
  WriteBytes(PathOf("long.parquet"), named.Build());
  TReader r = Open(PathOf("long.parquet"));
  ASSERT_NE(r, nullptr);
  char buffer[ZEL_NAME_BUFFER_SIZE] = {};
  EXPECT_EQ(Text(Zel().GetColumnName(r.get(), 0, buffer, ZEL_NAME_BUFFER_SIZE)), "the column name does not fit the buffer");
  std::vector<int32_t> ids(3);
  EXPECT_EQ(Text(Zel().ReadIntColumn(r.get(), longName.c_str(), ids.data(), 3)), "");

  // Nor is a name with a NUL byte in it.
  named.IdName = std::string("i\0d", 3);
  WriteBytes(PathOf("nul.parquet"), named.Build());
  TReader n = Open(PathOf("nul.parquet"));
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Text(Zel().GetColumnName(n.get(), 0, buffer, ZEL_NAME_BUFFER_SIZE)), "the column name holds a NUL byte");
}

// A string page whose length prefix runs past the page is refused when the
// file is opened.
TEST_F(ZelFiles, AStringLengthBeyondItsPageIsRefused) {
  std::string bytes = THandFile{}.Build();
  // The first length prefix of the "name" page (at 67): 2 becomes 200.
  ASSERT_EQ(bytes[67], 2);
  bytes[67] = static_cast<char>(200);
  WriteBytes(PathOf("s.parquet"), bytes);
  EXPECT_EQ(OpenFails(PathOf("s.parquet")), "a string value lies beyond its page");
}

// Every single-byte change of the hand-made file is refused with a message or
// read without harm; run under the sanitizers, this finds any read outside
// the file or the caller's buffers.
TEST_F(ZelFiles, EverySingleByteChangeIsHandled) {
  const std::string good = THandFile{}.Build();
  const std::string path = PathOf("m.parquet");
  for (size_t at = 0; at < good.size(); ++at) {
    for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFF, good[at] ^ 0x10}) {
      std::string bytes = good;
      bytes[at] = static_cast<char>(value);
      WriteBytes(path, bytes);
      ZelReader* handle = nullptr;
      const std::string message = Text(Zel().OpenParquetReader(path.c_str(), &handle));
      TReader r(handle);
      if (!message.empty()) {
        EXPECT_EQ(handle, nullptr);
        continue;
      }
      int32_t count = 0;
      ASSERT_EQ(Text(Zel().GetColumnCount(r.get(), &count)), "");
      int64_t rows = 0;
      ASSERT_EQ(Text(Zel().GetRowCount(r.get(), &rows)), "");
      if (rows != 3) continue;
      std::vector<int32_t> ints(3);
      int64_t size = 0;
      Zel().ReadIntColumn(r.get(), "id", ints.data(), 3);
      if (Text(Zel().GetStringColumnByteSize(r.get(), "name", &size)).empty() && size >= 0 && size < 1000) {
        std::vector<char> text(static_cast<size_t>(size) + 1);
        int64_t offsets[4];
        Zel().ReadStringColumn(r.get(), "name", text.data(), size, offsets, 4);
      }
    }
  }
}

}  // namespace
}  // namespace zel_test
