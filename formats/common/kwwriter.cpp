// The keyword-writer core: field writers, framing, the composing of a
// target's section order and the save wrapper with its backup.
#include "formats/common/kwwriter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Utils.h"
#include "formats/common/save.h"
#include "model/GUIDutils.h"
#include "model/soort.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/threads.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

constexpr std::string_view CrLf = "\r\n";
// Multi-line texts travel as one line with this character at every line end.
constexpr char NoteLineBreak = '\x14';

// A value that no reader can give back is an error of the caller: the save
// fails loudly instead of writing a text that reads back as something else.
void RequireFinite(std::string_view Key, double Value) {
  if (!std::isfinite(Value))
    throw EConvertError("Cannot write the value of \"" + std::string(Key) + "\": it is not a finite number");
}

// Fields are appended straight to the output, which grows to the whole file,
// so no field costs a temporary text of its own.
void PutKey(std::string& Out, std::string_view Key) {
  Out += Key;
  Out += ':';
}

void PutInt(std::string& Out, int64_t Value) {
  char Buf[24];
  const auto Res = std::to_chars(Buf, Buf + sizeof Buf, Value);
  Out.append(Buf, Res.ptr);
}

}  // namespace

std::string KwNumberText(std::string_view Key, double Value) {
  RequireFinite(Key, Value);
  return FloatToText(Value);
}

// ---- Texts of values ----

std::string KwDateTimeText(TDateTime Value) {
  RequireFinite("date-time", Value);
  if (Value == 0) return "0";
  TDecimalDigits D = DecimalDigitsOf(Value, 15);
  const std::string& Digits = D.Digits;
  const int Count = static_cast<int>(Digits.size());
  std::string Text;
  if (D.Negative) Text += '-';
  // Fixed notation for at most 15 integer digits and a magnitude of at least
  // 0.0001 (0.1 x 10^-3); exponent notation otherwise.
  if (D.PointPos <= 15 && D.PointPos >= -3) {
    if (D.PointPos <= 0) {
      Text += "0.";
      Text.append(static_cast<size_t>(-D.PointPos), '0');
      Text += Digits;
    } else {
      for (int P = 0; P < D.PointPos; ++P) Text += P < Count ? Digits[static_cast<size_t>(P)] : '0';
      if (Count > D.PointPos) {
        Text += '.';
        Text.append(Digits, static_cast<size_t>(D.PointPos), std::string::npos);
      }
    }
  } else {
    Text += Digits[0];
    if (Count > 1) {
      Text += '.';
      Text.append(Digits, 1, std::string::npos);
    }
    Text += 'E';
    const int Exponent = D.PointPos - 1;
    if (Exponent < 0) Text += '-';
    Text += std::to_string(Exponent < 0 ? -Exponent : Exponent);
  }
  return Text;
}

std::string KwColorText(int32_t Value, const TKwTarget& Target) {
  if (Value == -1 && Target.ColorMinusOneAsZero) Value = 0;
  char Buf[12];
  std::snprintf(Buf, sizeof Buf, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(Value)));
  return Buf;
}

// ---- Framing ----

void TKwWriter::WriteText(std::string_view Text) { Out += Text; }

void TKwWriter::WriteLine(std::string_view Text) {
  Out += Text;
  Out += CrLf;
}

void TKwWriter::WriteNewLine() { Out += CrLf; }

void TKwWriter::BeginSection(std::string_view Header) {
  // Takes the name with or without its brackets: "NODE" and "[NODE]" both
  // give the line "[NODE]".
  if (!Header.empty() && Header.front() == '[') {
    WriteLine(Header);
  } else {
    std::string Line;
    Line.reserve(Header.size() + 2);
    Line += '[';
    Line += Header;
    Line += ']';
    WriteLine(Line);
  }
}

void TKwWriter::EndSection() {
  WriteLine("[]");
  WriteNewLine();
}

void TKwWriter::Tag(std::string_view RecordTag) {
  // "#General", "#General " and "General" all give "#General ".
  if (RecordTag.empty() || RecordTag.front() != '#') Out += '#';
  Out += RecordTag;
  if (Out.back() != ' ') Out += ' ';
}

// ---- Field writers ----

// The GUID and the quoted text are put straight into the output's bytes,
// grown once for the whole field: every object writes a few of them.
void TKwWriter::WriteGuidField(std::string_view Key, const TGUID& Value) {
  const size_t At = Out.size();
  Out.resize(At + Key.size() + 2 + GUIDTextLength + 2);
  char* P = Out.data() + At;
  P = std::copy(Key.begin(), Key.end(), P);
  *P++ = ':';
  *P++ = '\'';
  FormatGUID(Value, P);
  P += GUIDTextLength;
  *P++ = '\'';
  *P = ' ';
}

// The text between apostrophes, each CR, LF and apostrophe in it as '_' (as
// QuoteText sanitizes it), so that the field ends where the reader ends it.
void TKwWriter::WriteStringField(std::string_view Key, std::string_view Value) {
  const size_t At = Out.size();
  Out.resize(At + Key.size() + 2 + Value.size() + 2);
  char* P = Out.data() + At;
  P = std::copy(Key.begin(), Key.end(), P);
  *P++ = ':';
  *P++ = '\'';
  for (const char C : Value) *P++ = (C == '\n' || C == '\r' || C == '\'') ? '_' : C;
  *P++ = '\'';
  *P = ' ';
}

void TKwWriter::WriteStringFieldIfChanged(std::string_view Key, std::string_view Value, std::string_view Default) {
  if (Value != Default) WriteStringField(Key, Value);
}

void TKwWriter::WriteRawField(std::string_view Key, std::string_view Value) {
  PutKey(Out, Key);
  for (char C : Value) Out += (C == '\r' || C == '\n') ? ' ' : C;
}

void TKwWriter::WriteNoteField(std::string_view Key, std::string_view Value) {
  std::string& F = Out;
  PutKey(F, Key);
  for (size_t I = 0; I < Value.size(); ++I) {
    const char C = Value[I];
    if (C == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n') {
      F += NoteLineBreak;
      ++I;
    } else if (C == '\r' || C == '\n') {
      F += NoteLineBreak;
    } else {
      F += C;
    }
  }
}

void TKwWriter::WriteDateTimeField(std::string_view Key, TDateTime Value) {
  RequireFinite(Key, Value);
  const std::string Text = KwDateTimeText(Value);
  PutKey(Out, Key);
  Out += Text;
  Out += ' ';
}

void TKwWriter::WriteFloatField(std::string_view Key, double Value) {
  // The number is checked first: a value that cannot be written leaves the
  // output as it was.
  RequireFinite(Key, Value);
  PutKey(Out, Key);
  AppendFloatText(Out, Value);
  Out += ' ';
}

void TKwWriter::WriteFloatFieldIfChanged(std::string_view Key, double Value, double Default) {
  // A NaN differs from every default and so reaches the writer, which refuses it.
  if (!(Value == Default)) WriteFloatField(Key, Value);
}

void TKwWriter::WriteBoolField(std::string_view Key, bool Value) {
  PutKey(Out, Key);
  Out += Value ? "True " : "False ";
}

void TKwWriter::WriteBoolFieldIfChanged(std::string_view Key, bool Value, bool Default) {
  if (Value != Default) WriteBoolField(Key, Value);
}

void TKwWriter::WriteBitField(std::string_view Key, bool Value) {
  PutKey(Out, Key);
  Out += BoolToDigit(Value);
  Out += ' ';
}

void TKwWriter::WriteIntField(std::string_view Key, int32_t Value) {
  PutKey(Out, Key);
  PutInt(Out, Value);
  Out += ' ';
}

void TKwWriter::WriteIntFieldIfChanged(std::string_view Key, int32_t Value, int32_t Default) {
  if (Value != Default) WriteIntField(Key, Value);
}

void TKwWriter::WriteColorField(std::string_view Key, int32_t Value) {
  PutKey(Out, Key);
  Out += KwColorText(Value, Target);
  Out += ' ';
}

void TKwWriter::WriteColorFieldIfChanged(std::string_view Key, int32_t Value, int32_t Default) {
  // The stored value is compared, before -1 is mapped for the target.
  if (Value != Default) WriteColorField(Key, Value);
}

void TKwWriter::WriteCoordinates(const TGeoSerie& Points) {
  if (Points.empty()) return;
  std::string F = "Coordinates:'{";
  for (const auto& P : Points) {
    if (!P) continue;
    F += '(';
    RequireFinite("Coordinates", P->X);
    RequireFinite("Coordinates", P->Y);
    AppendFloatText(F, P->X);
    F += ' ';
    AppendFloatText(F, P->Y);
    F += ") ";
  }
  F += "}' ";
  Out += F;
}

void TKwWriter::WriteCorners(const TOwnedList<THoekPunt>& Corners, std::string_view Prefix) {
  if (Corners.empty()) return;
  Out += Prefix;
  Out += "Corners:'{";
  for (const auto& P : Corners) {
    if (!P) continue;
    Out += '(';
    PutInt(Out, P->X);
    Out += ' ';
    PutInt(Out, P->Y);
    Out += ") ";
  }
  Out += "}' ";
}

// ---- File ----

std::string KwBackupName(const std::string& FileName) { return BackupName(FileName, ".~knf"); }

std::string KwBackupName(const std::string& FileName, const TKwTarget& Target) {
  return BackupName(FileName, Target.BackupExtension);
}

namespace {

constexpr size_t MaxSlices = 64;

// How many steps a composing thread may run ahead of the writing, when the
// texts of written parts are reused. Every step ahead holds a part's text,
// megabytes each; the writing is the slower of the two, so one step per
// thread keeps it fed.
constexpr unsigned ReuseLeadPerThread = 1;

// A new text on several threads is made this large at once: a slice's
// objects at up to a kilobyte each. Grown by doubling instead, every part
// would leave the smaller texts it outgrew behind in its thread's heap; the
// pages of a text the part never reaches are never touched.
constexpr size_t PartTextReserve = KwSliceObjects * 1024;

// Below this many objects the sections are composed one after the other on
// the calling thread: starting threads would cost more than it saves.
constexpr size_t ParallelComposeObjects = 20000;
constexpr unsigned MaxComposeThreads = 16;

size_t ObjectCount(const TNetwerk& N) {
  return N.KnoopLijst.size() + N.TakLijst.size() + N.DwTrafoLijst.size() + N.SecundairLijst.size() +
         N.TekstLijst.size() + N.KaderLijst.size() + N.LegendaLijst.size();
}

}  // namespace

namespace {

// The steps of a section in Slices slices, slice K starting at list position
// FirstOf(K) (the first at 0, the last running to the list's end).
template <class FFirst>
void AddSlices(std::vector<TKwStep>& Steps, size_t Slices, FFirst&& FirstOf, const TKwStep& Write) {
  size_t First = 0;
  for (size_t K = 0; K < Slices; ++K) {
    const size_t Last = K + 1 == Slices ? SIZE_MAX : std::max(First, FirstOf(K + 1));
    Steps.push_back([=](TKwWriter& W) {
      W.SliceFirst = First;
      W.SliceLast = Last;
      W.SliceOpens = K == 0;
      W.SliceCloses = K + 1 == Slices;
      Write(W);
    });
    First = Last;
  }
}

size_t SliceCount(size_t Objects, size_t SliceObjects) {
  return std::clamp<size_t>(Objects / std::max<size_t>(SliceObjects, 1), 1, MaxSlices);
}

}  // namespace

void AddKwSliced(std::vector<TKwStep>& Steps, size_t Objects, size_t ListSize, size_t SliceObjects,
                 const TKwStep& Write) {
  if (Objects == 0) return;  // a section of a kind no object has writes nothing
  const size_t Slices = SliceCount(Objects, SliceObjects);
  AddSlices(Steps, Slices, [&](size_t K) { return ListSize / Slices * K; }, Write);
}

void AddKwSliced(std::vector<TKwStep>& Steps, const TKwKinds& Kinds, int32_t Kind, size_t SliceObjects,
                 const TKwStep& Write) {
  if (Kind < 0 || static_cast<size_t>(Kind) >= Kinds.Count.size()) return;
  const size_t Objects = Kinds.Count[static_cast<size_t>(Kind)];
  const std::vector<size_t>& Marks = Kinds.Marks[static_cast<size_t>(Kind)];
  if (Objects == 0 || Marks.empty()) return;  // a section of a kind no object has writes nothing
  const size_t Slices = SliceCount(Objects, SliceObjects);
  // Slice K starts at the mark at or below its first object; the marks
  // ascend with the list, so the slices follow each other in list order.
  AddSlices(
      Steps, Slices,
      [&](size_t K) { return Marks[std::min(Objects / Slices * K / Kinds.MarkEvery, Marks.size() - 1)]; }, Write);
}

namespace {

// Composes the steps into Parts (see ComposeKeywordParts). With a Write
// function on several threads the calling thread composes only the first
// step and then hands the parts to Write in file order as they are done.
// Unless the parts are kept, a part's text goes back to a small pool once
// it is written, and a later step composes into it: its pages are used
// again instead of fresh ones, and it has grown to a part's size already.
// No step is started more than Lead steps ahead of the writing, so the
// texts in use stay a few per thread; on several threads a new text is
// made a part's size at once (PartTextReserve).
void ComposeParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                  std::vector<std::string>& Parts, size_t SliceObjects,
                  const std::function<void(const std::string&)>* Write, bool KeepParts) {
  const std::vector<TKwStep> steps = Target.Sections(Netwerk, VariantFlag, Target, SliceObjects);
  std::vector<std::string>& parts = Parts;
  parts.assign(steps.size(), std::string());
  std::vector<std::exception_ptr> errors(steps.size());
  // Which parts are done (composed or failed), for the thread that writes;
  // how many are written, the texts free for reuse, and whether the writing
  // has stopped, for the threads that compose.
  std::vector<char> done(steps.size(), 0);
  std::mutex doneMutex;
  std::condition_variable doneChanged;
  std::condition_variable writtenChanged;
  size_t written = 0;
  bool stopped = false;
  std::vector<std::string> pool;
  const bool reuse = Write != nullptr && !KeepParts;
  const unsigned wanted = std::min<unsigned>(Threads, MaxComposeThreads);
  const size_t lead = static_cast<size_t>(ReuseLeadPerThread) * std::max(wanted, 1u);
  auto markDone = [&](size_t i) {
    if (Write == nullptr) return;
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      done[i] = 1;
    }
    doneChanged.notify_one();
  };
  // A text to compose step I into: one given back, once the writing is
  // close enough.
  auto takeText = [&](size_t i) {
    std::string text;
    if (!reuse) return text;
    std::unique_lock<std::mutex> lock(doneMutex);
    writtenChanged.wait(lock, [&] { return i < written + lead || stopped; });
    if (!pool.empty()) {
      text = std::move(pool.back());
      pool.pop_back();
      return text;
    }
    lock.unlock();
    if (wanted > 1) text.reserve(PartTextReserve);
    return text;
  };
  // Hands part I to Write; its text then goes back to the pool.
  auto writePart = [&](size_t i) {
    (*Write)(parts[i]);
    if (!reuse) return;
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      parts[i].clear();
      pool.push_back(std::move(parts[i]));
      parts[i] = std::string();
      ++written;
    }
    writtenChanged.notify_all();
  };
  auto stopWriting = [&]() {
    {
      std::lock_guard<std::mutex> lock(doneMutex);
      stopped = true;
    }
    writtenChanged.notify_all();
  };
  std::atomic<size_t> next{0};
  // Each step writes into its own text; the texts are joined in file order,
  // so the file is the same whichever thread composed which part. An error
  // of a step is kept and the first one in file order is raised, as composing
  // one step after the other would.
  auto compose = [&](size_t i) {
    try {
      TKwWriter W(Target, VariantFlag);
      W.Out = takeText(i);
      steps[i](W);
      parts[i] = std::move(W.Out);
    } catch (...) {
      errors[i] = std::current_exception();
    }
    markDone(i);
  };
  auto work = [&]() {
    for (size_t i = next.fetch_add(1); i < steps.size(); i = next.fetch_add(1)) compose(i);
  };
  // The first step (with the save date from the clock) always runs here.
  next.store(1);
  compose(0);
  // A thread that writes composes nothing more: the helpers are one more.
  const unsigned composers = Write != nullptr && wanted > 1 ? wanted + 1 : wanted;
  std::vector<TThread> helpers(errors[0] || composers < 2 ? 0 : composers - 1);
  // Where no thread can be had, this thread does the rest.
  size_t started = 0;
  while (started < helpers.size() && helpers[started].Start(work)) ++started;
  if (Write != nullptr && started != 0) {
    // Writing up to the first failed step; the helpers compose the rest.
    for (size_t i = 0; i < steps.size(); ++i) {
      {
        std::unique_lock<std::mutex> lock(doneMutex);
        doneChanged.wait(lock, [&] { return done[i] != 0; });
      }
      if (errors[i]) break;
      writePart(i);
    }
    // The steps not yet started find the writing stopped and compose on
    // texts of their own.
    stopWriting();
    for (TThread& t : helpers) (void)t.Join();
  } else {
    if (Write != nullptr) {
      // One thread: each part is written as soon as it is composed.
      stopWriting();
      if (!errors[0]) writePart(0);
      for (size_t i = next.fetch_add(1); i < steps.size() && !errors[i - 1]; i = next.fetch_add(1)) {
        compose(i);
        if (errors[i]) break;
        writePart(i);
      }
      for (size_t i = next.load(); i < steps.size(); ++i) compose(i);
    } else {
      if (!errors[0]) work();
    }
    for (TThread& t : helpers) (void)t.Join();
  }
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace

void ComposeKeywordParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                         std::vector<std::string>& Parts, size_t SliceObjects) {
  ComposeParts(Netwerk, VariantFlag, Target, Threads, Parts, SliceObjects, nullptr, true);
}

void ComposeKeywordParts(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                         std::vector<std::string>& Parts, const std::function<void(const std::string&)>& Write,
                         size_t SliceObjects, bool KeepParts) {
  ComposeParts(Netwerk, VariantFlag, Target, Threads, Parts, SliceObjects, &Write, KeepParts);
}

void ComposeKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, unsigned Threads,
                           std::string& Out, size_t SliceObjects) {
  std::vector<std::string> parts;
  ComposeKeywordParts(Netwerk, VariantFlag, Target, Threads, parts, SliceObjects);
  size_t total = 0;
  for (const std::string& p : parts) total += p.size();
  Out.clear();
  Out.reserve(total);
  for (std::string& p : parts) {
    Out += p;
    std::string().swap(p);
  }
}

unsigned ComposeThreads(const TNetwerk& Netwerk) {
  const size_t objects = ObjectCount(Netwerk);
  if (objects < ParallelComposeObjects) return 1;
  // Each composing thread allocates its texts (platform/threads.h).
  return static_cast<unsigned>(ThreadsForObjects(objects, MaxComposeThreads));
}

void WriteKeywordNetwerk(const TNetwerk& Netwerk, bool VariantFlag, const TKwTarget& Target, std::string& Out) {
  ComposeKeywordNetwerk(Netwerk, VariantFlag, Target, ComposeThreads(Netwerk), Out);
}

bool SaveKeywordNetwerk(TNetwerk& Netwerk, bool VariantFlag, const std::string& FileName, bool Verify,
                        const TKwTarget& Target) {
  // Everything that can raise while composing happens before the disk is
  // touched, so such an error leaves the earlier output where it was.
  MakeGUIDsUnique(&Netwerk);
  if (Target.Prepare != nullptr) Target.Prepare(Netwerk);
  // The parts are written one after the other: the file is never held twice.
  // On several threads each part goes to the new file as soon as it and the
  // ones before it are composed, while the later ones are still being
  // composed. The earlier output is not touched before the last part is
  // composed: an error while composing removes the new file and raises.
  // Composing that runs out of memory on several threads or beside other
  // calls is done once more by this thread alone (platform/threads.h), once
  // the parts and the new file of the first try are gone.
  for (;;) {
    std::exception_ptr shortOfMemory;
    {
      std::vector<std::string> Parts;
      TPartWiseSave Save(FileName, Target.BackupExtension);
      try {
        ComposeKeywordParts(
            Netwerk, VariantFlag, Target, ComposeThreads(Netwerk), Parts,
            [&Save](const std::string& Part) { Save.Write(Part); }, KwSliceObjects, Verify);
      } catch (const std::bad_alloc&) {
        shortOfMemory = std::current_exception();
      } catch (const std::length_error&) {
        shortOfMemory = std::current_exception();
      }
      if (!shortOfMemory) return Save.Finish(Parts, Verify);
    }
    TCallMemory* call = CurrentCallMemory();
    if (call != nullptr) call->ShortOfMemory();
    if (call == nullptr || !call->TryAgainOnOneThread()) std::rethrow_exception(shortOfMemory);
  }
}

}  // namespace norvath::inline NORVATH_PRODUCT
