// The built-in type tables. The rows below are the library's data, names and
// values exactly as the library has always carried them (the odd names
// "Vulta 4x16 Cu" and "onbkend" and the repeated blanks included). A product
// whose cable type has fields of its own sets them from its
// typelib/product_sometypes.h. One state object, a function-local static,
// builds every record on first use; it is only read afterwards and released
// when the library is unloaded.
#include "typelib/sometypes.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/Utils.h"
#include "model/data.h"
#include "platform/errors.h"
#include "platform/madeonce.h"
#include "platform/os.h"
#include "typelib/product_sometypes.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace {

// ---- Cable types ----

struct TKabelDef {
  // The rows fill these fields by position, and all the numbers are plain doubles, so two swapped
  // columns would still compile. For "Vulto 4x6 Cu" the row reads Unom 0.75, Prijs 7, R 3.08, X
  // 0.107, C 0.186, TanDelta 0, R0 7.1, X0 0.22, C0 0.11, and then the currents.
  const char* Naam;
  const char* ShortNaam;
  double Unom, Prijs, R, X, C, TanDelta, R0, X0, C0;
  // Inom0 to Inom3 stand side by side here, while the record pairs Inom1, Inom2 and Inom3 with G1,
  // G2 and G3. Those three are the same for every cable and are set in the TBuiltinTypes
  // constructor.
  double Inom0, Inom1, Inom2, Inom3, Ik1s, TR, TInom, TIk1s, Loopsnelheid;
};

// clang-format off
constexpr std::array<TKabelDef, 16> kKabeltypes = {{
    {"Vulto 4x1,5 Cu", "1,5 Cu", 0.75, 4, 12, 0.12, 0.16, 0, 28, 0.46, 0.1, 22, 40, 35, 30, 0.3, 20, 90, 160, 0},
    {"Vulto 4x2,5 Cu", "2,5 Cu", 0.75, 5, 7.41, 0.119, 0.16, 0, 16.46, 0.36, 0.1, 32, 55, 48, 44, 0.44, 20, 90, 160, 0},
    {"Vulto 4x4 Cu", "4 Cu", 0.75, 6, 4.61, 0.113, 0.17, 0, 10.5, 0.26, 0.1, 42, 70, 61, 56, 0.7, 20, 90, 160, 0},
    {"Vulto 4x6 Cu", "6 Cu", 0.75, 7, 3.08, 0.107, 0.186, 0, 7.1, 0.22, 0.11, 54, 86, 76, 69, 1.05, 20, 90, 160, 0},
    {"Vulto 4x10 Cu", "10 Cu", 0.75, 9, 1.83, 0.063, 0.229, 0, 4.22, 0.24, 0.14, 75, 115, 101, 92, 1.75, 20, 90, 160, 0},
    {"Vulta 4x16 Cu", "16 Cu", 0.75, 12, 1.15, 0.097, 0.264, 0, 2.83, 0.13, 0.16, 100, 149, 131, 119, 2.2, 20, 90, 160, 0},
    {"4* 50 VVMvKhsas/Alk 4*6", "50 Al; 6", 0.75, 22, 0.641, 0.085, 0.54, 0.07, 1.64, 0.15, 0.32, 110, 140, 130, 120, 4.3, 20, 55, 160, 150},
    {"4* 95 VVMvKhsas/Alk 4*6", "95 Al; 6", 0.75, 27, 0.32, 0.082, 0.66, 0.07, 0.91, 0.15, 0.4, 170, 220, 200, 185, 6, 20, 55, 160, 150},
    {"4*150 VVMvKhsas/Alk 4*6", "150 Al; 6", 0.75, 33, 0.206, 0.079, 0.72, 0.07, 0.6, 0.15, 0.43, 225, 290, 260, 240, 8.5, 20, 55, 160, 150},
    {"3* 95 CU XLPE   6/10", "95 Cu", 10, 0, 0.194, 0.099, 0.32, 0.0004, 2.3, 0.13, 0.32, 315, 355, 295, 255, 12.3, 20, 90, 250, 150},
    {"3*240 CU XLPE   6/10", "240 Cu", 10, 0, 0.078, 0.088, 0.43, 0.0004, 2.19, 0.11, 0.43, 530, 550, 460, 400, 31, 20, 90, 250, 150},
    {"3*150 AL Kudi 6/10", "150 Al", 10, 0, 0.208, 0.093, 0.37, 0.0004, 0.96, 0.11, 0.37, 330, 311, 280, 263, 14.1, 20, 90, 250, 150},
    {"3*240 AL Kudi 6/10", "240 Al", 10, 0, 0.126, 0.089, 0.45, 0.0004, 0.88, 0.1, 0.45, 455, 400, 360, 338, 22.6, 20, 90, 250, 150},
    {"3x1*630 AL XLPE  6/10 trefoil", "630 Al", 10, 0, 0.049, 0.095, 0.64, 0.0004, 0.75, 0.04, 0.64, 890, 700, 580, 510, 59.9, 20, 90, 250, 150},
    {"20kV 3x240Al", "240 Al", 20, 0, 0.162, 0.098, 0.3, 0.0004, 0.68, 0.339, 0.3, 455, 399, 360, 342, 22.8, 90, 90, 250, 168},
    {"20kV 3x1x630 Al", "630 Al", 20, 0, 0.063, 0.1, 0.43, 0.0004, 0.275, 0.101, 0.43, 910, 655, 575, 554, 59.85, 90, 90, 250, 168},
}};
// clang-format on

// Index of "Vulto 4x6 Cu" in kKabeltypes.
constexpr size_t kVulto4x6CuIndex = 3;

// ---- Transformer types (10.25/0.4 kV, Dyn5, taps -2..2 of 0.25 kV on side 1) ----

struct TTrafoDef {
  // Holds only what differs per size. The voltages, winding connections, clock number and tap
  // range are shared by all rows and are set in the TBuiltinTypes constructor.
  const char* Naam;
  const char* ShortNaam;
  // Snom is a thousandth of the kVA figure in the name: the "50 kVA" row holds 0.05 and the "1600
  // kVA" row 1.6.
  double Snom, Uk, Pk, Pnul, R0, Z0, Ik2s, Ki, Tau;
};

constexpr std::array<TTrafoDef, 13> kTrafotypes = {{
    {"10250/400 V   50 kVA", "50 kVA", 0.05, 4, 0.9, 0.12, 0.0576, 0.1143, 1.8, 15, 0.1},
    {"10250/400 V  100 kVA", "100 kVA", 0.1, 4, 1.4, 0.19, 0.0224, 0.06, 3.6, 14, 0.15},
    {"10250/400 V  160 kVA", "160 kVA", 0.16, 4, 2.1, 0.26, 0.0131, 0.0378, 5.7, 12, 0.2},
    {"10250/400 V  200 kVA", "200 kVA", 0.2, 4, 2.5, 0.31, 0.01, 0.0304, 7.2, 12, 0.21},
    {"10250/400 V  250 kVA", "250 kVA", 0.25, 4, 2.8, 0.37, 0.0072, 0.0246, 9, 12, 0.22},
    {"10250/400 V  315 kVA", "315 kVA", 0.315, 4, 3.3, 0.43, 0.0053, 0.0196, 11.4, 12, 0.23},
    {"10250/400 V  400 kVA", "400 kVA", 0.4, 4, 4, 0.52, 0.004, 0.0155, 14.4, 12, 0.25},
    {"10250/400 V  500 kVA", "500 kVA", 0.5, 4, 4.6, 0.62, 0.003, 0.012, 18.5, 12, 0.25},
    {"10250/400 V  630 kVA", "630 kVA", 0.63, 4, 5.4, 0.75, 0.0022, 0.0099, 22.7, 11, 0.3},
    {"10250/400 V  800 kVA", "800 kVA", 0.8, 6, 7.6, 0.85, 0.0019, 0.0118, 19, 10.5, 0.33},
    {"10250/400 V 1000 kVA", "1000 kVA", 1, 6, 9.9, 0.97, 0.0016, 0.0095, 24.1, 10, 0.35},
    {"10250/400 V 1250 kVA", "1250 kVA", 1.25, 6, 12, 1.15, 0.0013, 0.008, 29.5, 10, 0.35},
    {"10250/400 V 1600 kVA", "1600 kVA", 1.6, 6, 14.6, 1.4, 0.0009, 0.0059, 38.5, 10, 0.4},
}};

// ---- Fuse types (0.5 kV, single-phase) ----

struct TSmeltDef {
  // The nine rows after the IEC series are named after a kVA size, so their Inom can't be read
  // from the name: "50 kVA" has Inom 69 and "1000 kVA" has 1375.
  const char* Naam;
  const char* ShortNaam;
  double Inom;
  // Entry i belongs to entry i of kSmeltTijden, so both lists must keep the same order. For "IEC
  // 16 A gG" the first current, 31, goes with time 1000 and the last, 320, with time 0.01.
  std::array<double, 16> I;  // currents of the melting characteristic
};

// The melting times that belong to the currents I[1..16] of every fuse type.
constexpr std::array<double, 16> kSmeltTijden = {1000, 500, 200, 100, 50,  20,   10,   5,
                                                 2,    1,   0.5, 0.2, 0.1, 0.05, 0.02, 0.01};

// clang-format off
constexpr std::array<TSmeltDef, 32> kSmeltveiligheidTypes = {{
    {"IEC 2 A gG", "IEC 2 A", 2, {4.5, 4.8, 5.3, 5.7, 6.6, 7.2, 8.1, 9.3, 11, 13, 15, 19, 21.5, 27.5, 36.5, 46}},
    {"IEC 4 A gG", "IEC 4 A", 4, {9.5, 10, 11, 12, 13, 14.8, 16.5, 18.7, 22.5, 26, 30.5, 38.5, 47, 58, 78, 97}},
    {"IEC 6 A gG", "IEC 6 A", 6, {13.5, 14.5, 16, 17, 19, 21.5, 24, 27, 32.5, 38, 44, 56, 70, 87, 118, 148}},
    {"IEC 10 A gG", "IEC 10 A", 10, {21, 23, 26, 28, 31, 36, 41.5, 48, 57, 66, 78, 96, 115, 139, 190, 240}},
    {"IEC 16 A gG", "IEC 16 A", 16, {31, 34, 38, 42, 46, 52, 59, 66, 78, 90, 105, 125, 152, 185, 250, 320}},
    {"IEC 20 A gG", "IEC 20 A", 20, {40, 44, 49, 55, 60, 69, 76, 87, 105, 120, 140, 170, 200, 250, 345, 440}},
    {"IEC 25 A gG", "IEC 25 A", 25, {51, 58, 65, 71, 78, 90, 99, 110, 130, 150, 170, 215, 260, 320, 425, 530}},
    {"IEC 32 A gG", "IEC 32 A", 32, {66, 75, 85, 95, 107, 125, 139, 156, 190, 225, 255, 310, 360, 435, 580, 730}},
    {"IEC 50 A gG", "IEC 50 A", 50, {108, 120, 144, 162, 182, 210, 235, 265, 325, 385, 450, 540, 630, 770, 1020, 1300}},
    {"IEC 63 A gG", "IEC 63 A", 63, {128, 145, 173, 196, 220, 250, 280, 320, 380, 440, 520, 660, 810, 1000, 1320, 1660}},
    {"IEC 80 A gG", "IEC 80 A", 80, {166, 183, 210, 238, 273, 328, 381, 445, 545, 665, 790, 965, 1120, 1340, 1760, 2190}},
    {"IEC 100 A gG", "IEC 100 A", 100, {220, 245, 279, 314, 357, 429, 500, 590, 725, 835, 975, 1220, 1460, 1790, 2380, 2970}},
    {"IEC 125 A gG", "IEC 125 A", 125, {260, 292, 340, 390, 452, 550, 645, 760, 960, 1170, 1390, 1690, 1970, 2350, 3030, 3780}},
    {"IEC 160 A gG", "IEC 160 A", 160, {325, 367, 437, 505, 595, 720, 825, 950, 1160, 1350, 1610, 2080, 2540, 3110, 4050, 4960}},
    {"IEC 200 A gG", "IEC 200 A", 200, {441, 510, 610, 710, 815, 990, 1130, 1320, 1690, 2030, 2400, 2940, 3450, 4090, 5230, 6370}},
    {"IEC 224 A gG", "IEC 224 A", 224, {504, 562, 647, 760, 876, 1061, 1233, 1451, 1795, 2138, 2525, 3241, 3893, 4654.5, 6123.5, 7289.4}},
    {"IEC 250 A gG", "IEC 250 A", 250, {520, 600, 730, 865, 1020, 1230, 1410, 1640, 1990, 2350, 2820, 3640, 4470, 5480, 7100, 8690}},
    {"IEC 315 A gG", "IEC 315 A", 315, {740, 860, 1030, 1190, 1370, 1660, 1920, 2240, 2730, 3230, 3830, 4870, 5880, 7100, 9190, 11300}},
    {"IEC 400 A gG", "IEC 400 A", 400, {915, 1050, 1240, 1410, 1610, 1950, 2340, 2730, 3590, 4330, 5230, 6640, 8020, 9770, 12600, 15400}},
    {"IEC 500 A gG", "IEC 500 A", 500, {1210, 1390, 1700, 1980, 2330, 2840, 3330, 3870, 4760, 5610, 6670, 8530, 10600, 13100, 16800, 19700}},
    {"IEC 630 A gG", "IEC 630 A", 630, {1620, 1850, 2240, 2620, 3030, 3690, 4330, 5080, 6310, 7440, 8980, 11700, 14400, 17800, 23400, 29000}},
    {"IEC 800 A gG", "IEC 800 A", 800, {2040, 2370, 2850, 3370, 3980, 4990, 5920, 7000, 8770, 10400, 12500, 16100, 19600, 23800, 30600, 37200}},
    {"IEC 1000 A gG", "IEC 1000 A", 1000, {2510, 2880, 3500, 4110, 4960, 6340, 7690, 9370, 11700, 13400, 15800, 19900, 24200, 29600, 39600, 48900}},
    {"50 kVA", "50 kVA", 69, {129, 138, 155, 170, 189, 222, 256, 297, 359, 408, 459, 524, 585, 665, 832, 1021}},
    {"100 kVA", "100 kVA", 137, {252, 275, 314, 350, 398, 473, 545, 637, 776, 874, 987, 1140, 1279, 1464, 1841, 2278}},
    {"160 kVA", "160 kVA", 220, {439, 482, 559, 631, 726, 873, 1021, 1178, 1446, 1642, 1864, 2178, 2442, 2796, 3488, 4281}},
    {"250 kVA", "250 kVA", 344, {683, 760, 895, 1012, 1168, 1428, 1669, 1938, 2373, 2706, 3085, 3634, 4092, 4743, 6015, 7400}},
    {"315 kVA", "315 kVA", 455, {865, 956, 1140, 1310, 1500, 1840, 2240, 2530, 3070, 3530, 4010, 4740, 5400, 6230, 7800, 9640}},
    {"400 kVA", "400 kVA", 550, {1085, 1219, 1440, 1655, 1926, 2344, 2762, 3214, 3960, 4552, 5190, 5893, 7028, 8178, 10204, 12600}},
    {"630 kVA", "630 kVA", 866, {1703, 1934, 2325, 2683, 3149, 3888, 4590, 5341, 6582, 7535, 8732, 10436, 11922, 13845, 17309, 21245}},
    {"800 kVA", "800 kVA", 1100, {2232, 2534, 3060, 3560, 4194, 5211, 6165, 7203, 8877, 10245, 11874, 14336, 16479, 19098, 23730, 29124}},
    {"1000 kVA", "1000 kVA", 1375, {2762, 3161, 3864, 4525, 5363, 6662, 7915, 9286, 11444, 13208, 15370, 18482, 21245, 24621, 30718, 38011}},
}};
// clang-format on

// ---- Efficiency types ----

struct TRendementDef {
  const char* Naam;
  // Input[i] and Output[i] form one point of the curve. A type with fewer than five points is
  // padded with zeros at the end, and no count is stored. A zero Input alone doesn't mark padding,
  // since two of the curves also start at Input 0.
  std::array<double, 5> Input;
  std::array<double, 5> Output;
};

// The second row shows the padding: its points are (0, 10), (0.1, 95) and (1, 95), followed by two
// unused pairs of zeros. The third row uses all five points.
constexpr std::array<TRendementDef, 3> kRendementTypes = {{
    {"100 %", {0, 1, 0, 0, 0}, {100, 100, 0, 0, 0}},
    {"0,1..1 pu: 95 %", {0, 0.1, 1, 0, 0}, {10, 95, 95, 0, 0}},
    {"0,1 pu: 93 %; 1 pu: 97 %", {0.05, 0.1, 0.2, 0.3, 1}, {0, 93, 95, 96, 97}},
}};

// ---- GM types ----

// Group 1: the consumption types "sjv<n>" with their two components.
struct TSjvDef {
  // n becomes part of the name, and each row is used twice: with its stored values for "sjv<n>",
  // and with n alone for "Verhoogd sjv<n>".
  int32_t n;
  // The second component is a quarter of the first, apart from rounding. For n = 10000 the means
  // are 2.332 and 0.583 and the deviations 0.795 and 0.199.
  double Gemiddelde1, StandaardDeviatie1, Gemiddelde2, StandaardDeviatie2;
};

// The size must equal the number of rows. One row too few would be filled with zeros and silently
// add the types "sjv0" and "Verhoogd sjv0"; two too few would repeat those names and make
// AddGMType throw.
constexpr std::array<TSjvDef, 28> kSjvTypes = {{
    {500, 0.117, 0.178, 0.029, 0.044},    {1000, 0.23, 0.295, 0.058, 0.074},    {1500, 0.35, 0.308, 0.087, 0.077},
    {2000, 0.47, 0.429, 0.118, 0.107},    {2500, 0.583, 0.398, 0.146, 0.099},   {3000, 0.7, 0.526, 0.175, 0.132},
    {3500, 0.816, 0.47, 0.204, 0.118},    {4000, 0.93, 0.617, 0.233, 0.154},    {4500, 1.049, 0.533, 0.262, 0.133},
    {5000, 1.17, 0.695, 0.293, 0.174},    {6000, 1.4, 0.777, 0.35, 0.194},      {7000, 1.63, 0.835, 0.408, 0.209},
    {8000, 1.87, 0.92, 0.468, 0.23},      {9000, 2.099, 0.754, 0.525, 0.189},   {10000, 2.332, 0.795, 0.583, 0.199},
    {15000, 3.498, 0.974, 0.875, 0.243},  {20000, 4.664, 1.124, 1.166, 0.281},  {25000, 5.83, 1.257, 1.458, 0.314},
    {30000, 6.996, 1.377, 1.749, 0.344},  {35000, 8.162, 1.487, 2.041, 0.372},  {40000, 9.328, 1.59, 2.332, 0.398},
    {45000, 10.494, 1.686, 2.624, 0.422}, {50000, 11.66, 1.778, 2.915, 0.444},  {60000, 13.992, 1.947, 3.498, 0.487},
    {70000, 16.324, 2.103, 4.081, 0.526}, {80000, 18.656, 2.249, 4.664, 0.562}, {90000, 20.988, 2.385, 5.247, 0.596},
    {100000, 23.32, 2.514, 5.83, 0.629},
}};

// The day shape of a named GM type's single component.
enum class TGMVorm : uint8_t {
  Koken,     // 0 for quarter hours 1..72, 1 for 73..96
  Vast,      // 1 all day, with the evening trend
  Thuis,     // 0.15 outside 57..72, 0 inside
  // Has the same bands as Openbaar at twice the height. Thuis also follows this pattern, with 0.15
  // outside the peak.
  Avond,     // 1 outside 57..72, 0 inside
  Kantoor,   // 0.5 in 57..72, 0 outside
  Openbaar,  // 0.5 outside 57..72, 0 inside
  // The one shape that isn't made of the three day bands; it comes from the four kPV factor
  // tables.
  PV,        // the solar day and year, with trends
};

// Group 3: the named types with one component.
struct TNamedGMDef {
  const char* Naam;
  TGMIndicator Indicator;
  // Gemiddelde and StandaardDeviatie go into Distribution[1] only. Distribution[2] of a named type
  // keeps the values it has in a new record.
  double DefaultP, DefaultCosPhi, Correlatie, Gemiddelde, StandaardDeviatie;
  TGMVorm Vorm;
};

// The constructor of TBuiltinTypes looks up six of these names literally, so a row renamed here
// must be renamed there too, or the first use of any built-in type throws. A size larger than the
// number of rows would leave a row with a null Naam, from which no string can be made.
constexpr std::array<TNamedGMDef, 14> kNamedGMTypes = {{
    {"Koken", gmKoken, 0, 1, 0, 20, 0.1, TGMVorm::Koken},
    {"Warmtepomp", gmWP, 0, 0.9, 0, 100, 0.1, TGMVorm::Vast},
    {"Laadpunt met vermogen", gmEV, 0, 1, 0, 100, 0.1, TGMVorm::Vast},
    {"Huislaadpunt", gmEV, 0, 1, 0, 3.49, 58.255, TGMVorm::Thuis},
    {"Laadpunt met vermogen (Pressimor)", gmEV, 0, 1, 0, 100, 0.1, TGMVorm::Avond},
    {"EV appartement", gmEV, 5.6, 1, 0, 2.055, 59.547, TGMVorm::Avond},
    {"EV tussenwoning", gmEV, 9.4, 1, 0, 3.362, 58.752, TGMVorm::Avond},
    {"EV hoekwoning", gmEV, 9.9, 1, 0, 3.534, 58.647, TGMVorm::Avond},
    {"EV 2-onder-1kap", gmEV, 12, 1, 0, 4.238, 58.219, TGMVorm::Avond},
    {"EV vrijstaande", gmEV, 12.1, 1, 0, 4.26, 58.206, TGMVorm::Avond},
    {"Kantoorlaadpunt", gmEV, 0, 1, 0, 8.143, 55.929, TGMVorm::Kantoor},
    {"Openbaar laadpunt", gmEV, 0, 1, 0, 8.143, 55.929, TGMVorm::Openbaar},
    {"Openbaar laadpunt (Pressimor)", gmEV, 25.1, 1, 0, 8.143, 55.84, TGMVorm::Avond},
    {"PV", gmPV, 0, 1, 1, -8.756, 15.009, TGMVorm::PV},
}};

// "PV": factors of quarter hours 24..87 (0 elsewhere) and of the months.
constexpr int kPVEersteKwartier = 24;
// The first entry lands on quarter hour 24 and the last on 24 + 63 = 87. The day array is indexed
// up to 96, so with this start the table can't grow beyond 73 entries.
constexpr std::array<double, 64> kPVDagfactoren = {
    0.79,  0.848, 0.893, 0.922, 0.942, 0.957, 0.967, 0.973, 0.977, 0.98,  0.982, 0.983, 0.983, 0.983, 0.983, 0.982,
    0.981, 0.98,  0.98,  0.98,  0.98,  0.98,  0.979, 0.979, 0.979, 0.979, 0.979, 0.979, 0.979, 0.98,  0.98,  0.981,
    0.982, 0.981, 0.982, 0.982, 0.982, 0.983, 0.981, 0.978, 0.974, 0.969, 0.963, 0.956, 0.945, 0.934, 0.928, 0.861,
    0.741, 0.597, 0.424, 0.296, 0.217, 0.156, 0.115, 0.088, 0.07,  0.057, 0.049, 0.043, 0.039, 0.036, 0.035, 0.034};
constexpr std::array<double, 12> kPVMaandfactoren = {1,     1.007, 1.004, 1.007, 1.035, 1.042,
                                                     1.047, 1.053, 1.033, 1.011, 0.999, 0.993};
// "PV" trend: factors of quarter hours 17..80 (0 elsewhere) and of the months.
constexpr int kPVTrendEersteKwartier = 17;
// Starts at 17, not 24, so these 64 entries cover 17 + 0 = 17 to 17 + 63 = 80. The trend thus
// begins and ends seven quarter hours before the day factors do.
constexpr std::array<double, 64> kPVTrendDagfactoren = {
    -0.005,  -0.079,  -0.287,  -0.701,  -1.766,  -3.209,  -5.077,  -7.037,  -8.985,  -12.374, -15.97,  -19.487, -24.058,
    -28.86,  -33.051, -37.845, -41.176, -45.278, -48.468, -52.685, -53.991, -53.93,  -56.356, -58.678, -59.682, -63.037,
    -63.12,  -65.745, -65.35,  -70.078, -68.571, -69.108, -69.043, -69.464, -70.423, -68.194, -68.778, -64.324, -59.094,
    -58.957, -53.913, -51.056, -49.331, -43.199, -41.197, -37.194, -36.424, -31.343, -26.049, -21.757, -19.079, -16.474,
    -15.577, -12.494, -9.299,  -7.421,  -5.6,    -3.295,  -1.792,  -0.807,  -0.453,  -0.236,  -0.099,  -0.054};
constexpr std::array<double, 12> kPVTrendMaandfactoren = {0.254, 0.399, 0.302, 0.391, 0.805, 0.947,
                                                          0.939, 1,     0.752, 0.44,  0.308, 0.172};

// Quarter hours 1..56 get a, 57..72 (the evening peak) b and 73..96 c.
void FillDagBanden(TDagKwartierenArray& f, double a, double b, double c) {
  // The day arrays are indexed from 1. The bands hold 56, 16 and 24 quarter hours, together 96, so
  // every quarter hour gets a value.
  for (int k = 1; k <= 96; ++k) f[k] = k <= 56 ? a : (k <= 72 ? b : c);
}

void FillAll(TMaandArray& f, double value) {
  // Walks over the array itself, so every element is set whatever its index range; callers then
  // overwrite single months by their number from 1.
  for (double& x : f) x = value;
}

// Working days and weekend days carry the same factors in every GM type.
void SetDagBanden(TGMDistribution& d, double a, double b, double c) {
  // The weekend is a copy of the whole array, so it must be taken after the working days are
  // filled.
  FillDagBanden(d.Werkdagfactoren, a, b, c);
  d.Weekenddagfactoren = d.Werkdagfactoren;
}

// The factors of the two components of the consumption types (groups 1 and 2).
void SetVerbruikFactoren(TGMType& gm) {
  // The two components complement each other over the day: the first is zero in quarter hours
  // 57..72 and the second is zero outside them, so at each quarter hour just one has a factor
  // other than zero.
  TGMDistribution& d1 = gm.Distribution[1];
  SetDagBanden(d1, 0.9, 0, 1);
  FillAll(d1.Maandfactoren, 0.9);
  // Must follow FillAll, which would otherwise reset it. Month 1 is the one month at 1 for this
  // component, the others stay at 0.9; the second component is the reverse, with 0.9 in month 7
  // and 1 elsewhere.
  d1.Maandfactoren[1] = 1;
  TGMDistribution& d2 = gm.Distribution[2];
  SetDagBanden(d2, 0, 1, 0);
  FillAll(d2.Maandfactoren, 1);
  d2.Maandfactoren[7] = 0.9;
}

// Expects a newly made gm. Only Vast and PV write the trend arrays, and PV writes only part of the
// day arrays; whatever isn't written keeps the value of a new record. A shape added to TGMVorm
// needs a case here, as there is no default to catch it.
void SetNamedFactoren(TGMType& gm, TGMVorm vorm) {
  TGMDistribution& d = gm.Distribution[1];
  // The month factors are 1 for every shape but PV, which overwrites months 1..12 below.
  FillAll(d.Maandfactoren, 1);
  switch (vorm) {
    case TGMVorm::Koken:
      SetDagBanden(d, 0, 0, 1);
      break;
    case TGMVorm::Vast:
      SetDagBanden(d, 1, 1, 1);
      // The trend is -75 in quarter hours 57..72 and 0 in the rest of the day, equal in all
      // months, while the day factors themselves stay flat at 1.
      FillDagBanden(gm.TrendWerkdagfactoren, 0, -75, 0);
      gm.TrendWeekenddagfactoren = gm.TrendWerkdagfactoren;
      FillAll(gm.TrendMaandfactoren, 1);
      break;
    case TGMVorm::Thuis:
      SetDagBanden(d, 0.15, 0, 0.15);
      break;
    case TGMVorm::Avond:
      SetDagBanden(d, 1, 0, 1);
      break;
    case TGMVorm::Kantoor:
      SetDagBanden(d, 0, 0.5, 0);
      break;
    case TGMVorm::Openbaar:
      SetDagBanden(d, 0.5, 0, 0.5);
      break;
    case TGMVorm::PV:
      // Shifts the zero-based table to its place in the day: i = 0 goes to quarter hour 24 and i =
      // 63 to 87.
      for (size_t i = 0; i < kPVDagfactoren.size(); ++i)
        d.Werkdagfactoren[kPVEersteKwartier + static_cast<int>(i)] = kPVDagfactoren[i];
      d.Weekenddagfactoren = d.Werkdagfactoren;
      // Months count from 1, so entry 0 of the table goes to month 1 and entry 11 to month 12. The
      // trend months below use the same shift.
      for (size_t i = 0; i < kPVMaandfactoren.size(); ++i)
        d.Maandfactoren[static_cast<int>(i) + 1] = kPVMaandfactoren[i];
      for (size_t i = 0; i < kPVTrendDagfactoren.size(); ++i)
        gm.TrendWerkdagfactoren[kPVTrendEersteKwartier + static_cast<int>(i)] = kPVTrendDagfactoren[i];
      gm.TrendWeekenddagfactoren = gm.TrendWerkdagfactoren;
      for (size_t i = 0; i < kPVTrendMaandfactoren.size(); ++i)
        gm.TrendMaandfactoren[static_cast<int>(i) + 1] = kPVTrendMaandfactoren[i];
      break;
  }
}

// The dictionary owns its GM types; names are compared exactly.
using TGMTypeDictionary = std::map<std::string, TOwned<TGMType>, std::less<>>;

// Takes over gm and files it under its own name. std::move is only a cast here, so gm->Naam can
// still be read in the same call. When the name is already taken, try_emplace leaves gm as it was
// and the throw releases it. The returned pointer stays valid when more types are added, because a
// map doesn't move its nodes.
TGMType* AddGMType(TGMTypeDictionary& dict, TOwned<TGMType> gm) {
  auto [it, added] = dict.try_emplace(gm->Naam, std::move(gm));
  if (!added) throw ENorvathError("Duplicates not allowed");
  return it->second.get();
}

// Sets what all consumption types share. The means and deviations of both components are left to
// the caller, who also has to hand the result to AddGMType.
TOwned<TGMType> NewVerbruikGMType(std::string naam) {
  auto gm = std::make_unique<TGMType>();
  gm->Naam = std::move(naam);
  gm->Indicator = gmBelasting;
  gm->DefaultCosPhi = 0.98;
  SetVerbruikFactoren(*gm);
  return gm;
}

// One increased-consumption type "Verhoogd sjv<n>": both components follow
// from n, each value rounded to three decimals (halves to even).
TGMType* CreateGMTypeVerhoogdSjv(TGMTypeDictionary& dict, int32_t n) {
  // For n = 1000 spreiding is 31.623 * 0.0335 / 1.645 = 0.64399. The first component then gets
  // mean 0.2532, rounded to 0.253, and deviation 0.644; the second gets 0.02532, rounded to 0.025,
  // and 0.064.
  auto gm = NewVerbruikGMType("Verhoogd sjv" + std::to_string(n));
  const double x = n;
  // Grows with the square root of n, while the means grow with n itself, so the deviation relative
  // to the mean shrinks for larger n. It is kept unrounded, so that the second deviation isn't
  // rounded twice.
  const double spreiding = std::sqrt(x) * 0.0335 / 1.645;
  gm->Distribution[1].Gemiddelde = RoundToDecimals(x * 0.0002532, 3);
  gm->Distribution[1].StandaardDeviatie = RoundToDecimals(spreiding, 3);
  gm->Distribution[2].Gemiddelde = RoundToDecimals(x * 0.00002532, 3);
  gm->Distribution[2].StandaardDeviatie = RoundToDecimals(spreiding * 0.1, 3);
  return AddGMType(dict, std::move(gm));
}

// Holds all built-in records. The constructor fills everything, and Builtins hands the object out
// as const, so threads can read it without a lock once it has been published.
struct TBuiltinTypes {
  std::array<TKabeltype, kKabeltypes.size()> Kabeltypes;
  std::array<TTrafotype, kTrafotypes.size()> Trafotypes;
  TSpecialTrafotype SpecialTrafotype;
  TOVType OVType;
  std::array<TSmeltveiligheidType, kSmeltveiligheidTypes.size()> SmeltveiligheidTypes;
  std::array<TRendementType, kRendementTypes.size()> RendementTypes;
  // Must be filled before the six pointers below are set, as they point to records owned by this
  // map.
  TGMTypeDictionary GMTypes;
  const TGMType* Koken = nullptr;
  const TGMType* LaadpuntVastVermogen = nullptr;
  // Has the same mean and deviation as LaadpuntVastVermogen but the Avond shape: its day factors
  // are 0 in quarter hours 57..72, and no trend is written.
  const TGMType* LaadpuntVastVermogenPressimor = nullptr;
  const TGMType* EVappartement = nullptr;
  const TGMType* OpenbaarLaadpunt = nullptr;
  const TGMType* PV = nullptr;

  TBuiltinTypes() {
    for (size_t i = 0; i < kKabeltypes.size(); ++i) {
      const TKabelDef& d = kKabeltypes[i];
      TKabeltype& t = Kabeltypes[i];
      t.Naam = d.Naam;
      t.ShortNaam = d.ShortNaam;
      t.Unom = d.Unom;
      t.Prijs = d.Prijs;
      t.R = d.R;
      t.X = d.X;
      t.C = d.C;
      t.TanDelta = d.TanDelta;
      t.R0 = d.R0;
      t.X0 = d.X0;
      t.C0 = d.C0;
      t.Inom0 = d.Inom0;
      // The G values are the same for every cable: 0.5 goes with Inom1, 0.75 with Inom2 and 1 with
      // Inom3.
      t.G1 = 0.5;
      t.Inom1 = d.Inom1;
      t.G2 = 0.75;
      t.Inom2 = d.Inom2;
      t.G3 = 1;
      t.Inom3 = d.Inom3;
      t.Ik1s = d.Ik1s;
      t.TR = d.TR;
      t.TInom = d.TInom;
      t.TIk1s = d.TIk1s;
      t.Frequentie = 50;
      t.Loopsnelheid = d.Loopsnelheid;
      // Comes last, so that a product's own settings are applied to a record that already has its
      // common values. It gets the row index, so changing the order of kKabeltypes also changes
      // which cable each index stands for.
      productdata::SetBuiltinKabeltypeDelta(i, t);
    }
    for (size_t i = 0; i < kTrafotypes.size(); ++i) {
      const TTrafoDef& d = kTrafotypes[i];
      TTrafotype& t = Trafotypes[i];
      t.Naam = d.Naam;
      t.ShortNaam = d.ShortNaam;
      t.Snom = d.Snom;
      t.Unom1 = 10.25;
      t.Unom2 = 0.4;
      t.Uk = d.Uk;
      t.Pk = d.Pk;
      t.Pnul = d.Pnul;
      t.R0 = d.R0;
      t.Z0 = d.Z0;
      t.Ik2s = d.Ik2s;
      t.Schak1 = sD;
      t.Schak2 = sYN;
      t.Klok = 5;
      t.Tapzijde = 1;
      // With positions -2..2 this gives five taps and a range of 2 * 0.25 = 0.5 kV to either side
      // of position 0.
      t.Tapgrootte = 0.25;
      t.Tapmin = -2;
      t.Tapnom = 0;
      t.Tapmax = 2;
      t.Ki = d.Ki;
      t.Tau = d.Tau;
    }

    TSpecialTrafotype& s = SpecialTrafotype;
    s.Naam = "RLD 100/380";
    s.Soort = stRelo;
    s.ShortNaam = "RELO 66 k";
    s.Snom = 0.066;
    s.Unom1 = 0.38;
    s.Unom2 = 0.38;
    s.Ukmin = 4;
    s.Uknom = 4;
    s.Ukmax = 4;
    s.Tapzijde = 1;
    // Positions -57..57 give 115 taps and a range of 57 * 0.001 = 0.057 to either side of position
    // 0.
    s.Tapgrootte = 0.001;
    s.Tapmin = -57;
    s.Tapnom = 0;
    s.Tapmax = 57;

    OVType.Naam = "onbkend";
    OVType.Unom = 0.23;
    OVType.Inom = 0;
    OVType.Cosnom = 1;

    for (size_t i = 0; i < kSmeltveiligheidTypes.size(); ++i) {
      const TSmeltDef& d = kSmeltveiligheidTypes[i];
      TSmeltveiligheidType& t = SmeltveiligheidTypes[i];
      t.Naam = d.Naam;
      t.ShortNaam = d.ShortNaam;
      t.Unom = 0.5;
      t.Inom = d.Inom;
      // The record's arrays count from 1 and the tables from 0, hence k - 1. The times are the
      // same for all fuses but are stored in each record, so a copied record is complete by
      // itself.
      for (int k = 1; k <= 16; ++k) {
        t.I[k] = d.I[static_cast<size_t>(k - 1)];
        t.t[k] = kSmeltTijden[static_cast<size_t>(k - 1)];
      }
    }
    for (size_t i = 0; i < kRendementTypes.size(); ++i) {
      const TRendementDef& d = kRendementTypes[i];
      TRendementType& t = RendementTypes[i];
      t.Naam = d.Naam;
      for (int k = 1; k <= 5; ++k) {
        t.Input[k] = d.Input[static_cast<size_t>(k - 1)];
        t.Output[k] = d.Output[static_cast<size_t>(k - 1)];
      }
    }

    for (const TSjvDef& d : kSjvTypes) {
      auto gm = NewVerbruikGMType("sjv" + std::to_string(d.n));
      gm->Distribution[1].Gemiddelde = d.Gemiddelde1;
      gm->Distribution[1].StandaardDeviatie = d.StandaardDeviatie1;
      gm->Distribution[2].Gemiddelde = d.Gemiddelde2;
      gm->Distribution[2].StandaardDeviatie = d.StandaardDeviatie2;
      AddGMType(GMTypes, std::move(gm));
    }
    for (const TNamedGMDef& d : kNamedGMTypes) {
      auto gm = std::make_unique<TGMType>();
      gm->Naam = d.Naam;
      gm->Indicator = d.Indicator;
      gm->DefaultP = d.DefaultP;
      gm->DefaultCosPhi = d.DefaultCosPhi;
      gm->Correlatie = d.Correlatie;
      gm->Distribution[1].Gemiddelde = d.Gemiddelde;
      gm->Distribution[1].StandaardDeviatie = d.StandaardDeviatie;
      // The shape is written to Distribution[1], next to the mean and deviation set just above.
      SetNamedFactoren(*gm, d.Vorm);
      AddGMType(GMTypes, std::move(gm));
    }
    // Gives 40 types, 100 to 4900. Multiples of 500 are skipped because the last loop makes them
    // from kSjvTypes, and a second one with the same name would throw.
    for (int32_t n = 100; n <= 5000; n += 100)
      if (n % 500 != 0) CreateGMTypeVerhoogdSjv(GMTypes, n);
    // Gives 15 types, 5250 to 9750. Here only multiples of 1000 are skipped: above 5000 the table
    // goes on in thousands, so 5500, for instance, has to be made here.
    for (int32_t n = 5000; n <= 10000; n += 250)
      if (n % 1000 != 0) CreateGMTypeVerhoogdSjv(GMTypes, n);
    // Uses only n of each row. Together with the two loops above, each n occurs once.
    for (const TSjvDef& d : kSjvTypes) CreateGMTypeVerhoogdSjv(GMTypes, d.n);

    // The lookups come after all types are added. A missing name throws here, so the pointers are
    // never null in a finished object.
    Koken = Named("Koken");
    LaadpuntVastVermogen = Named("Laadpunt met vermogen");
    LaadpuntVastVermogenPressimor = Named("Laadpunt met vermogen (Pressimor)");
    EVappartement = Named("EV appartement");
    OpenbaarLaadpunt = Named("Openbaar laadpunt");
    PV = Named("PV");
  }

  // For names that must exist, hence the throw; FindBuiltinGMType returns nullptr instead. The
  // std::less<> of the map lets a string_view be searched for without making a string.
  const TGMType* Named(std::string_view naam) const {
    auto it = GMTypes.find(naam);
    if (it == GMTypes.end()) throw ENorvathError("GM type not found: " + std::string(naam));
    return it->second.get();
  }
};

// The built-in types are made at their first use, unlike the other tables of
// the process: a conversion whose records carry their own types never looks
// one up, and making them (some 3.7 MB) would cost every call a few
// milliseconds. They are made under a lock that the fork handlers take, so
// that a fork waits until they are whole (their making takes no other lock),
// and they are never destroyed, nor is the lock (whose destructor, on
// Windows, would free its state at exit).
TNeverDestroyed<std::mutex> gBuiltinsLock;
// Stays null until the object is complete, so a reader sees either nothing or all of it.
std::atomic<const TBuiltinTypes*> gBuiltins{nullptr};

// Takes the lock and returns with it held, which is why no lock_guard is used: the lock has to
// stay held during the fork and is released by the function below.
void LockBuiltinsForFork() { gBuiltinsLock->lock(); }
void UnlockBuiltinsAfterFork() { gBuiltinsLock->unlock(); }
const TMadeAtLoad kBuiltinsForkHandlers([] {
  // The unlock function is passed twice because after a fork the parent and the child each have
  // their own copy of the locked mutex, and both must release it.
  RunAroundFork(&LockBuiltinsForFork, &UnlockBuiltinsAfterFork, &UnlockBuiltinsAfterFork);
  return true;
});

const TBuiltinTypes& Builtins() {
  // The usual path, without a lock. The acquire load pairs with the release store below, so a
  // thread that sees the pointer also sees everything the constructor wrote.
  if (const TBuiltinTypes* made = gBuiltins.load(std::memory_order_acquire)) return *made;
  const std::lock_guard<std::mutex> lock(*gBuiltinsLock);
  // Looks again under the lock, as another thread may have made the types while this one waited.
  // Relaxed order is enough here because the mutex already orders the two threads.
  const TBuiltinTypes* made = gBuiltins.load(std::memory_order_relaxed);
  if (made == nullptr) {
    // Stays in scope during the whole construction, so it also covers the strings and map nodes
    // made inside the constructor.
    const TArenaPause offArena;
    // If the constructor throws, new frees the memory, gBuiltins stays null and the lock is
    // released, so the next call starts again from the beginning.
    made = new TBuiltinTypes;
    gBuiltins.store(made, std::memory_order_release);
  }
  return *made;
}

}  // namespace

// Builds the types ahead of their first use, so that a later lookup doesn't have to pay for it.
// Calling it again does no more than read the pointer.
void InitBuiltinTypes() { Builtins(); }

// The spans and references given out here and below stay valid for the rest of the process, since
// the object is never destroyed. They are read-only; a caller who needs a record to change copies
// it into one of its own, for cables with CopyKabeltype.
std::span<const TKabeltype> BuiltinKabeltypes() { return Builtins().Kabeltypes; }
std::span<const TTrafotype> BuiltinTrafotypes() { return Builtins().Trafotypes; }
std::span<const TSmeltveiligheidType> BuiltinSmeltveiligheidTypes() { return Builtins().SmeltveiligheidTypes; }
std::span<const TRendementType> BuiltinRendementTypes() { return Builtins().RendementTypes; }
const TSpecialTrafotype& BuiltinSpecialTrafotype() { return Builtins().SpecialTrafotype; }
const TOVType& BuiltinOVType() { return Builtins().OVType; }

// Finds the cable by its position, not its name, so a row inserted before it in kKabeltypes
// requires a new kVulto4x6CuIndex.
const TKabeltype& ktVulto4x6Cu() { return Builtins().Kabeltypes[kVulto4x6CuIndex]; }

// Names must match exactly, including case and blanks; an unknown name gives nullptr. The caller
// doesn't own the result.
const TGMType* FindBuiltinGMType(std::string_view Naam) {
  const TGMTypeDictionary& dict = Builtins().GMTypes;
  auto it = dict.find(Naam);
  return it == dict.end() ? nullptr : it->second.get();
}

// Comes to 125: 28 "sjv" types, 14 named types and 40 + 15 + 28 = 83 "Verhoogd sjv" types.
size_t BuiltinGMTypeCount() { return Builtins().GMTypes.size(); }

// These accessors can dereference without a check, because the constructor throws when one of the
// six names is missing. They also skip the search by name that FindBuiltinGMType does on each
// call.
const TGMType& gmtKoken() { return *Builtins().Koken; }
const TGMType& gmtLaadpuntVastVermogen() { return *Builtins().LaadpuntVastVermogen; }
const TGMType& gmtLaadpuntVastVermogenPressimor() { return *Builtins().LaadpuntVastVermogenPressimor; }
const TGMType& gmtEVappartement() { return *Builtins().EVappartement; }
const TGMType& gmtOpenbaarLaadpunt() { return *Builtins().OpenbaarLaadpunt; }
const TGMType& gmtPV() { return *Builtins().PV; }

}  // namespace norvath::inline NORVATH_PRODUCT
