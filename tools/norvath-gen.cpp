// norvath-gen: writes a synthetic K9.12 (or D8.12) network file of a chosen
// size, for benchmarks and the tests of large networks. The network is built
// like a real distribution grid:
//
//   feeder:  a 10 kV source node with a source, then a chain of ring-main
//            stations joined by cables (a few by overhead lines), a load switch
//            at both ends of every medium-voltage branch;
//   station: a 10 kV node, a transformer to a 0.4 kV bus, two or three
//            low-voltage feeders of 2 to 6 nodes joined by cables (a few by
//            lines), a fuse at the start of every low-voltage feeder, a load on
//            nearly every low-voltage node, now and then a normally-open cable
//            to the previous station's low-voltage network.
//
// Every object has a presentation; the feeders are spread over a few sheets.
// The Dorv form (--dorv) is the same grid in the records of a D8.12 file: it
// has no overhead lines, so those branches are cables with an overhead type,
// and the low-voltage loads are homes ([HOME]) with a load of their own. The
// output is fully determined by the arguments (fixed seed), so a size always
// gives the same bytes.
//
//   norvath-gen [--dorv] <nodes> <output file>             about <nodes> nodes
//   norvath-gen [--dorv] --objects <count> <output file>   at least <count>
//                                                          objects (stops after
//                                                          the station that
//                                                          reaches the count)
//   norvath-gen --help
//
// Objects are nodes, branches, elements and secondary objects (sheets not
// counted; a home counts as a load). The program prints the counts it wrote.
// Exit code 0 on success, 64 for wrong arguments, 74 when the file cannot be
// written; --help prints the usage to standard output and exits 0.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

// splitmix64: small, fast and the same on every platform and library.
class TRandom {
 public:
  explicit TRandom(uint64_t seed) : State(seed) {}
  uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi] (hi - lo small, the bias is irrelevant here).
  int64_t Range(int64_t lo, int64_t hi) {
    return lo + static_cast<int64_t>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with the chance percent/100.
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }

 private:
  uint64_t State;
};

constexpr int kSheets = 4;
constexpr int kStationsPerFeeder = 10;
constexpr int kFeedersPerRow = 12;
constexpr int kStationPitch = 400;   // horizontal distance between stations
constexpr int kFeederWidth = kStationsPerFeeder * kStationPitch + 400;
constexpr int kFeederHeight = 1800;

// Object kinds, used as the first GUID group so GUIDs never collide.
enum class EKind : uint32_t {
  Sheet = 0x5E,
  Node = 0x0A,
  Branch = 0x0B,
  Element = 0x0E,
  Secondary = 0x0C,
};

struct TGuid {
  EKind Kind;
  uint64_t Serial;
};

struct TCounts {
  uint64_t Nodes = 0, Cables = 0, Lines = 0, Transformers = 0;
  uint64_t Sources = 0, Loads = 0, LoadSwitches = 0, Fuses = 0;
  uint64_t Objects() const {
    return Nodes + Cables + Lines + Transformers + Sources + Loads + LoadSwitches + Fuses;
  }
};

// One output section: its records are gathered in their own buffer and the
// file is composed from the buffers in section order at the end.
struct TSection {
  std::string Text;
};

void Append(std::string& out, std::string_view s) { out.append(s); }

void AppendInt(std::string& out, int64_t v) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// A value in thousandths, written as a plain decimal without trailing zeros.
void AppendMilli(std::string& out, int64_t milli) {
  if (milli < 0) {
    out.push_back('-');
    milli = -milli;
  }
  AppendInt(out, milli / 1000);
  int64_t frac = milli % 1000;
  if (frac == 0) return;
  char digits[4] = {static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                    static_cast<char>('0' + frac % 10), 0};
  int n = 3;
  while (n > 0 && digits[n - 1] == '0') --n;
  out.push_back('.');
  out.append(digits, static_cast<size_t>(n));
}

// Ketmar writes a GUID between quotes, Dorv without them.
void AppendGuid(std::string& out, const TGuid& g, bool quoted) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char buf[40];
  const auto hex = [&](char* at, uint64_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
      at[i] = kHex[v & 0xF];
      v >>= 4;
    }
  };
  buf[0] = '\'';
  buf[1] = '{';
  hex(buf + 2, static_cast<uint64_t>(g.Kind), 8);
  std::memcpy(buf + 10, "-0000-4000-8000-", 16);
  hex(buf + 26, g.Serial, 12);
  buf[38] = '}';
  buf[39] = '\'';
  if (quoted)
    out.append(buf, 40);
  else
    out.append(buf + 1, 38);
}

class TGenerator {
 public:
  // Builds stations until `stations` are made or, when `objects` is not 0,
  // until at least that many objects are written.
  TGenerator(uint64_t stations, uint64_t objects, bool dorv)
      : Stations(stations), Objects(objects), Dorv(dorv), Rnd(20261217) {}

  void Build() {
    for (int s = 0; s < kSheets; ++s) {
      Sheet[s] = NewGuid(EKind::Sheet);
      Append(Sheets.Text, "#General GUID:");
      Guid(Sheets.Text, Sheet[s]);
      Append(Sheets.Text, " Name:'Blad ");
      AppendInt(Sheets.Text, s + 1);
      Append(Sheets.Text, "' \r\n");
    }
    for (uint64_t feeder = 0; !Done(); ++feeder) BuildFeeder(feeder);
  }

  // Writes the file section by section, in the order the writer uses; false
  // when a write fails.
  bool Write(std::FILE* f, uint64_t& bytes) const {
    using TNamedSection = std::pair<const char*, const TSection*>;
    const TNamedSection ketmar[] = {
        {"SHEET", &Sheets},   {"NODE", &Nodes},         {"LINE", &Lines},
        {"CABLE", &Cables},   {"TRANSFORMER", &Transformers}, {"SOURCE", &Sources},
        {"LOAD", &Loads},     {"LOAD SWITCH", &LoadSwitches}, {"FUSE", &Fuses}};
    const TNamedSection dorv[] = {
        {"SHEET", &Sheets},   {"NODE", &Nodes},   {"CABLE", &Cables},
        {"TRANSFORMER", &Transformers}, {"SOURCE", &Sources}, {"HOME", &Loads},
        {"LOAD SWITCH", &LoadSwitches}, {"FUSE", &Fuses}};
    std::string head = Dorv ? "D8.12\r\nNETWORK\r\n\r\n" : "K9.12\r\nNETWORK\r\n\r\n";
    bytes = 0;
    for (const auto& [name, section] : Dorv ? std::span<const TNamedSection>(dorv) : std::span(ketmar)) {
      head += '[';
      head += name;
      head += "]\r\n";
      if (!Put(f, head, bytes) || !Put(f, section->Text, bytes)) return false;
      head = "[]\r\n\r\n";
    }
    return Put(f, head, bytes);
  }

  const TCounts& Counts() const { return Count; }

 private:
  struct TNodeRef {
    TGuid Guid;
    int Sheet;
    int64_t X, Y;
  };

  static bool Put(std::FILE* f, const std::string& text, uint64_t& bytes) {
    bytes += text.size();
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
  }

  TGuid NewGuid(EKind kind) { return TGuid{kind, ++Serial}; }

  void Guid(std::string& out, const TGuid& g) const { AppendGuid(out, g, !Dorv); }

  void General(std::string& out, const TGuid& g) {
    Append(out, "#General GUID:");
    Guid(out, g);
    Append(out, " CreationTime:45292.5");
  }

  void Presentation(std::string& out, int sheet) {
    Append(out, "#Presentation Sheet:");
    Guid(out, Sheet[sheet]);
  }

  // A secondary object's presentation: Ketmar places it by its font, Dorv by
  // its distance from the end of its host.
  void SecondaryPresentation(std::string& out, int sheet) {
    Presentation(out, sheet);
    Append(out, Dorv ? " Distance:20 \r\n" : " Font:'Arial' \r\n");
  }

  TNodeRef AddNode(const char* prefix, uint64_t number, int64_t unomMilli, int sheet, int64_t x, int64_t y) {
    TNodeRef n{NewGuid(EKind::Node), sheet, x, y};
    std::string& out = Nodes.Text;
    General(out, n.Guid);
    Append(out, " Name:'");
    Append(out, prefix);
    AppendInt(out, static_cast<int64_t>(number));
    Append(out, "' Unom:");
    AppendMilli(out, unomMilli);
    Append(out, " \r\n");
    Presentation(out, sheet);
    Append(out, " X:");
    AppendInt(out, x);
    Append(out, " Y:");
    AppendInt(out, y);
    Append(out, Dorv ? " Symbol:1 Size:2 \r\n" : " Symbol:1 Size:2 Font:'Arial' \r\n");
    ++Count.Nodes;
    return n;
  }

  void BranchHead(std::string& out, const TGuid& g, const TNodeRef& a, const TNodeRef& b, const char* prefix,
                  uint64_t number, int switch2) {
    General(out, g);
    Append(out, " Node1:");
    Guid(out, a.Guid);
    Append(out, " Node2:");
    Guid(out, b.Guid);
    Append(out, " Name:'");
    Append(out, prefix);
    AppendInt(out, static_cast<int64_t>(number));
    if (!Dorv) {
      Append(out, "' SwitchState1:1 SwitchState2:");
      AppendInt(out, switch2);
    } else {
      // Dorv switches each conductor; a branch is closed unless it says so.
      Append(out, switch2 != 0 ? "'" : "' SwitchState2_L1:false SwitchState2_L2:false SwitchState2_L3:false");
    }
  }

  void BranchPresentation(std::string& out, const TNodeRef& a, const TNodeRef& b) {
    Presentation(out, a.Sheet);
    Append(out, Dorv ? " FirstCorners:'{(" : " Font:'Arial' FirstCorners:'{(");
    AppendInt(out, a.X);
    out.push_back(' ');
    AppendInt(out, a.Y);
    Append(out, ") }' SecondCorners:'{(");
    AppendInt(out, b.X);
    out.push_back(' ');
    AppendInt(out, b.Y);
    Append(out, ") }' \r\n");
  }

  struct TCableType {
    const char* Name;
    int RMilliPerKm, XMilliPerKm, CMilliPerKm, Inom;
  };

  TGuid AddCable(const TNodeRef& a, const TNodeRef& b, bool lv, int switch2) {
    static constexpr TCableType kMv[] = {{"3x1x240Al XLPE", 125, 110, 320, 420},
                                         {"3x1x150Al XLPE", 206, 118, 260, 320},
                                         {"3x95Al GPLK", 320, 90, 450, 220}};
    static constexpr TCableType kLv[] = {{"4x150Al VVMvKas", 206, 72, 0, 275},
                                         {"4x95Al VVMvKas", 320, 74, 0, 205},
                                         {"4x50Cu GPLK", 387, 80, 0, 170}};
    const TCableType& t = lv ? kLv[Rnd.Range(0, 2)] : kMv[Rnd.Range(0, 2)];
    const TGuid g = NewGuid(EKind::Branch);
    std::string& out = Cables.Text;
    BranchHead(out, g, a, b, lv ? "LK " : "MK ", Count.Cables + 1, switch2);
    const int64_t length = lv ? Rnd.Range(40, 250) : Rnd.Range(300, 2500);
    if (Dorv) {
      DorvCable(out, length, t, lv ? 400 : 10000);
      BranchPresentation(out, a, b);
      ++Count.Cables;
      return g;
    }
    Append(out, " DynModel:'P' DynSection:1 \r\n#CablePart Length:");
    AppendInt(out, length);
    Append(out, " ParallelCableCount:1 CableType:'");
    Append(out, t.Name);
    Append(out, "' GroundResistivityIndex:0 AmpacityFactor:1 \r\n#CableType");
    CableTypeValues(out, t);
    Append(out, " G1:0 Inom1:0 G2:0 Inom2:0 G3:0 Inom3:0 TR:20 Frequency:50 \r\n");
    BranchPresentation(out, a, b);
    ++Count.Cables;
    return g;
  }

  // The rest of a Dorv cable's record after its head: its part and type.
  void DorvCable(std::string& out, int64_t length, const TCableType& t, int64_t unomMilli) {
    Append(out, " \r\n#CablePart Length:");
    AppendInt(out, length);
    Append(out, " CableType:'");
    Append(out, t.Name);
    Append(out, "' ParallelCableCount:1 \r\n#CableType Unom:");
    AppendMilli(out, unomMilli);
    CableTypeValues(out, t);
    Append(out, " \r\n");
  }

  // A cable type's resistance and reactance (under each product's keys), its
  // capacitance where it has one and its current.
  void CableTypeValues(std::string& out, const TCableType& t) {
    Append(out, Dorv ? " R_c:" : " R:");
    AppendMilli(out, t.RMilliPerKm);
    Append(out, Dorv ? " X_c:" : " X:");
    AppendMilli(out, t.XMilliPerKm);
    if (t.CMilliPerKm != 0) {
      Append(out, " C:");
      AppendMilli(out, t.CMilliPerKm);
    }
    Append(out, " Inom0:");
    AppendInt(out, t.Inom);
  }

  TGuid AddLine(const TNodeRef& a, const TNodeRef& b, bool lv) {
    const TGuid g = NewGuid(EKind::Branch);
    if (Dorv) {
      // A cable of an overhead type: Dorv has no line section.
      static constexpr TCableType kMv{"3x95Al lijn", 227, 340, 0, 290}, kLv{"4x50Al lijn", 443, 300, 0, 170};
      std::string& out = Cables.Text;
      BranchHead(out, g, a, b, lv ? "LV " : "MV ", Count.Lines + 1, 1);
      DorvCable(out, lv ? Rnd.Range(50, 300) : Rnd.Range(500, 3000), lv ? kLv : kMv, lv ? 400 : 10000);
      BranchPresentation(out, a, b);
      ++Count.Lines;
      return g;
    }
    std::string& out = Lines.Text;
    BranchHead(out, g, a, b, lv ? "LV " : "MV ", Count.Lines + 1, 1);
    Append(out, " \r\n#LinePart R:");
    AppendMilli(out, lv ? 443 : 227);
    Append(out, " X:");
    AppendMilli(out, lv ? 300 : 340);
    Append(out, " Inom:");
    AppendInt(out, lv ? 170 : 290);
    Append(out, " TR:30 Length:");
    AppendInt(out, lv ? Rnd.Range(50, 300) : Rnd.Range(500, 3000));
    Append(out, " \r\n");
    BranchPresentation(out, a, b);
    ++Count.Lines;
    return g;
  }

  TGuid AddTransformer(const TNodeRef& a, const TNodeRef& b) {
    struct TType {
      const char* Name;
      int SnomMilli, UkMilli, PkMilli, PoMilli;
    };
    static constexpr TType kTypes[] = {{"250 kVA", 250, 4000, 3250, 425},
                                       {"400 kVA", 400, 4000, 4600, 610},
                                       {"630 kVA", 630, 4000, 6500, 860}};
    const TType& t = kTypes[Rnd.Range(0, 2)];
    const TGuid g = NewGuid(EKind::Branch);
    std::string& out = Transformers.Text;
    BranchHead(out, g, a, b, "T ", Count.Transformers + 1, 1);
    Append(out, " TransformerType:'");
    Append(out, t.Name);
    Append(out, Dorv ? "' ClockNumber:5 TapPosition:3 \r\n#TransformerType Snom:"
                     : "' ClockNumber:5 Earthing1:0 Earthing2:1 TapPosition:3 \r\n#TransformerType Snom:");
    AppendMilli(out, t.SnomMilli);
    Append(out, " Unom1:10.5 Unom2:0.42 Uk:");
    AppendMilli(out, t.UkMilli);
    Append(out, " Pk:");
    AppendMilli(out, t.PkMilli);
    Append(out, " Po:");
    AppendMilli(out, t.PoMilli);
    Append(out, Dorv ? " Io:0.3 WindingConnection1:D WindingConnection2:YN ClockNumber:5 TapSide:1 TapSize:0.25 "
                       "TapMin:1 TapNom:3 TapMax:5 \r\n"
                     : " Io:0.3 WindingConnection1:'D' WindingConnection2:'yn' ClockNumber:5 TapSide:1 TapSize:0.25 "
                       "TapMin:1 TapNom:3 TapMax:5 \r\n");
    BranchPresentation(out, a, b);
    ++Count.Transformers;
    return g;
  }

  // The head of an element's record (in Dorv also of a home, which a node
  // holds as it holds an element).
  void ElementHead(std::string& out, const TNodeRef& n, const char* prefix, uint64_t number, EKind kind) {
    Append(out, "#General Node:");
    Guid(out, n.Guid);
    Append(out, " GUID:");
    Guid(out, NewGuid(kind));
    Append(out, " CreationTime:45292.5 Name:'");
    Append(out, prefix);
    AppendInt(out, static_cast<int64_t>(number));
    Append(out, Dorv ? "'" : "' SwitchState:1");
  }

  void ElementPresentation(std::string& out, const TNodeRef& n, int64_t dy) {
    Presentation(out, n.Sheet);
    Append(out, " X:");
    AppendInt(out, n.X);
    Append(out, " Y:");
    AppendInt(out, n.Y + dy);
    Append(out, Dorv ? " \r\n" : " Font:'Arial' \r\n");
  }

  void AddSource(const TNodeRef& n) {
    std::string& out = Sources.Text;
    ElementHead(out, n, "Net ", Count.Sources + 1, EKind::Element);
    Append(out, Dorv ? " Umin:9.5 Umax:10.5 Uref:10.2 Sk2nom:" : " Uref:1.02 Sk2nom:");
    AppendInt(out, Rnd.Range(200, 400));
    Append(out, Dorv ? " \r\n" : " Sk2min:150 Sk2max:450 \r\n");
    ElementPresentation(out, n, -60);
    ++Count.Sources;
  }

  void AddLoad(const TNodeRef& n) {
    std::string& out = Loads.Text;
    ElementHead(out, n, "Afn ", Count.Loads + 1, Dorv ? EKind::Secondary : EKind::Element);
    const int64_t p = Rnd.Range(5, 60);  // thousandths of a MW
    if (Dorv) {
      // A home's load, the same on each of its three phases.
      Append(out, " \r\n#Load");
      for (const char* phase : {"a", "b", "c"}) {
        Append(out, " P");
        Append(out, phase);
        out.push_back(':');
        AppendMilli(out, p);
        Append(out, " Q");
        Append(out, phase);
        out.push_back(':');
        AppendMilli(out, p / 4 + 1);
      }
    } else {
      Append(out, " P:");
      AppendMilli(out, p);
      Append(out, " Q:");
      AppendMilli(out, p / 4 + 1);
    }
    Append(out, " \r\n");
    ElementPresentation(out, n, 40);
    ++Count.Loads;
  }

  void SecondaryHead(std::string& out, const TGuid& in, int side, const char* prefix, uint64_t number) {
    General(out, NewGuid(EKind::Secondary));
    Append(out, " Name:'");
    Append(out, prefix);
    AppendInt(out, static_cast<int64_t>(number));
    Append(out, "' InObject:");
    Guid(out, in);
    Append(out, " Side:");
    AppendInt(out, side);
  }

  void AddLoadSwitch(const TGuid& in, int side, int sheet) {
    std::string& out = LoadSwitches.Text;
    SecondaryHead(out, in, side, "S ", Count.LoadSwitches + 1);
    Append(out, " LoadSwitchType:'RMU 630' \r\n#LoadSwitchType Unom:12 Inom:630 \r\n");
    SecondaryPresentation(out, sheet);
    ++Count.LoadSwitches;
  }

  void AddFuse(const TGuid& in, int side, int sheet) {
    std::string& out = Fuses.Text;
    const int inom = Rnd.Chance(50) ? 160 : 250;
    SecondaryHead(out, in, side, "F ", Count.Fuses + 1);
    Append(out, " FuseType:'");
    AppendInt(out, inom);
    Append(out, " A gG' \r\n#FuseType Unom:0.4 Inom:");
    AppendInt(out, inom);
    Append(out, " I1:");
    AppendInt(out, inom * 2);
    Append(out, " T1:100 I2:");
    AppendInt(out, inom * 5);
    Append(out, " T2:1 I3:");
    AppendInt(out, inom * 12);
    Append(out, " T3:0.01 \r\n");
    SecondaryPresentation(out, sheet);
    ++Count.Fuses;
  }

  // A medium-voltage branch with a load switch at both ends; one in ten is an
  // overhead line.
  void AddMvBranch(const TNodeRef& a, const TNodeRef& b) {
    const TGuid g = Rnd.Chance(10) ? AddLine(a, b, false) : AddCable(a, b, false, 1);
    AddLoadSwitch(g, 1, a.Sheet);
    AddLoadSwitch(g, 2, a.Sheet);
  }

  bool Done() const { return Objects != 0 ? Count.Objects() >= Objects : StationNumber >= Stations; }

  void BuildFeeder(uint64_t feeder) {
    const int sheet = static_cast<int>(feeder % kSheets);
    const uint64_t slot = feeder / kSheets;
    const int64_t x0 = static_cast<int64_t>(slot % kFeedersPerRow) * kFeederWidth;
    const int64_t y0 = static_cast<int64_t>(slot / kFeedersPerRow) * kFeederHeight;

    TNodeRef prev = AddNode("OS ", feeder + 1, 10000, sheet, x0, y0);
    AddSource(prev);
    std::optional<TNodeRef> lastLvEnd;
    for (int s = 0; s < kStationsPerFeeder && !Done(); ++s) {
      const int64_t x = x0 + (s + 1) * kStationPitch;
      const TNodeRef mv = AddNode("MS ", ++StationNumber, 10000, sheet, x, y0);
      AddMvBranch(prev, mv);
      prev = mv;

      const TNodeRef bus = AddNode("LS ", StationNumber, 400, sheet, x, y0 + 200);
      AddTransformer(mv, bus);

      const int feeders = static_cast<int>(Rnd.Range(2, 3));
      TNodeRef end = bus;
      for (int f = 0; f < feeders; ++f) {
        const int64_t fx = x + (f - 1) * 120;
        TNodeRef from = bus;
        const int length = static_cast<int>(Rnd.Range(2, 6));
        for (int k = 0; k < length; ++k) {
          const TNodeRef to =
              AddNode("LN ", ++LvNumber, 400, sheet, fx, y0 + 200 + static_cast<int64_t>(k + 1) * 200);
          const TGuid g = Rnd.Chance(15) ? AddLine(from, to, true) : AddCable(from, to, true, 1);
          if (k == 0) AddFuse(g, 1, sheet);
          if (Rnd.Chance(90)) AddLoad(to);
          from = to;
        }
        end = from;
      }
      // Now and then a normally-open link to the previous station's network.
      if (lastLvEnd && Rnd.Chance(30)) AddCable(*lastLvEnd, end, true, 0);
      lastLvEnd = end;
    }
  }

  uint64_t Stations;
  uint64_t Objects;
  bool Dorv;
  TRandom Rnd;
  uint64_t Serial = 0;
  uint64_t StationNumber = 0;
  uint64_t LvNumber = 0;
  TGuid Sheet[kSheets]{};
  TCounts Count;
  TSection Sheets, Nodes, Lines, Cables, Transformers, Sources, Loads, LoadSwitches, Fuses;
};

bool ParseCount(const char* text, uint64_t& value) {
  const char* end = text + std::strlen(text);
  const auto res = std::from_chars(text, end, value);
  return res.ec == std::errc() && res.ptr == end && value > 0 && value <= 100000000ULL;
}

void PrintUsage(std::FILE* to, const char* self) {
  std::fprintf(to,
               "usage: %s [--dorv] <nodes> <output file>\n"
               "       %s [--dorv] --objects <count> <output file>\n"
               "       %s --help\n"
               "\n"
               "Writes a synthetic network of a distribution grid with about <nodes> nodes,\n"
               "or with at least <count> objects (nodes, branches, elements and secondary\n"
               "objects), as a K9.12 file, or with --dorv as a D8.12 file; the same\n"
               "arguments always give the same bytes. Prints the counts it wrote.\n"
               "\n"
               "Exit code: 0 written, 64 wrong arguments, 74 the file cannot be written\n",
               self, self, self);
}

}  // namespace

int main(int argc, char** argv) {
  const char* self = argc > 0 ? argv[0] : "norvath-gen";
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout, self);
    return 0;
  }
  int at = 1;
  const bool dorv = at < argc && std::strcmp(argv[at], "--dorv") == 0;
  if (dorv) ++at;
  const bool byObjects = at < argc && std::strcmp(argv[at], "--objects") == 0;
  if (byObjects) ++at;
  uint64_t size = 0;
  if (argc - at != 2 || !ParseCount(argv[at], size)) {
    PrintUsage(stderr, self);
    return 64;
  }
  const char* path = argv[at + 1];

  // A station averages about 12 nodes (its share of the feeder's source node
  // included).
  const uint64_t stations = std::max<uint64_t>(1, size / 12);
  TGenerator gen(stations, byObjects ? size : 0, dorv);
  gen.Build();
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 74;
  }
  uint64_t bytes = 0;
  const bool ok = gen.Write(f, bytes);
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 74;
  }
  const TCounts& c = gen.Counts();
  std::printf(
      "%s: %llu objects (%llu nodes, %llu cables, %llu lines, %llu transformers, %llu sources, %llu loads, "
      "%llu load switches, %llu fuses), %llu bytes\n",
      path, static_cast<unsigned long long>(c.Objects()), static_cast<unsigned long long>(c.Nodes),
      static_cast<unsigned long long>(c.Cables), static_cast<unsigned long long>(c.Lines),
      static_cast<unsigned long long>(c.Transformers), static_cast<unsigned long long>(c.Sources),
      static_cast<unsigned long long>(c.Loads), static_cast<unsigned long long>(c.LoadSwitches),
      static_cast<unsigned long long>(c.Fuses), static_cast<unsigned long long>(bytes));
  return 0;
}
