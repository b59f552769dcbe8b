// The positional secondary sections of Ketmar 9.4 and 9.5: measure fields,
// load switches, fuses, circuit breakers and indicators; the field test of
// each family, the breaker's protection records, and its references to other
// breakers, resolved after the last line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/ketmar/versions.h"
#include "formats/common/kwwriter.h"
#include "model/data.h"
#include "model/deleted.h"
#include "platform/errors.h"
#include "netdump.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;

// Each zero brings its own leading space, so the result can be appended straight after a token:
// Zeros(3) gives " 0 0 0", and Zeros(0) gives an empty string.
std::string Zeros(int N) {
  std::string s;
  for (int i = 0; i < N; ++i) s += " 0";
  return s;
}

// The presentation record that ends a secondary object in these texts. It names sheet 1, the sheet
// that Network() declares, and takes its own line, so it must follow a finished record.
const std::string kPres = "#9 1 10 0 0 1 1 0 0 10 Arial 0 0 0 0 0 0 0\n";

// Nodes 1, 2 and 250000 drawn on sheet 1; lines 1 and 3 from node 1 to 2,
// line 2 from node 2 to 250000; a transformer load on node 2.
std::string Network() {
  // The order of the sections matters: sheet, nodes, then the branches that name those nodes.
  // Read() puts this text before the secondary sections, so a host such as L1 or N1 has already
  // been read when a switch or fuse refers to it.
  std::string s = "[SHEET]\n#1 1 Net 0 0 100 100\n[NODE]\n";
  for (const char* nr : {"1", "2", "250000"})
    s += std::string("#1 ") + nr + " 45000 0 0 0 N" + nr + " '' '' 10 1 '' ''" + Zeros(19) +
         "\n#9 1 0 0 1 0 1 1 0 0 10 Arial" + Zeros(12) + "\n";
  s += "[LINE]\n";
  // Each literal holds a one-digit line number, a space and the two node numbers. line[0] is the
  // number and line + 2 skips to the nodes: "2 2 250000" gives number 2, nodes "2 250000" and name
  // V2. A line number of two digits would break this split.
  for (const char* line : {"1 1 2", "2 2 250000", "3 1 2"})
    s += std::string("#1 ") + line[0] + " 45000 0 0 0 " + (line + 2) + " V" + line[0] +
         " 1 1 '' '' 0 '' '' 0 0 0 0 0 0\n#2 0.1 0.1 0 0.3 0.3 0 200 0 0 10 40 80 160 1000 d\n"
         "#9 1 0 1 1 0 0 10 Arial" +
         Zeros(15) + " # 0 0 ## 200 0\n";
  // This is load 1 on node 2, with the node number first in the "#1". The tests therefore name it
  // as host by the token F2.1.
  s += "[TRANSFORMERLOAD]\n#1 2 1 45000 0 0 0 T 1 ''" + Zeros(6) +
       " 0.1 0.05 0 0 0 0.2 0.1 0 0.3 0 1 2 3 T1 0 ''\n#2 TT 0.4 10 0.4 4 3 1 d yn 5 1 1 -2 0 2\n"
       "#9 1 40 50 1 1 1 1 0 10 Arial" +
       Zeros(10) + "\n";
  return s;
}

// The first eight fields of a secondary "#1", without a trailing space or line end, so the
// caller's own fields must begin with a space. Host is a reference token: N1 is a node, L1 a line,
// F2.1 a transformer load and <1 a breaker. The tests pass Side 0 for a node, and 1 or 2 for an
// end of a branch.
std::string Head(const std::string& Nr, const std::string& Name, const std::string& Host, int Side) {
  return "#1 " + Nr + " 45000 0 0 0 " + Name + " " + Host + " " + std::to_string(Side);
}
// After the head come four groups of a number and two texts: the voltage transformer, then three
// current transformers. The builders form the object's name from a prefix and Nr, here MV1 for
// number 1, and the tests look objects up by that name.
std::string Meetveld(const std::string& Nr, const std::string& Host, int Side) {
  return "[MEASURE FIELD]\n" + Head(Nr, "MV" + Nr, Host, Side) + " 1 '' '' 0 '' '' 0 '' '' 0 '' ''\n" + kPres;
}
std::string LoadSwitch(const std::string& Nr, const std::string& Host, int Side) {
  return "[LOAD SWITCH]\n" + Head(Nr, "LS" + Nr, Host, Side) + " 0 0 0 0 ''\n" + kPres;
}
std::string Fuse(const std::string& Nr, const std::string& Host, int Side) {
  return "[FUSE]\n" + Head(Nr, "Z" + Nr, Host, Side) + " ''\n" + kPres;
}
// Eight fields follow the head, which makes 16 in all. MeasureFieldRecords drops the last one to
// get a refused record.
std::string Indicator(const std::string& Nr, const std::string& Host, int Side) {
  return "[INDICATOR]\n" + Head(Nr, "KV" + Nr, Host, Side) + " 100 1 0.1 20 0.3 0.2 1 0\n" + kPres;
}
// A breaker with every protection absent; Records follow its "#1".
std::string Breaker(const std::string& Nr, const std::string& Host, int Side, const std::string& Records = "") {
  // After eight numbers and a text come five groups of six fields, one for each of Stroom1,
  // Stroom2, Aard1, Aard2 and Spanning. The fourth field in a group is the direction. The
  // remaining protections follow, then five closing numbers.
  std::string s = "[CIRCUIT BREAKER]\n" + Head(Nr, "VS" + Nr, Host, Side) + Zeros(8) + " ''";
  for (int i = 0; i < 5; ++i) s += " 0 0 '' 0 0 ''";
  s += " 0 0 '' 0 0 '' '' 0 0 '' '' 0 0 '' 0 0 '' 0 0 ''" + Zeros(5) + "\n";
  // Records must be whole lines ending in a line break, because they stand directly between the
  // "#1" and the presentation.
  return s + Records + kPres;
}

// Tag is written as the first line of the text and also picks the reader, so the two agree. A tag
// other than K9.4 goes to the 9.5 reader.
TReadResult Read(std::string_view Tag, const std::string& Body) {
  return ReadWith(Tag == "K9.4" ? ReaderOf(K94) : ReaderOf(K95),
                  TextLines(std::string(Tag) + "\nNETWORK\n" + Network() + Body));
}

// Finds the first secondary object with this name, whatever its kind, and only then casts it to T.
// The network still owns the object, so the pointer is valid only while the TReadResult that holds
// the network lives. A name not found gives nullptr, which the refusal tests rely on.
template <class T>
T* Secundair(const TNetwerk& N, const std::string& Naam) {
  for (const auto& s : N.SecundairLijst)
    if (s->Naam == Naam) return CheckedCast<T>(s.get());
  return nullptr;
}

// The field cases of the finish: which refusal (a message ending), or none.
TEST(PosReadSecundair, FieldTests) {
  struct Case {
    const char* Name;
    std::string Body;
    std::string Refused;  // the name refused, empty: all kept
    // Compared with ends_with, so the trailing blank after the semicolon is part of the expected
    // text. The number and value errors in the later tests end in a bare semicolon.
    std::string Ending;
  } cases[] = {
      {"two switches at one end", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L1", 1), "LS2",
       ": reeds schakelaar in veld; "},
      {"a switch and a fuse at one end", LoadSwitch("1", "L1", 1) + Fuse("1", "L1", 1), "", ""},
      {"a breaker after a fuse", Fuse("1", "L1", 1) + Breaker("1", "L1", 1), "VS1", ": reeds beveiliging in veld; "},
      {"a breaker after a switch", LoadSwitch("1", "L1", 2) + Breaker("1", "L1", 2), "VS1",
       ": reeds schakelaar in veld; "},
      {"a fuse after a breaker", Breaker("1", "L1", 2) + Fuse("1", "L1", 2), "Z1", ": reeds beveiliging in veld; "},
      {"switches on both sides of a line", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L1", 2), "", ""},
      {"switches on two lines between the same nodes", LoadSwitch("1", "L1", 1) + LoadSwitch("2", "L3", 1), "", ""},
      {"two measure fields on a node", Meetveld("1", "N1", 0) + Meetveld("2", "N1", 0), "", ""},
      {"two measure fields at side 2 of a transformer load", Meetveld("1", "F2.1", 2) + Meetveld("2", "F2.1", 2), "",
       ""},
      {"two measure fields at side 1 of a line", Meetveld("1", "L1", 1) + Meetveld("2", "L1", 1), "MV2",
       ": reeds meetveld in veld; "},
      {"a measure field and an indicator at one end", Meetveld("1", "L1", 1) + Indicator("1", "L1", 1), "", ""},
      {"two indicators at one end", Indicator("1", "L1", 1) + Indicator("2", "L1", 1), "KV2",
       ": reeds kortsluitverklikker in veld; "},
      {"a switch at node 250000", LoadSwitch("1", "L2", 2) + LoadSwitch("2", "L2", 2), "LS2",
       ": reeds schakelaar in veld; "},
      {"an indicator on a node", Indicator("1", "N1", 0), "KV1", "in foutief objectsoort; "},
      {"a host later in the file", LoadSwitch("1", "L9", 1), "LS1", "in-object niet toegekend; "},
      {"a breaker as host", Breaker("1", "L1", 1) + LoadSwitch("1", "<1", 1), "LS1", "in foutief objectsoort; "},
  };
  for (const Case& c : cases) {
    for (const char* tag : {"K9.4", "K9.5"}) {
      TReadResult r = Read(tag, c.Body);
      if (c.Refused.empty()) {
        EXPECT_EQ(r.Errors, TStringList{}) << c.Name;
        continue;
      }
      // Errors[0] is read below, so a wrong count has to stop here. ASSERT leaves the whole test,
      // and the remaining cases then do not run.
      ASSERT_EQ(r.Errors.size(), 1u) << c.Name;
      EXPECT_EQ(r.Failed, 1) << c.Name;
      const std::string& e = r.Errors[0];
      // The " {" after the name makes the match exact at its end: LS2 does not match a message
      // about LS20.
      EXPECT_NE(e.find(c.Refused + " {"), std::string::npos) << c.Name << ": " << e;
      EXPECT_TRUE(e.ends_with(c.Ending)) << c.Name << ": " << e;
      // The refused object must also be absent from the network, not just reported. The lookup
      // uses the base type because the refused kind differs from case to case.
      EXPECT_EQ(Secundair<TSecundair>(*r.Netwerk, c.Refused), nullptr) << c.Name;
    }
  }
}

// Numbers: a load switch's table reaches 199999, the other kinds' 99999; a
// number taken is refused.
TEST(PosReadSecundair, Numbers) {
  TReadResult r = Read("K9.5", LoadSwitch("150000", "L1", 1));
  EXPECT_EQ(r.Errors, TStringList{});
  ASSERT_NE(Secundair<TLastSchakelaar>(*r.Netwerk, "LS150000"), nullptr);
  // A number beyond its table ends the read with an exception, so there is no result with an error
  // entry to look at.
  EXPECT_THROW(Read("K9.5", Fuse("150000", "L1", 1)), ERangeError);
  EXPECT_THROW(Read("K9.4", Breaker("100000", "L1", 1)), ERangeError);
  r = Read("K9.4", Indicator("1", "L1", 1) + Indicator("1", "L1", 2));
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": double number;")) << r.Errors[0];
}

// Measure-field records: the transformer types, "#5" without its prefix
// ("Meting op", exact case), "#6" files, a short "#1".
TEST(PosReadSecundair, MeasureFieldRecords) {
  // The "#1" stops after f3, leaving out the last text. "#3" fills current transformer 1 and "#7"
  // fills number 3; number 2 has flag 0 and gets no record. Of the four "#5" lines the first gives
  // "veld 1" with the blanks around it removed, the second an empty entry, the third keeps its
  // lower-case prefix, and the bare "#5" adds nothing.
  const std::string body = "[MEASURE FIELD]\n" + Head("1", "M", "L1", 1) +
                           " 1 f S 1 f1 S1 0 f2 S2 1 f3\n#2 10/0.1 0.5 30\n#3 a b 1 2 3 4 5\n#7 c d 6 7 8 9 10\n"
                           "#5 Meting op  veld 1 \n#5 Meting op\n#5 meting op x\n#5\n#6 f.csv k\n#6 g.csv\n" +
                           kPres;
  TReadResult r = Read("K9.5", body);
  ASSERT_EQ(r.Errors, TStringList{});
  const TMeetveld* m = Secundair<TMeetveld>(*r.Netwerk, "M");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->SpanningMeetTrafo.SpanningMeetTrafoType->Overzetverhouding, "10/0.1");
  EXPECT_EQ(m->StroomMeetTrafo[1].StroomMeetTrafoType->Tthermisch, 5);
  EXPECT_EQ(m->StroomMeetTrafo[3].StroomMeetTrafoType->Klasse, "d");
  EXPECT_EQ(m->StroomMeetTrafo[3].StroomMeetTrafoType->Naam, "");  // missing text: no bad value
  EXPECT_EQ(m->StroomMeetTrafo[3].Functie, "f3");
  EXPECT_EQ(m->Metingen, (TStringList{"veld 1", "", "meting op x"}));
  ASSERT_EQ(m->Metingenbestanden.size(), 2u);
  EXPECT_EQ(m->Metingenbestanden[1].FileNaam, "g.csv");
  EXPECT_EQ(m->Metingenbestanden[1].Kolom, "");
  // An indicator "#1" of 15 fields.
  r = Read("K9.4", "[INDICATOR]\n" + Head("1", "K", "L1", 1) + " 100 1 0.1 20 0.3 0.2 1\n" + kPres);
  // A missing number is refused as an invalid value, unlike the missing text at the end of the
  // measure field's "#1" above.
  ASSERT_EQ(r.Errors.size(), 1u);
  EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
}

// The breaker's "#1" with its info texts up to a TAB, the current-protection
// type records by setting sort, "#6", "#7" zones, "#55" (its last flag
// optional in 9.4 only), "#57" and "#58" in both versions.
TEST(PosReadSecundair, BreakerRecords) {
  std::string head = "[CIRCUIT BREAKER]\n" + Head("1", "VS", "L1", 1) + " 1 0.5 1 1 0.1 0.2 3 1 T";
  // The info text is not quoted and holds a space, so only the TAB ends it. The next token, -1, is
  // then the direction of Stroom1.
  head += " 0 1 twee woorden\t-1 30 A 0 0 '' 1 45 B";
  // The first TAB ends the second number. The second one stands where the info text would begin,
  // so the text is empty and the following 0 is read as the direction.
  head += " 0 0\t\t0 0 C 0 0 '' 0 0 D";
  head += " 0 1 u\t-1 45 E 0 0 '' 0 0 '' F 0 0 '' G 0 0 '' 0 0 '' 0 0 '' 1 0.1 1 1 0.2\n";
  // Sort 0 takes 16 pairs of current and time. Pair i holds i * 100 and 1, so the last current,
  // I[16], is 1600.
  std::string sort0 = "#3 k 400 0.01 0.02 0";
  for (int i = 1; i <= 16; ++i) sort0 += " " + std::to_string(i * 100) + " 1";
  // In "#6" the 3 is Uegroot and the line ends there, so Tegroot stays 0. In "#7" a zone is a
  // flag, a characteristic with its points, an earth-fault flag and a time; an absent zone is only
  // flag and time. Zone 1 reads "1 C 5 0 1". Zone 3 has an earth-fault characteristic P, whose 15
  // zeros make five points of three numbers, then time 3. The tail "0 4 5 6" is the absent zone -1
  // with time 4, then t[4] and t[0].
  const std::string records = head + sort0 + "\n#4 k 400 0.01 0.02 31 1 2 0.3 0.5\n#5 k 1 0 0 5 9 9 9\n" +
                              "#52 k 1 0 0 12 1.1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 -7\n" +
                              "#6 k 10 0 0 8 1 7 0.5 11 1 12 0.5 3\n" +
                              "#7 k 0 0 0 0 0 0 0 0 1 C 5 0 1 1 c 0 1 1 Mho 1 2 3 1 P" + Zeros(15) + " 3 0 4 5 6\n" +
                              "#55 D 0 0 1 0 0 0 0 1 20 1 2 3 4 1\n#57 0.3 0.2 %9\n#58 10 0.1\n" + kPres;
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = Read(tag, records);
    // The same text serves both versions, but its "#55" lacks the last flag. For 9.5 the breaker
    // is refused and the loop moves on, so the field values below are checked for 9.4 only.
    const bool v94 = std::string_view(tag) == "K9.4";
    // 9.5 requires the last flag of "#55".
    if (!v94) {
      ASSERT_EQ(r.Errors.size(), 1u) << tag;
      EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << r.Errors[0];
      continue;
    }
    ASSERT_EQ(r.Errors, TStringList{}) << tag;
    const TVermogenSchakelaar* v = Secundair<TVermogenSchakelaar>(*r.Netwerk, "VS");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Stroom1.Info, "twee woorden");
    EXPECT_EQ(v->Stroom1.Richting, -1);
    EXPECT_EQ(v->Aard1.Info, "");  // a TAB where the text begins
    EXPECT_EQ(v->Spanning.Richting, -1);
    EXPECT_EQ(v->Stroom1.Type_->I[16], 1600);
    EXPECT_EQ(v->Stroom2.Type_->Tgroter, 0.3);  // sort 31: I>>, T>> before m
    EXPECT_EQ(v->Stroom2.Type_->m, 0.5);
    EXPECT_EQ(v->Aard1.Type_->Igroot, 0);  // sort 5 reads nothing more
    EXPECT_EQ(v->Aard2.Type_->Resetmethode, -7);
    EXPECT_EQ(v->Spanning.Type_->Uegroot, 3);
    EXPECT_EQ(v->Spanning.Type_->Tegroot, 0);
    const TDistantieType& d = *v->Distantie.Type_;
    EXPECT_EQ(d.Zone[1].Karakteristiek, U'C');
    ASSERT_EQ(d.Zone[1].Punten.size(), 1u);
    EXPECT_EQ(d.Zone[1].Punten[0].Z, 5);
    // "c" reads no points: the next token is the earth-fault flag.
    EXPECT_EQ(d.Zone[2].Karakteristiek, U'c');
    EXPECT_TRUE(d.Zone[2].Punten.empty());
    EXPECT_EQ(d.t[2], 1);
    EXPECT_EQ(d.Zone[3].Karakteristiek, U'M');
    EXPECT_EQ(d.Zone[3].Punten[0].X, 2);
    EXPECT_EQ(d.Zone[3].AardfoutKarakteristiek, U'P');
    EXPECT_EQ(d.Zone[3].AardfoutPunten.size(), 5u);
    EXPECT_EQ(d.t[3], 3);
    EXPECT_FALSE(d.Zone[-1].Aanwezig);
    EXPECT_EQ(d.t[-1], 4);
    EXPECT_EQ(d.t[4], 5);
    EXPECT_EQ(d.t[0], 6);
    EXPECT_EQ(v->Differentiaal.k4, 4);
    EXPECT_TRUE(v->Differentiaal.Vrijgave);
    EXPECT_FALSE(v->Differentiaal.GeenEigenMeting);
    EXPECT_EQ(v->AardDifferentiaal.dIgroot, 0.3);
    EXPECT_EQ(v->AardDifferentiaal.AnderMeetpunt, nullptr);  // names nothing read
    EXPECT_EQ(v->Vectorsprong.dPhigroot, 10);
    EXPECT_EQ(v->Frequentie.Fgroot, 0);
  }
}

// Short and out-of-range breaker records.
TEST(PosReadSecundair, BreakerRecordFailures) {
  std::string sort0 = "#3 k 400 0.01 0.02 0";
  // 31 values are one short of the 16 pairs that sort 0 needs: the last pair has a current but no
  // time.
  for (int i = 1; i <= 31; ++i) sort0 += " 1";
  const struct {
    const char* Name;
    std::string Records;
  } bad[] = {
      {"sort 0 with 31 values", sort0 + "\n"},
      {"#6 of 11 values", "#6 k 10 0 0 8 1 7 0.5 11 1 12\n"},
      {"#7 without its last time", "#7 k 0 0 0 0 0 0 0 0 0 1 0 2 0 3 0 4 5\n"},
      {"#11 cut short", "#11 1 7\n"},
  };
  // A record that ends too early refuses the breaker with an error entry, and the read itself
  // still returns a result. The values in the next loop throw out of the read instead.
  for (const auto& c : bad) {
    TReadResult r = Read("K9.5", Breaker("1", "L1", 1, c.Records));
    ASSERT_EQ(r.Errors.size(), 1u) << c.Name;
    EXPECT_TRUE(r.Errors[0].ends_with(": invalid value;")) << c.Name << ": " << r.Errors[0];
  }
  // The values lie just outside their ranges or well past them: 200 and -129 for a signed byte
  // (-128 to 127), 40000 and -32769 for a signed 16-bit number (-32768 to 32767). The two "#7"
  // records end where a characteristic is due, the first after the flag of zone 1, the second
  // after its earth-fault flag.
  for (const char* records : {"#5 k 1 0 0 11 1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 200\n",
                              "#5 k 1 0 0 15 1 2 0.3 3 0.1 0.5 20 1 0.95 0.1 -129\n",
                              "#7 k 0 0 0 0 0 0 0 0 1\n", "#7 k 0 0 0 0 0 0 0 0 1 M 1 2 3 1\n",
                              "#11 40000 1 2\n", "#13 1 1\n#13 -32769 1\n"})
    EXPECT_THROW(Read("K9.4", Breaker("1", "L1", 1, records)), ERangeError) << records;
  std::string head = "[CIRCUIT BREAKER]\n" + Head("1", "VS", "L1", 1) + Zeros(8) + " ''";
  for (int i = 0; i < 4; ++i) head += " 0 0 '' 0 0 ''";
  // Four full groups come first, so 128 lands in the direction of the fifth, Spanning, one above
  // the largest signed byte. The range error comes even though the rest of the line is missing.
  EXPECT_THROW(Read("K9.5", head + " 0 0 '' 128 0 ''\n"), ERangeError);
}

// The references of "#11", "#12", "#13" and "#56", resolved after the last
// line: later breakers are found, the lines of one breaker add up, a
// decimal token is a breaker, another token a reference ("$5" is fuse 5).
TEST(PosReadSecundair, BreakerReferences) {
  // Breaker 3 names breakers 4 and 7, which are read after it. "#11" holds triples of own
  // protection, breaker and that breaker's protection: 1 7 2 is kept, while 3 9 1 is dropped
  // because breaker 9 does not exist. In "#12" and "#56" the 0 adds no entry. The five objects
  // stand at five different ends, so the field test refuses none of them.
  const std::string body = Fuse("5", "L3", 2) + Meetveld("4", "L3", 1) +
                           Breaker("3", "L1", 1,
                                   "#11 1 7 2 3 9 1\n#12 4 0\n#12 7\n#13 2 7\n#56 7 <4 $5 %4 0\n#57 1 2 %4\n") +
                           Breaker("4", "L1", 2) + Breaker("7", "L2", 1);
  for (const char* tag : {"K9.4", "K9.5"}) {
    TReadResult r = Read(tag, body);
    ASSERT_EQ(r.Errors, TStringList{}) << tag;
    const TNetwerk& N = *r.Netwerk;
    auto* v3 = Secundair<TVermogenSchakelaar>(N, "VS3");
    auto* v4 = Secundair<TVermogenSchakelaar>(N, "VS4");
    auto* v7 = Secundair<TVermogenSchakelaar>(N, "VS7");
    auto* z5 = Secundair<TSmeltVeiligheid>(N, "Z5");
    auto* m4 = Secundair<TMeetveld>(N, "MV4");
    ASSERT_EQ(v3->BlokkeerBeveiligingen.size(), 1u);  // no breaker 9
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BeveiligingIndex, 1);
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BlokkeerSchakelaar, v7);
    EXPECT_EQ(v3->BlokkeerBeveiligingen[0].BlokkeerBeveiligingIndex, 2);
    EXPECT_EQ(v3->ReserveSchakelaars, (TRefList<TVermogenSchakelaar>{v4, v7}));
    ASSERT_EQ(v3->MeeneemSchakelaars.size(), 1u);
    EXPECT_EQ(v3->MeeneemSchakelaars[0].MeeneemSchakelaar, v7);
    // The order is that of the tokens: 7 and <4 are breakers, $5 is the fuse and %4 the measure
    // field.
    EXPECT_EQ(v3->Differentiaal.AndereMeetpunten, (TRefList<TSecundair>{v7, v4, z5, m4}));
    EXPECT_EQ(v3->AardDifferentiaal.AnderMeetpunt, m4);
    EXPECT_FALSE(v3->DevObject[1].Parked);
  }
  // "#56" naming a node: the invalid cast after the last line.
  EXPECT_THROW(Read("K9.5", Breaker("1", "L1", 1, "#56 N1\n")), EInvalidCast);
  // "#57" names only what was read before it.
  TReadResult r = Read("K9.5", Breaker("1", "L1", 1, "#57 1 2 <2\n") + Breaker("2", "L1", 2));
  // Breaker 2 comes after the "#57" that names it, so the reference stays null, and this is not
  // reported as an error. In the body above, %4 is found because measure field 4 precedes breaker
  // 3.
  ASSERT_EQ(r.Errors, TStringList{});
  EXPECT_EQ(Secundair<TVermogenSchakelaar>(*r.Netwerk, "VS1")->AardDifferentiaal.AnderMeetpunt, nullptr);
}

// The fixtures: every secondary kind, 9.4 and 9.5 give the same network.
TEST(PosReadSecundair, Fixtures) {
  TReadResult r94 = ReadWith(ReaderOf(K94), testing::FixtureLines("ketmar/pos/secundair94.knf"));
  TReadResult r95 = ReadWith(ReaderOf(K95), testing::FixtureLines("ketmar/pos/secundair95.knf"));
  ASSERT_EQ(r95.Errors, TStringList{});
  EXPECT_EQ(r94.Errors, TStringList{});
  // The dumps are compared as whole texts, so a difference in any dumped field between the two
  // versions shows up here.
  EXPECT_EQ(testing::DumpNetwerk(*r94.Netwerk), testing::DumpNetwerk(*r95.Netwerk));
  const TNetwerk& N = *r95.Netwerk;
  EXPECT_EQ(N.SecundairLijst.size(), 14u);
  TKnooppunt* n1 = nullptr;
  for (const auto& k : N.KnoopLijst)
    if (k->Nr == 1) n1 = k.get();
  ASSERT_NE(n1, nullptr);
  // The expected list is built from this network's own breakers, and their order, 7, 3, 4, is part
  // of the check.
  EXPECT_EQ(n1->DifferentiaalBeveiliging.VermogenSchakelaars,
            (TRefList<TVermogenSchakelaar>{Secundair<TVermogenSchakelaar>(N, "VS7"),
                                           Secundair<TVermogenSchakelaar>(N, "VS3"),
                                           Secundair<TVermogenSchakelaar>(N, "VS4")}));
  const auto* v3 = Secundair<TVermogenSchakelaar>(N, "VS3");
  EXPECT_EQ(v3->Stroom1.Info, "stroom een");
  // "#12 4 5" then "#12 7": three reserve breakers in that order.
  EXPECT_EQ(v3->ReserveSchakelaars,
            (TRefList<TVermogenSchakelaar>{Secundair<TVermogenSchakelaar>(N, "VS4"),
                                           Secundair<TVermogenSchakelaar>(N, "VS5"),
                                           Secundair<TVermogenSchakelaar>(N, "VS7")}));
  for (const auto& s : N.SecundairLijst) {
    ASSERT_EQ(s->Presentaties.size(), 1u) << s->Naam;
    EXPECT_FALSE(s->Presentaties[0]->Deleted) << s->Naam;
  }
  // Written as K9.12 and read back: the same objects.
  std::string text;
  // The text is written from the 9.5 network only. The dump comparison above already ties the 9.4
  // network to it.
  WriteKeywordNetwerk(N, false, TargetOf(K912), text);
  TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
  ASSERT_EQ(back.Errors, TStringList{});
  // The count shows an object lost or added on the way; the dump then compares the contents.
  EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(N));
  EXPECT_EQ(testing::DumpNetwerk(*back.Netwerk), testing::DumpNetwerk(N));
}

// Every positional fixture, written as K9.12 and read back through the 9.12
// reader, holds the same objects: together they hold every section of both
// versions.
TEST(PosReadSecundair, EveryFixtureReadsBackFromK912) {
  // Five groups in two versions make ten files, with names such as ketmar/pos/net94.knf. A new
  // fixture is covered only when its group is listed here and both version files exist.
  for (const char* group : {"net", "branches", "loads", "machines", "secundair"}) {
    for (const char* v : {"94", "95"}) {
      const std::string name = std::string("ketmar/pos/") + group + v + ".knf";
      TReadResult r = ReadWith(std::string_view(v) == "94" ? ReaderOf(K94) : ReaderOf(K95),
                               testing::FixtureLines(name));
      // A fixture that does not read without errors ends the test here, and the files after it are
      // not tried. A difference in count or dump lets the loop go on.
      ASSERT_EQ(r.Errors, TStringList{}) << name;
      std::string text;
      WriteKeywordNetwerk(*r.Netwerk, false, TargetOf(K912), text);
      TReadResult back = ReadWith(ReaderOf(K912), TextLines(text));
      ASSERT_EQ(back.Errors, TStringList{}) << name;
      EXPECT_EQ(testing::CountObjects(*back.Netwerk), testing::CountObjects(*r.Netwerk)) << name;
      // Both dumps are kept in variables because they are used twice: for the comparison, and for
      // the message that shows where they first differ.
      const std::string a = testing::DumpNetwerk(*r.Netwerk), b = testing::DumpNetwerk(*back.Netwerk);
      EXPECT_EQ(a, b) << name << ": " << testing::FirstDifference(a, b);
    }
  }
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
