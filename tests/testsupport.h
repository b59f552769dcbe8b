// Shared helpers of the reader and writer tests: fixture files, reading a
// network from text, and a network that frees itself.
#pragma once

#include <gtest/gtest.h>

#ifndef _WIN32
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "entry/networkfile.h"
#include "formats/common/kwreader.h"
#include "formats/common/versions.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/soort.h"
#include "platform/files.h"
#include "platform/guid.h"
#include "platform/seam.h"
#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// The path of a file under tests/data.
inline std::string FixturePath(std::string_view Relative) {
  return std::string(NORVATH_TEST_DATA_DIR) + "/" + std::string(Relative);
}

// A short text from a fixed-seed generator: below MaxLength bytes, each one
// of Alphabet. Seed moves on with every call, so a loop gets a new text each
// time and the same texts in every run.
inline std::string RandomText(uint32_t& Seed, std::string_view Alphabet, size_t MaxLength) {
  std::string text;
  Seed = Seed * 1664525u + 1013904223u;
  const size_t length = (Seed >> 24) % MaxLength;
  for (size_t k = 0; k < length; ++k) {
    Seed = Seed * 1664525u + 1013904223u;
    text += Alphabet[(Seed >> 16) % Alphabet.size()];
  }
  return text;
}

#ifndef _WIN32
// Runs Body in a child process whose address space is limited to LimitBytes
// (none for 0), so that the limit goes with the child, and returns the
// child's exit code, which Body returns (-1: no child could be had, -2: the
// child did not exit, a signal ended it).
template <class F>
int InChildUnderLimit(size_t LimitBytes, F&& Body) {
  std::fflush(stdout);  // what is buffered is written once, not by both
  const pid_t child = ::fork();
  if (child == -1) return -1;
  if (child == 0) {
    const rlimit lim{LimitBytes == 0 ? RLIM_INFINITY : LimitBytes, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &lim) != 0) ::_exit(100);
    ::_exit(Body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -2;
  return WEXITSTATUS(status);
}
#endif

// An integer of a test's own table: the whole text must be one, or the test
// fails here rather than on a value read wrongly.
inline int IntOf(std::string_view Text) {
  int Value = 0;
  const char* const End = Text.data() + Text.size();
  const auto Parsed = std::from_chars(Text.data(), End, Value);
  if (Parsed.ec != std::errc() || Parsed.ptr != End) ADD_FAILURE() << "not an integer: '" << Text << "'";
  return Value;
}

// The lines of a UTF-8 text (CR LF, LF or CR line ends).
inline TTextLines TextLines(std::string_view Text) { return SplitLines(Text); }

// The texts of a list (errors, warnings) as a vector, for comparisons.
inline std::vector<std::string> Strings(const TStringList& List) {
  return std::vector<std::string>(List.begin(), List.end());
}

// The lines of a UTF-8 fixture file; empty when it cannot be read.
inline TTextLines FixtureLines(std::string_view Relative) {
  std::string bytes;
  if (!ReadWholeFile(FixturePath(Relative), bytes)) return {};
  return TTextLines::Split(std::move(bytes));
}

// Lines with the first one (the version tag of a fixture) replaced by First.
inline TTextLines WithFirstLine(const TTextLines& Lines, std::string_view First) {
  TTextLines out;
  for (size_t i = 0; i < Lines.size(); ++i) out.push_back(i == 0 ? First : Lines[i]);
  return out;
}

struct TNetwerkDeleter {
  void operator()(TNetwerk* N) const { FreeNetwerk(N); }
};
using TNetwerkPtr = std::unique_ptr<TNetwerk, TNetwerkDeleter>;

inline TNetwerkPtr NewNetwerk() { return TNetwerkPtr(CreateNetwerk()); }

// The version a record reader is handed where it looks at none.
inline constexpr TKwReadVersion kRecordReadVersion{.Version = kVersionMax, .UpperCaseTopWords = false, .AfterRead = {}};

// A keyword reader on no lines whose record being read holds Fields behind
// the tag (Rest: the record text behind the tag), for the record readers.
struct TRecordOf {
  TNetwerkPtr Net = NewNetwerk();
  TTextLines Lines;
  TStringList Errors;
  uint8_t Failed = 0;
  TKwReader R{Lines, *Net, Errors, Failed, 0, kRecordReadVersion};
  bool Bad = false;

  explicit TRecordOf(TFieldDict Fields, std::string_view Rest = {}) {
    R.Fields = std::move(Fields);
    R.RecordText = Rest;
  }
  TRec Rec() { return TRec{R, Bad}; }
};

// A presentation of class TPres on Sheet with the look the factories give it.
template <class TPres>
std::unique_ptr<TPres> NewDrawnPresentation(TSheet* Sheet) {
  auto P = std::make_unique<TPres>();
  P->Sheet = Sheet;
  P->Grootte = 1;
  P->Dikte = 1;
  P->TekstGrootte = 10;
  return P;
}

// The clock of the writer tests (day 46009 at noon) and numbered new GUIDs
// (E0000001, E0000002 ...).
class TFixedClockSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46009.5; }
  TGUID NewGUID() override { return TGUID{0xE0000000u + ++Count, 0, 0, {}}; }
  int32_t Random(int32_t) override { return 0; }

 private:
  uint32_t Count = 0;
};

// The outcome of one read.
struct TReadResult {
  TNetwerkPtr Netwerk;
  TStringList Errors;
  TStringList Warnings;
  uint8_t Failed = 0;
};

// Reads Lines with a reader entry (such as ReaderOf(K912)).
template <class Entry>
TReadResult ReadWith(Entry ReadNetwerk, const TTextLines& Lines) {
  TReadResult r;
  r.Netwerk = NewNetwerk();
  ReadNetwerk(Lines, *r.Netwerk, r.Errors, r.Warnings, r.Failed, nullptr, 0);
  return r;
}

// The same, expecting a clean read: no failure and no error (the errors
// listed in the failure message).
template <class Entry>
TReadResult ReadClean(Entry ReadNetwerk, const TTextLines& Lines, std::string_view What) {
  TReadResult R = ReadWith(ReadNetwerk, Lines);
  EXPECT_EQ(R.Failed, 0) << What;
  std::string Errors;
  for (const std::string& E : R.Errors) Errors += E + "\n";
  EXPECT_TRUE(R.Errors.empty()) << What << ":\n" << Errors;
  return R;
}

// Every entry under a directory, by relative name: a file with its bytes, a
// directory marked as such. Two snapshots compare what a save or a call left.
inline std::map<std::string, std::string> DirectorySnapshot(const std::filesystem::path& Dir) {
  std::map<std::string, std::string> Out;
  for (const auto& E : std::filesystem::recursive_directory_iterator(Dir)) {
    const std::string Name = std::filesystem::relative(E.path(), Dir).string();
    if (E.is_directory()) {
      Out[Name] = "<directory>";
    } else {
      std::string Bytes;
      Out[Name] = ReadWholeFile(E.path().string(), Bytes) ? Bytes : "<unreadable>";
    }
  }
  return Out;
}

// Makes the Nth file step of writing and replacing files (counted from 0)
// fail with Error; the reads of an input and of an access, the setting of
// an ACL, the locks and the opens run, uncounted. With
// NoLinks every link fails as on a file system without hard links, with
// NoExchange every exchange of two names as on one that has no such step
// (ExchangeError: EINVAL, or EPERM as a sandbox refuses the call), every link of the file named LinkRefused as for a file of
// another owner, and every rename onto ReplaceRefused while that name holds
// the file HeldFile, as on Windows for a file held open (EACCES), uncounted.
class TFailNthFileStep : public TFileFaults {
 public:
  TFailNthFileStep(int N, int Error, bool NoLinks = false) : N(N), Error(Error), NoLinks(NoLinks) {}
  // The steps that run uncounted.
  static bool Uncounted(TFileStep Step) {
    return Step == TFileStep::Read || Step == TFileStep::Lock || Step == TFileStep::LockOpen ||
           Step == TFileStep::Access || Step == TFileStep::Open || Step == TFileStep::DuplicateDescriptor ||
           Step == TFileStep::MoveDescriptor || Step == TFileStep::ReadAccess;
  }
  int Fault(TFileStep Step, const std::string& Name) override {
    if (Uncounted(Step)) return 0;
    if (Step == TFileStep::Link && (NoLinks || Name == LinkRefused)) return EPERM;
    if (Step == TFileStep::Exchange && NoExchange) return ExchangeError;
    if (Step == TFileStep::Rename && Name == ReplaceRefused && IdentityOf(Name) == HeldFile) return EACCES;
    if (Count++ != N) return 0;
    Fired = true;
    FiredStep = Step;
    return Error;
  }
  int N, Error;
  bool NoLinks;
  bool NoExchange = false;
  int ExchangeError = EINVAL;
  std::string LinkRefused, ReplaceRefused;
  TFileIdentity HeldFile;
  int Count = 0;
  bool Fired = false;
  TFileStep FiredStep{};
};

// A fresh directory of a test's own (created exclusively) under Base, the
// temporary directory unless given, removed at the end.
class TOwnDirectory {
 public:
  explicit TOwnDirectory(std::string_view Prefix, const std::filesystem::path& Base = {}) {
    const std::filesystem::path Under = Base.empty() ? std::filesystem::temp_directory_path() : Base;
    std::random_device Random;
    do Path = Under / (std::string(Prefix) + "-" + std::to_string(Random()));
    while (!std::filesystem::create_directory(Path));
  }
  ~TOwnDirectory() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  TOwnDirectory(const TOwnDirectory&) = delete;
  TOwnDirectory& operator=(const TOwnDirectory&) = delete;
  std::filesystem::path Path;
};

#ifndef _WIN32
// Runs Body in a child process that has taken the identity of the user Uid,
// of the group of the same number and of Groups beside it (the caller is
// root), and gives the child's exit code (Body's result, at most 99); 100
// where the child could not become that user, -1 where it did not end by
// exiting.
template <class FBody>
int ExitCodeAsUser(uid_t Uid, const std::vector<gid_t>& Groups, FBody&& Body) {
  const pid_t Child = ::fork();
  if (Child < 0) return -1;
  if (Child == 0) {
    if (::setgroups(Groups.size(), Groups.data()) != 0 || ::setgid(Uid) != 0 || ::setuid(Uid) != 0) ::_exit(100);
    ::_exit(Body());
  }
  int Status = 0;
  return ::waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Whether the user Uid (of the group of the same number) may search Dir and
// every directory above it, as a child process that takes that user's
// identity finds.
inline bool ReachableBy(const std::filesystem::path& Dir, uid_t Uid) {
  const std::string Name = Dir.string();
  return ExitCodeAsUser(Uid, {}, [&] { return ::access(Name.c_str(), X_OK) == 0 ? 0 : 1; }) == 0;
}

// Where a test that acts as the user Uid makes its directories: the
// temporary directory where that user can reach it (one of mode 0700, as
// mktemp -d makes for TMPDIR, it cannot), else /tmp or /var/tmp; empty where
// none of them will do, and the test skips.
inline std::filesystem::path TemporaryDirectoryFor(uid_t Uid) {
  std::error_code Ignored;
  const std::filesystem::path Bases[] = {std::filesystem::temp_directory_path(Ignored), "/tmp", "/var/tmp"};
  for (const std::filesystem::path& Base : Bases)
    if (!Base.empty() && std::filesystem::is_directory(Base, Ignored) && ReachableBy(Base, Uid)) return Base;
  return {};
}

// Whether another thread finds a stream's lock free (and lets it go again).
inline bool LockFreeElsewhere(FILE* Stream) {
  bool Free = false;
  std::thread([&] {
    Free = ::ftrylockfile(Stream) == 0;
    if (Free) ::funlockfile(Stream);
  }).join();
  return Free;
}
#endif

// The first line that differs between two texts, for a failure message.
inline std::string FirstDifference(const std::string& A, const std::string& B) {
  const TTextLines LA = TextLines(A);
  const TTextLines LB = TextLines(B);
  for (size_t I = 0; I < LA.size() || I < LB.size(); ++I) {
    const std::string a(I < LA.size() ? LA[I] : "<end>");
    const std::string b(I < LB.size() ? LB[I] : "<end>");
    if (a != b) return "line " + std::to_string(I + 1) + ":\n first:  " + a + "\n second: " + b;
  }
  return "same lines, different line ends";
}

// A fixed clock, so that the save date of [PROPERTIES] is the same in every
// output, and numbered GUIDs should anything ask for a new one.
class TFixedSeam : public TPlatformSeam {
 public:
  TDateTime Now() override { return 46000.75; }
  TGUID NewGUID() override { return TGUID{0xFEED0000u + ++Count, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}}; }
  int32_t Random(int32_t) override { return 0; }
  uint32_t Count = 0;
};

// The number of objects in every list the readers fill, per kind where a
// list holds several kinds.
using TCounts = std::map<std::string, int32_t>;

inline TCounts CountObjects(const TNetwerk& N) {
  TCounts C;
  C["sheets"] = static_cast<int32_t>(N.SheetLijst.size());
  C["nodes"] = static_cast<int32_t>(N.KnoopLijst.size());
  C["branches"] = static_cast<int32_t>(N.TakLijst.size());
  for (const auto& T : N.TakLijst) ++C["branch kind " + std::to_string(static_cast<int>(GetTakSoort(T.get())))];
  C["three-winding transformers"] = static_cast<int32_t>(N.DwTrafoLijst.size());
  for (const auto& K : N.KnoopLijst) {
    C["elements at " + K->Naam] = static_cast<int32_t>(K->ElementLijst.size());
    for (const auto& E : K->ElementLijst)
      ++C["element kind " + std::to_string(static_cast<int>(GetElementSoort(E.get())))];
  }
  C["secondaries"] = static_cast<int32_t>(N.SecundairLijst.size());
  for (const auto& S : N.SecundairLijst)
    ++C["secondary kind " + std::to_string(static_cast<int>(GetSecundairSoort(S.get())))];
  C["texts"] = static_cast<int32_t>(N.TekstLijst.size());
  C["frames"] = static_cast<int32_t>(N.KaderLijst.size());
  C["legends"] = static_cast<int32_t>(N.LegendaLijst.size());
  C["selections"] = static_cast<int32_t>(N.SelectieLijst.size());
  C["variants"] = static_cast<int32_t>(N.VariantLijst.size());
  C["scenarios"] = static_cast<int32_t>(N.ScenarioLijst.size());
  C["mutuals"] = static_cast<int32_t>(N.MutueelLijst.size());
  C["rail systems"] = static_cast<int32_t>(N.RailsysteemLijst.size());
  C["dynamic cases"] = static_cast<int32_t>(N.DynamischenCasusLijst.size());
  C["own characteristics"] = static_cast<int32_t>(N.EigenKarakteristiekLijst.size());
  C["behaviours"] = static_cast<int32_t>(N.GedragLijst.size());
  C["growths"] = static_cast<int32_t>(N.GroeiLijst.size());
  C["profiles"] = static_cast<int32_t>(N.PatroonLijst.size());
  C["cases"] = static_cast<int32_t>(N.Cases.size());
  return C;
}

// The note of every object that has one, keyed by the object's GUID. The
// checks write their repairs into these notes.
using TNotes = std::map<std::string, std::string>;

inline TNotes CollectNotes(const TNetwerk& N) {
  TNotes Notes;
  for (const auto& K : N.KnoopLijst) {
    Notes[GUIDToString(K->GUID)] = K->Notitie;
    for (const auto& E : K->ElementLijst) Notes[GUIDToString(E->GUID)] = E->Notitie;
  }
  for (const auto& T : N.TakLijst) Notes[GUIDToString(T->GUID)] = T->Notitie;
  for (const auto& D : N.DwTrafoLijst) Notes[GUIDToString(D->GUID)] = D->Notitie;
  for (const auto& S : N.SecundairLijst) Notes[GUIDToString(S->GUID)] = S->Notitie;
  return Notes;
}

// The line every Dorv read adds to a battery's note: no Dorv file holds the
// inverter's voltage, so each read finds 0, which the battery check resets
// to the node's voltage and notes. Text without those lines and their
// separators (CR LF in a note, U+0014 in a file's "#Note" record), to compare
// networks or files read a different number of times.
inline std::string WithoutInverterUnomNotes(std::string Text) {
  static constexpr std::string_view kLine = "Aanpassing van Inverter.Unom: 0 --> ";
  for (size_t At = Text.find(kLine); At != std::string::npos; At = Text.find(kLine, At)) {
    size_t From = At;
    size_t To = std::min(Text.find_first_of("\r\x14", At), Text.size());
    if (To < Text.size() && Text[To] == '\x14')
      ++To;
    else if (From > 0 && Text[From - 1] == '\x14')
      --From;
    else if (From >= 2 && Text.compare(From - 2, 2, "\r\n") == 0)
      From -= 2;
    else if (From == 0 && Text.compare(To, 2, "\r\n") == 0)
      To += 2;
    Text.erase(From, To - From);
    At = From;
  }
  return Text;
}

// The notes of N without the lines every Dorv read adds to a battery's.
inline TNotes CollectNotesWithoutInverterUnom(const TNetwerk& N) {
  TNotes Notes = CollectNotes(N);
  for (auto& [Guid, Note] : Notes) Note = WithoutInverterUnomNotes(Note);
  return Notes;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
