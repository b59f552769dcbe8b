// What the positional layouts 8.12 to 8.14 cannot give of a network that the
// 8.15 layout gives, what 8.9 to 8.11 cannot give of one that the 8.12
// layout gives, and what 8.6 to 8.8 cannot give of one that the 8.9 layout
// gives, set to what their readers leave, so that dumps of the same network
// in these layouts compare everything else. Used by the area tests
// (nodes, branches, elements, secondary objects) and the whole-network tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/data.h"
#include "model/nieuw.h"
#include "postest.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// What 8.13 and 8.12 do not carry of the special transformer ST1: the control
// kind, the compounding at generation and the set-point curve. Copied from
// the 8.15 read.
inline void MaskSpecialControl(const TNetwerk& From, TNetwerk& To) {
  const auto* a = Named<TSpecialTrafo>(From.TakLijst, "ST1");
  auto* b = Named<TSpecialTrafo>(To.TakLijst, "ST1");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const TSpecialTrafoSpanningsRegeling& s = a->SpanningsRegeling;
  TSpecialTrafoSpanningsRegeling& t = b->SpanningsRegeling;
  t.InstellingSoort = s.InstellingSoort;
  t.Terugc = s.Terugc;
  t.Pmin = s.Pmin;
  t.Umin = s.Umin;
  t.Pmax = s.Pmax;
  t.Umax = s.Umax;
}

// The 8.15 element records with the values an older version cannot give set
// to what its reader leaves: the factory's, or no active filter in 8.12.
inline std::string MaskElements815(std::string Text, std::string_view Version) {
  if (Version == "814") return Text;
  Text = Replaced(Text, {
                            // Hub height, inverter current ratios.
                            {"1 10 1 0 80 W1", "1 10 1 0 30 W1"},
                            {"#2 1 1.1 '' ''", "#2 1 1 '' ''"},
                            {"#2 2 1.1 R", "#2 2 1 R"},
                        });
  if (Version == "813") return Text;
  Text = Replaced(Text, {
                            // The generator's isochronous control and rated
                            // power, the wind turbine's task and power.
                            {"1 0 1 u 0 0.95 0 1 0 2 4 0 0 0 4 2 0 ''", "1 0 0 u 0 0.95 0 1 0 2 4 0 0 0 4 0 0 ''"},
                            {"1 10 1 0 30 W1", "0 10 0 0 30 W1"},
                        });
  // The capacitor's active filter.
  const size_t filter = Text.find("\n#3 0 1 ");
  EXPECT_NE(filter, std::string::npos);
  if (filter != std::string::npos) Text.erase(filter + 1, Text.find('\n', filter + 1) - filter);
  return Text;
}

// The 8.15 secondary records with the values an older version cannot give set
// to what its reader leaves. Text without carriage returns.
inline std::string MaskSecundair815(const std::string& Text, std::string_view Version) {
  std::vector<std::pair<std::string, std::string>> masks = {
      // The output delay of the current-protection types.
      {"ST1k 400 0.02", "ST1k 400 0"},
      {"ST2k 400 0.02", "ST2k 400 0"},
      {"AT1k 100 0.02", "AT1k 100 0"},
      {"AT2k 100 0.02", "AT2k 100 0"},
      {"OTk 100 0.02", "OTk 100 0"},
  };
  // k2 to k4 of the differential protection.
  if (Version != "814")
    masks.push_back({"#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 0.5 0.5 0.5 1", "#55 DTk 1 0.2 0.1 2 0.05 1 20 0.5 0 0 0 1"});
  if (Version == "812") {
    // The earth pick-up current of the distance protection; blocked
    // breakers without indexes; the transfer-trip breakers that 8.12
    // derives from the protection groups.
    masks.push_back({"#7 DTk 0.2", "#7 DTk 0"});
    masks.push_back({"#11 1 7 2", "#11 0 7 0"});
    masks.push_back({"#13 7", "#13 4 7 5"});
  }
  return Replaced(Text, masks);
}


// Text with every occurrence of From replaced by To (at least one must be
// there).
inline std::string ReplacedAll(std::string Text, const std::string& From, const std::string& To) {
  size_t at = Text.find(From);
  EXPECT_NE(at, std::string::npos) << From;
  for (; at != std::string::npos; at = Text.find(From, at + To.size())) Text.replace(at, From.size(), To);
  return Text;
}

// Text without the line that begins with Start.
inline std::string WithoutLine(std::string Text, const std::string& Start) {
  const size_t at = Text.find("\n" + Start);
  EXPECT_NE(at, std::string::npos) << Start;
  if (at != std::string::npos) Text.erase(at + 1, Text.find('\n', at + 1) - at);
  return Text;
}

// The first element of class T and name Naam on the node numbered Nr.
template <class T>
T* ElementAt(const TNetwerk& Netwerk, int32_t Nr, const std::string& Naam) {
  for (const auto& k : Netwerk.KnoopLijst) {
    if (k->Nr != Nr) continue;
    for (const auto& e : k->ElementLijst)
      if (e->Naam == Naam) return CheckedCast<T>(e.get());
  }
  return nullptr;
}

// ---- 8.12 against 8.11, 8.10 and 8.9 (Version "811", "810" or "89") ----

// The 8.12 nodes and network-level objects with what an older version does
// not carry put back to what that version reads: the field's destination and
// information (and before 8.11 its kind), the items' remarks and the own
// characteristics; in 8.9 also the customer, the differential protection and
// Kb to Kt (those of the network's first node, which has neither).
inline void MaskNodes812(TNetwerk& N, std::string_view Version) {
  for (const auto& k : N.KnoopLijst) {
    for (TKnooppuntVeld& v : k->Velden) {
      v.Naar.clear();
      v.Info.clear();
      if (Version != "811") v.Soort.clear();
    }
    if (Version == "89") {
      const TKnooppunt& plain = *N.KnoopLijst[0];
      k->Klant = plain.Klant;
      k->DifferentiaalBeveiliging = plain.DifferentiaalBeveiliging;
      k->Installatie.Kb = 0.5;
      k->Installatie.Kp = 0.0;
      k->Installatie.Kpmax = true;
      k->Installatie.Kt = 1.0;
    }
  }
  for (const auto& v : N.VariantLijst)
    for (const auto& i : v->Items) i->Opmerking.clear();
  for (const auto& s : N.ScenarioLijst)
    for (const auto& i : s->Items) i->Opmerking.clear();
  N.EigenKarakteristiekLijst.clear();
}

// The 8.12 branch records with what an older version cannot give set to what
// its reader leaves: no transformer dynamics; in 8.9 the set points and bands
// of the band limits 0.375 and 0.4375 (10.25 and 10.75, 9.75 and 10.25), the
// two-winding transformer's limits kept in its first load-dependent item with
// the factory's powers, compounding and kind.
inline std::string MaskBranches812(const std::string& Text, std::string_view Version) {
  std::string text = ReplacedAll(Text, "#3 1 1.2 0.5 1 0.1 0.2 0.3\n", "");
  if (Version != "89") return text;
  return Replaced(text, {{" 3 0.41 0.01 0 0 0 0 20 0.4 80 0.41 2\n", " 3 0.40625 0.0625 0 0 0 1 -100 0.375 100 0.4375 2\n"},
                         {" 0 0.41 0.01 0 0 0 0 20 0.4 80 0.41 0\n", " 0 0.40625 0.0625 0 0 0 1 -100 0.375 100 0.4375 0\n"},
                         {"wahr 10 0.1 0 0", "wahr 10 0.5 0 0"},
                         {" 1 1 10.5 0.1 0 0 0\n", " 1 1 10.5 0.5 0 0 0\n"}});
}

// The 8.12 element records with what an older version cannot give set to
// what its reader leaves: no inverter power factor of the motor, no
// generation or PV power of the transformer load, no R/X in the wind
// turbine's "#11" and no "#12"; before 8.11 no PV control selected; 8.9
// keeps the factory's node installation factors.
inline std::string MaskElements812(const std::string& Text, std::string_view Version) {
  std::string text =
      Replaced(Text, {{"0 '' '' 0.9\n", "0 '' ''\n"}, {" 0.2 0.1 0 0.3 1 2 3 ", " 0 0 0 0 1 2 3 "}, {"#11 0.2 0.2\n", "#11 0.2\n"}});
  text = WithoutLine(text, "#12 0 x");
  if (Version == "811") return text;
  text = Replaced(text, {{"#2 2 R 0.8 1 0.95", "#2 2 R 0.8 0 0.95"}});
  if (Version == "810") return text;
  return ReplacedAll(text, " 0.5 0.8 1 1\n", " 0.5 0 1 1\n");
}

// The short-circuit powers of the source "Bron" on node Nr as the reference
// read them: 8.9 and 8.10 give them per unit of the node voltage.
inline void MaskSourcePowers(const TNetwerk& From, TNetwerk& To, int32_t Nr) {
  const auto* a = ElementAt<TNetvoeding>(From, Nr, "Bron");
  auto* b = ElementAt<TNetvoeding>(To, Nr, "Bron");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  b->Sk2nom = a->Sk2nom;
  b->Sk2min = a->Sk2min;
  b->Sk2max = a->Sk2max;
}

// The 8.12 secondary records with the fields an older layout lacks at what
// that layout leaves.
inline std::string MaskSecundair812(const std::string& Text, std::string_view Version) {
  std::vector<std::pair<std::string, std::string>> masks;
  if (Version != "811") {
    // No reset time in sort 1, no reset method in sorts 11 to 15; 8.10
    // names the other measuring points by breaker number only.
    masks.push_back({"0.05 0.95 0.1\r\n", "0.05 0.95 0\r\n"});
    masks.push_back({"0.5 1 0.95 0.1 2", Version == "810" ? "0.5 1 0.95 0.1 0" : "0.5 0 0.95 0.1 0"});
    masks.push_back({"#56 0 7 4 %5", "#56 0 7 4"});
  }
  if (Version == "89") {
    // No differential protection of a node or a breaker (their flags, "#55"
    // to "#57", the node's breakers).
    masks.push_back({"#56 3\r\n#56 7 3 4\r\n", ""});
    masks.push_back({"SPT 1 1 DT 1 OT 1 1 1 0", "SPT 0 1 DT 1 OT 1 0 1 0"});
    masks.push_back({"#55 DTk 0.2 0.1 2 0.05 0.5 1\r\n#56 0 7 4\r\n#57 0.3 0.2 %5\r\n", ""});
  }
  if (Text.find("\r\n") == std::string::npos)
    for (auto& [from, to] : masks) {
      std::erase(from, '\r');
      std::erase(to, '\r');
    }
  return Replaced(Text, masks);
}

// The objects of every area of the whole network (full8xx.knf) as read in
// layout Version: Secundair secondary objects, the rest the same in every
// layout.
inline void ExpectWholeNetworkCounts(const TNetwerk& N, std::string_view Version, size_t Secundair) {
  EXPECT_EQ(N.SheetLijst.size(), 4u) << Version;
  EXPECT_EQ(N.KnoopLijst.size(), 15u) << Version;
  EXPECT_EQ(N.DwTrafoLijst.size(), 1u) << Version;
  EXPECT_EQ(N.SecundairLijst.size(), Secundair) << Version;
  EXPECT_EQ(N.RailsysteemLijst.size(), 1u) << Version;
  EXPECT_EQ(N.MutueelLijst.size(), 1u) << Version;
  size_t elements = 0;
  for (const auto& k : N.KnoopLijst) elements += k->ElementLijst.size();
  EXPECT_EQ(elements, 14u) << Version;
}

// ---- 8.9 against 8.8, 8.7 and 8.6 (Version "88", "87" or "86") ----

// The 8.9 nodes and cable with what an older version does not carry put back
// to what its reader leaves: a field is its name alone; before 8.8 the node
// has no installation, before 8.7 the cable K1 no dynamic model.
inline void MaskNodes89(TNetwerk& N, std::string_view Version) {
  const TOwned<TKnooppunt> fresh = CreateKnooppunt(&N);
  for (const auto& k : N.KnoopLijst) {
    for (TKnooppuntVeld& v : k->Velden) {
      TKnooppuntVeld cleared;
      cleared.Naam = v.Naam;
      v = cleared;
    }
    if (Version != "88") k->Installatie = fresh->Installatie;
  }
  if (Version == "86") {
    auto* cable = Named<TKabel>(N.TakLijst, "K1");
    ASSERT_NE(cable, nullptr);
    cable->DynModel = 'P';
    cable->DynSecties = 1;
    cable->DynGeenC = false;
  }
}

// An element line of the 8.9 layout as 8.8, 8.7 or 8.6 writes it (From the
// 8.9 text, To the version's), and the 8.9 text that gives what the version
// leaves (Reference).
struct TLayoutChange {
  std::string From;
  std::string Reference;
  std::string To;
};

// The element lines of elements89.knf (and full89.knf) that differ in the
// layout Version.
inline std::vector<TLayoutChange> ElementChanges89(std::string_view Version) {
  const std::string gen89 = "#2 10 2 0.8 -1 1 0.01 0.2" + Repeat("0", 26) + "\n";
  // Xdss (field 19) is Xd2sat where the file has none; nnom (field 30) the
  // factory's where 8.6 gives none.
  const std::string genXdss = "#2 10 2 0.8 -1 1 0.01 0.2" + Repeat("0", 11) + " 0.2" + Repeat("0", 14) + "\n";
  const std::string genXdssNnom =
      "#2 10 2 0.8 -1 1 0.01 0.2" + Repeat("0", 11) + " 0.2" + Repeat("0", 10) + " 3000" + Repeat("0", 3) + "\n";
  const std::string motor89 = " 0.1 3 5 0 0 10 6 0 0 0 '' ''\n";
  const std::string load89 = " 0 0 0 0 0 0 0 1 2 3 1.5 0 3 0 0 H ''\n";
  const std::string trafoBel89 = " 1 2 3 0 0 0 0 0 T1 2 ''\n";
  const std::string trafoBelHarm = "#3 3 1 3 1";
  const std::string pv89 = "#2 2 R 0.8 0 -0.95 1 0.95 1 1 0 1 0 1.03 -0.5 1.05 -1\n";
  // 8.8 reads the motor's reference voltage.
  std::vector<TLayoutChange> changes;
  if (Version == "88") return changes;
  // 8.7: no Xdss; no reference and start voltages (the motor keeps the
  // current ratio of its record); the transformer load without harmonics;
  // the PV's no-P-no-Q flag at the end.
  changes = {
      {gen89, genXdss, "#2 10 2 0.8 -1 1 0.01 0.2" + Repeat("0", 25) + "\n"},
      {motor89, " 0.1 3 5 0 0 10 10 0 0 0 '' ''\n", " 0.1 3 5 0 0 0 '' ''\n"},
      {trafoBel89, " 1 2 3 0 0 0 0 0 T1 2 ''\n", " 1 2 3 0 0 0 0 0 T1 2\n"},
      {trafoBelHarm, "#33 3 1 3 1", trafoBelHarm},
      {pv89, pv89, "#2 2 R 0.8 0 -0.95 0.95 1 1 0 1 0 1.03 -0.5 1.05 -1 1\n"},
  };
  if (Version == "87") return changes;
  // 8.6: the generator without Qref in "#1" (optional at the end) and with
  // four optional fields at the end of "#2"; the load without generation
  // mix, its earthing optional at the end; the transformer load without
  // generation mix, with optional numbers at the end.
  changes[0] = {gen89, genXdssNnom, "#2 10 2 0.8 -1 1 0.01 0.2" + Repeat("0", 21) + "\n"};
  changes.push_back({" 1 0 u 0 0.95 0 1 0 2 4 0 0 0 4 0 ''\n", " 1 0 u 0.3 0.95 0 1 0 2 4 0 0 0 4 0 ''\n",
                     " 1 0 u 0.95 0 1 0 2 4 0 0 0 4 0 '' 0.3\n"});
  changes.push_back({load89, " 0 0 0 0 0 0 0 1 2 3 0 0 0 0 0 H ''\n", " 0 0 0 1 2 3 H '' 1 2 3 4 5 0 0 0 0\n"});
  changes[2] = {trafoBel89, " 1 2 3 0 0 0 0 0 T1 2 ''\n", " 1 2 3 T1 2 7 7 7 7 7\n"};
  changes[4].To = "#2 2 R 0.8 0 -0.95 1 2 3 4 5 6 7\n";
  return changes;
}

// Text with each change's From replaced by its Reference: the 8.9 text that
// reads as the older layout does.
inline std::string ElementReference89(std::string Text, std::string_view Version) {
  for (const TLayoutChange& c : ElementChanges89(Version)) Text = Replaced(Text, {{c.From, c.Reference}});
  return Text;
}

// 8.6's PV P keeps the factory's Q curve and no-P-no-Q flag, which the 8.9
// read is given here.
inline void MaskPV86(const TNetwerk& N) {
  const TOwned<TPV> fresh = CreatePV(nullptr);
  TPV* pv = nullptr;
  for (const auto& k : N.KnoopLijst)
    for (const auto& e : k->ElementLijst)
      if (pv == nullptr && e->Naam == "P") pv = CheckedCast<TPV>(e.get());
  ASSERT_NE(pv, nullptr);
  pv->Inverter.Qregeling.Curve = fresh->Inverter.Qregeling.Curve;
  pv->Inverter.Qregeling.GeenPgeenQ = fresh->Inverter.Qregeling.GeenPgeenQ;
}

// The 8.9 secondary records with what the older layout lacks at what that
// layout leaves: no measurement files, no unbalance or thermal protection,
// no drop-off or reset time behind sorts 11 to 15 and 21; before 8.8 the
// voltage protection keeps direction 0 and angle 45, in 8.8 a breaker
// without them in its record keeps angle 45 (VS4 gives direction and angle
// 0 in 8.8; VS7 and VS5 keep the angle 45).
inline std::string MaskSecundair89(const std::string& Text, std::string_view Version) {
  const std::string eol = Text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
  const std::string vsTail = "0 0 0 '' 0 '' 0 '' 0 0 0 0 0 0 0";
  const std::string vsTailMasked = "0 0 45 '' 0 '' 0 '' 0 0 0 0 0 0 0";
  const std::vector<std::pair<std::string, std::string>> masks = {
      {"#6 metingen.csv kolom1" + eol + "#6 meer.csv" + eol, ""},
      {"1 -1 45 SPT 1 DT 1 OT 1 1 0", Version == "88" ? "1 -1 45 SPT 1 DT 0 '' 0 1 0" : "1 0 45 SPT 1 DT 0 '' 0 1 0"},
      {"0.5 0.95 0.1" + eol, "0.5 0.95 0" + eol},
      {"0 1 0 0.95 0.1" + eol, "0 1 0 0.95 0" + eol},
      {"#53 OTk 100 31 1.2 0.5" + eol + "#54 1 1 3 1.1 10 6 5 8 0.1 0.95" + eol, ""},
  };
  std::string masked = Replaced(Text, masks);
  for (const std::string vs : {"VS4 L", "VS7 L", "VS5 L"}) {
    if (Version == "88" && vs == "VS4 L") continue;
    const size_t at = masked.find(vs);
    const size_t tail = masked.find(vsTail, at);
    EXPECT_TRUE(at != std::string::npos && tail != std::string::npos) << vs;
    if (tail != std::string::npos) masked.replace(tail, vsTail.size(), vsTailMasked);
  }
  return masked;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
