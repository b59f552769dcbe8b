#include "entry/loadnetwerk.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Utils.h"
#include "entry/leesutil.h"
#include "entry/networkfile.h"
#include "entry/versions.h"
#include "model/arena.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/product_defaults.h"
#include "platform/codepage.h"
#include "platform/dodadedo.h"
#include "platform/files.h"
#include "platform/pieces.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// Walks the raw text's lines from byte `pos` to the next data line (not blank,
// not beginning with '*') and returns its first token; false when there is none.
bool NextDataToken(std::string_view rawText, size_t& pos, std::string& token) {
  std::string_view view;
  while (NextTextLine(rawText, pos, view)) {
    if (IsDataLine(view)) {
      token = TTokenCursor(view).Next();
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// The lists the report walks, in the order it walks them.
enum class TLostList : uint8_t { Knopen, Takken, DwTrafos, Secundairen, Tekening };

// Reports the lost objects of one list from position From to To.
void ReportLostIn(const TNetwerk& Netwerk, TLostList Lijst, size_t From, size_t To, TStringList& Errors) {
  auto report = [&Errors](const TObject* obj) {
    Errors.push_back(DescribeKetmarObject(obj, 8) + ": " + Vertaal("geen geplaatste presentatie") + "; ");
  };
  switch (Lijst) {
    case TLostList::Knopen:
      for (size_t i = From; i < To; ++i) {
        const TKnooppunt* k = Netwerk.KnoopLijst[i].get();
        if (k == nullptr) continue;
        if (IsKnooppuntDeleted(k)) {
          report(k);
          continue;  // its elements go with it
        }
        for (const auto& e : k->ElementLijst)
          if (e && IsElementDeleted(e.get())) report(e.get());
      }
      break;
    case TLostList::Takken:
      for (size_t i = From; i < To; ++i) {
        const TTak* t = Netwerk.TakLijst[i].get();
        if (t && IsTakDeleted(t)) report(t);
      }
      break;
    case TLostList::DwTrafos:
      for (const auto& d : Netwerk.DwTrafoLijst)
        if (d && IsDwTrafoDeleted(d.get())) report(d.get());
      break;
    case TLostList::Secundairen:
      for (size_t i = From; i < To; ++i) {
        const TSecundair* s = Netwerk.SecundairLijst[i].get();
        if (s && IsSecundairDeleted(s)) report(s);
      }
      break;
    case TLostList::Tekening:
      for (const auto& t : Netwerk.TekstLijst)
        if (t && IsTekstDeleted(t.get())) report(t.get());
      for (const auto& k : Netwerk.KaderLijst)
        if (k && IsKaderDeleted(k.get())) report(k.get());
      for (const auto& l : Netwerk.LegendaLijst)
        if (l && IsLegendaDeleted(l.get())) report(l.get());
      break;
  }
}

// A network with this many nodes, branches and secondary objects is checked
// on several threads, in pieces of about equal count, one for each thread
// the machine runs at once (up to 16, at least 2; under a limit of the
// address space as many threads as the limit allows run them,
// platform/threads.h); each piece notes its reports apart and they are
// joined in list order, as one walk gives them.
constexpr size_t kCheckApartFrom = 32768;

size_t CheckPieces() { return std::max<size_t>(ThreadsAtMost(16), 2); }

struct TLostPiece {
  TLostList Lijst;
  size_t From, To;
  TStringList Errors;
  std::exception_ptr Raised;
};

void CheckPiece(const TNetwerk& Netwerk, TLostPiece& Piece) {
  try {
    ReportLostIn(Netwerk, Piece.Lijst, Piece.From, Piece.To, Piece.Errors);
  } catch (...) {
    Piece.Raised = std::current_exception();
  }
}

}  // namespace

// A file object that counts as deleted once the file is read (no drawing that
// can be placed, or hanging on such a node) would be left out of every file
// written from this network. Such a file converts to a network with objects
// missing, so the load reports each of them instead.
void ReportObjectsThatWouldBeLost(const TNetwerk& Netwerk, TStringList& Errors) {
  const size_t knopen = Netwerk.KnoopLijst.size();
  const size_t takken = Netwerk.TakLijst.size();
  const size_t secundairen = Netwerk.SecundairLijst.size();
  const size_t count = knopen + takken + secundairen;
  if (count < kCheckApartFrom) {
    ReportLostIn(Netwerk, TLostList::Knopen, 0, knopen, Errors);
    ReportLostIn(Netwerk, TLostList::Takken, 0, takken, Errors);
    ReportLostIn(Netwerk, TLostList::DwTrafos, 0, 0, Errors);
    ReportLostIn(Netwerk, TLostList::Secundairen, 0, secundairen, Errors);
    ReportLostIn(Netwerk, TLostList::Tekening, 0, 0, Errors);
    return;
  }
  // The drawing-transformer and drawing lists are walked whole by one piece
  // each; they stand in the cut as lists of one entry.
  const size_t sizes[] = {knopen, takken, 1, secundairen, 1};
  constexpr TLostList lijsten[] = {TLostList::Knopen, TLostList::Takken, TLostList::DwTrafos, TLostList::Secundairen,
                                   TLostList::Tekening};
  std::vector<TLostPiece> pieces;
  for (const TListPiece& cut : CutListsIntoPieces(sizes, CheckPieces())) {
    const TLostList lijst = lijsten[cut.List];
    const bool whole = lijst == TLostList::DwTrafos || lijst == TLostList::Tekening;
    pieces.push_back({lijst, whole ? 0 : cut.From, whole ? 0 : cut.To, {}, {}});
  }
  // Each piece keeps what it raises; the first is raised again below, after
  // the reports of the pieces before it are joined, as one walk would have it.
  RunPiecesOnThreads(pieces.size(), [&](size_t i) { CheckPiece(Netwerk, pieces[i]); });
  for (TLostPiece& piece : pieces) {
    if (piece.Raised) std::rethrow_exception(piece.Raised);
    for (std::string& line : piece.Errors) Errors.push_back(std::move(line));
  }
}

namespace {

// The name is the caller's argument: shown as every input is.
void AddOpenFailure(TStringList& Errors, const std::string& name) {
  Errors.push_back(Vertaal("Fout bij het openen van") + " " + EchoText(name) + ".");
}

int32_t Unreadable(TStringList& Errors, const std::string& name) {
  AddOpenFailure(Errors, name);
  Errors.push_back(Vertaal("Het netwerkbestand bestaat niet of is in gebruik."));
  return 1;
}

// Asked once the load has read every byte it uses of the file, whether the
// reads went well or not: a file written meanwhile (rewritten in place,
// grown or cut short) gave bytes of more than one state of it, and it is
// refused with its one message.
bool ChangedWhileRead(const TInputFile& file, TStringList& Errors) {
  if (file.Unchanged()) return false;
  Errors.push_back(Vertaal("Het netwerkbestand is gewijzigd terwijl het werd gelezen."));
  return true;
}

// The tag and the "NETWORK" line are looked for in this much of the start of
// the file, so that a file that is no network file (zeros, anything else) is
// refused without reading the rest of it.
constexpr size_t kHeadBytes = 65536;

// A file too large for memory is a file that cannot be loaded: its one
// message replaces what the read had reported.
int32_t NoMemory(TStringList& Errors, TStringList& Warnings) {
  if (TCallMemory* call = CurrentCallMemory()) call->ShortOfMemory();
  Errors.clear();
  Warnings.clear();
  Errors.push_back(Vertaal(LoadNoMemoryError) + ".");
  return 1;
}

// A file of more lines than a read may hold (Most) is no file of either
// product, and no reader could walk all its lines: it is refused with its
// one message before its line ends take room.
int32_t TooManyLines(TStringList& Errors, uint64_t Most) {
  Errors.push_back(Vertaal("Het netwerkbestand heeft meer dan") + " " + std::to_string(Most) + " " +
                   Vertaal("regels") + ".");
  return 1;
}

// What a conversion of an input of Bytes bytes takes of the address space on
// one thread, for its share of a limit (the product's figures).
size_t ModelBytesOfInput(uint64_t Bytes) {
  constexpr uint64_t most = SIZE_MAX / 2 / productdata::kAddressSpacePerInputByte;
  if (Bytes >= most) return SIZE_MAX;
  const size_t input = static_cast<size_t>(Bytes) * productdata::kAddressSpacePerInputByte;
  return input + std::min(input, productdata::kAddressSpaceBeyondInput);
}

// The read after the tag check: the rest of the file, decoding and the reader.
int32_t ReadNetwerk(TNetwerk& Netwerk, const std::string& FileName, const std::string& localName,
                    const TInputFile& file, std::string bytes, bool haveAll, uint8_t index, bool byteOrderMark,
                    const std::string& tag, TStringList& Errors, TStringList& Warnings, void* Hook,
                    uint8_t Option) {
  // The model's memory is sized after an input read whole with its head.
  if (TModelArena* arena = CurrentArena(); arena != nullptr && haveAll) arena->ExpectInput(bytes.size());
  // A file that is not valid in the first choice is decoded again in the
  // system code page, so an old file with accented letters still loads.
  // UTF-8 text is taken over as it stands; a file larger than its head is
  // read and split in parts on threads.
  TTextLines lines;
  const bool utf8 = byteOrderMark || VersionReadsUtf8(index);
  if (haveAll) {
    if (!DecodeFileLines(bytes, utf8, lines) && !DecodeFileLines(bytes, false, lines)) {
      AddOpenFailure(Errors, localName);
      return 1;
    }
  } else {
    std::string().swap(bytes);
    const TLoadLines loaded = LoadFileLines(file, utf8, lines);
    if (ChangedWhileRead(file, Errors)) return 1;
    switch (loaded) {
      case TLoadLines::Loaded:
        break;
      case TLoadLines::Unreadable:
        return Unreadable(Errors, localName);
      case TLoadLines::Undecodable:
        AddOpenFailure(Errors, localName);
        return 1;
    }
  }

  // A file whose lines hold NUL bytes (zeros where a crash left them) is no
  // network file, however well it begins: its rest would read as nothing and
  // replace the earlier output with an empty network.
  if (const size_t line = lines.FirstLineWithNul(); line != 0) {
    Errors.push_back(Vertaal("NUL-byte in regel") + " " + std::to_string(line) + ".");
    return 1;
  }

  Netwerk.FileNaam = FileName;
  uint8_t failed = 0;
  const TReaderEntry reader = ReaderOfIndex(index);
  if (!reader) {
    Errors.push_back(Vertaal("Netwerkversie nog niet ondersteund") + ": " + tag);
    failed = 1;
  } else {
    // A reader reads the lines in file order and copies what it keeps of
    // them, so the text it has read may go while it reads the rest.
    lines.AllowDiscarding();
    reader(lines, Netwerk, Errors, Warnings, failed, Hook, Option);
    if (failed == 0 && Option == 0) {
      const size_t before = Errors.size();
      ReportObjectsThatWouldBeLost(Netwerk, Errors);
      if (Errors.size() != before) failed = 1;
    }
  }
  return failed == 0 ? 0 : 2;
}

}  // namespace

bool UrlToLocalName(const std::string& FileName, std::string& LocalName) {
  LocalName = FileName;
  return true;
}

int32_t LoadNetwerk(TNetwerk& Netwerk, const std::string& FileName, TStringList& Errors, TStringList& Warnings,
                    void* Hook, uint8_t Option) {
  Errors.clear();
  Warnings.clear();

  std::string localName = FileName;
  if (IsUrl(FileName)) UrlToLocalName(FileName, localName);

  // The version tag and the "NETWORK" line are recognised from the raw bytes,
  // so that a UTF-8 byte-order mark shows as the three bytes EF BB BF. The
  // head and, when the head is not all of it, the whole file are read
  // through one handle, whose stamp at the end must be the one it had when
  // opened.
  TInputFile file;
  if (!file.Open(localName)) return Unreadable(Errors, localName);
  std::string bytes;
  bool haveAll = false;
  const bool headRead = ReadFileHead(file, kHeadBytes, bytes, haveAll);
  // A head read that failed, or that read the whole file, is the last read.
  if ((!headRead || haveAll) && ChangedWhileRead(file, Errors)) return 1;
  if (!headRead) return Unreadable(Errors, localName);
  size_t pos = 0;
  std::string tag;
  NextDataToken(bytes, pos, tag);
  bool byteOrderMark = false;
  if (tag.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    tag.erase(0, 3);
    byteOrderMark = true;
  }

  const uint8_t index = VersionIndexOfTag(tag);
  if (index == 0) {
    // Messages are text: the tag's bytes are taken in the system code page.
    ClassifyUnknownTag(EchoText(SystemCodePageToUtf8(tag)), Errors);
    return 1;
  }

  std::string second;
  if (!NextDataToken(bytes, pos, second) || second != "NETWORK") {
    Errors.push_back(Vertaal("Geen netwerkbestand") + ".");
    return 1;
  }

  // Under a limit of the address space the call's share is sized after the
  // input: its model, and the threads its read and save have use for.
  if (TCallMemory* call = CurrentCallMemory())
    call->ExpectModel(ModelBytesOfInput(file.Size()),
                      static_cast<size_t>(std::clamp<uint64_t>(file.Size() / kInputBytesPerThread, 1, 16)));
  try {
    return ReadNetwerk(Netwerk, FileName, localName, file, std::move(bytes), haveAll, index, byteOrderMark, tag,
                       Errors, Warnings, Hook, Option);
  } catch (const std::bad_alloc&) {
    return NoMemory(Errors, Warnings);
  } catch (const std::length_error&) {
    return NoMemory(Errors, Warnings);
  } catch (const ETooManyLines& e) {
    return TooManyLines(Errors, e.Most);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
