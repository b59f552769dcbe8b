// The Dorv positional header sections: options, properties, line sections
// and cases.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/dorv/read/pos_dorv7_versions.h"
#include "formats/dorv/read/posdump_dorv.h"
#include "formats/dorv/read/possections.h"
#include "formats/dorv/versions.h"
#include "formats/dorv/write/dwsections.h"
#include "model/calc.h"
#include "platform/errors.h"
#include "platform/seam.h"
#include "pos_v8_0.h"
#include "pos_v8_3.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

// ---- 8.0 to 8.2 ----

namespace v8_0 {

using namespace testing::v8_0;

TEST(DorvPosReadOld, PropertiesWithoutRegionAndSaveHistory) {
  const TReadResult r =
      Read(k81, "[PROPERTIES]\nREGION=x\nSAVEHISTORY=1\nUSER=Piet\nUSER=Piet\nINVISIBLE=a\nINVISIBLE=A\nPLACE=P\n");
  EXPECT_EQ(r.Errors, TStrings{});
  const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
  EXPECT_EQ(e.Regio, "");
  EXPECT_FALSE(e.HistorieAltijd);
  EXPECT_EQ(e.Gebruikers, (TStrings{"Piet", "Piet"}));
  EXPECT_EQ(e.OnzichtbareKenmerken, (TStrings{"a", "A"}));
  EXPECT_EQ(e.Plaats, "P");
  // "SAVEHISTORY" is no key here, so its value is never judged; "ASKHISTORY"
  // still ends the call on a value that is no Boolean.
  EXPECT_EQ(Read(k80, "[PROPERTIES]\nSAVEHISTORY=ja\n").Errors, TStrings{});
  EXPECT_THROW(Read(k80, "[PROPERTIES]\nASKHISTORY=ja\n"), EConvertError);
}

}  // namespace v8_0

// ---- 8.3 to 8.5 ----

namespace v8_3 {

using namespace testing::v8_3;

TEST(DorvPosReadHeader, OptionsAndProperties) {
  TReadResult r = Read85(
      "[OPTIONS]\ncurrency=EUR\n[PROPERTIES]\nUSER=Piet\nUSER=PIET\nHISTORY=h\nHISTORY=h\nDATE=abc\n"
      "ASKHISTORY=TRUE\nSAVEHISTORY=0\nINVISIBLE=a\nINVISIBLE=A\nBY=ik \n");
  EXPECT_EQ(r.Failed, 0);
  const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
  EXPECT_EQ(r.Netwerk->Valuta, "EUR");
  EXPECT_EQ(e.Gebruikers, TStrings{"Piet"});
  EXPECT_EQ(e.Historie, (TStrings{"h", "h"}));
  EXPECT_EQ(e.Datum, 0);
  EXPECT_TRUE(e.HistorieVragen);
  EXPECT_FALSE(e.HistorieAltijd);
  EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"a"});
  EXPECT_EQ(e.Door, "ik ");
  // The key keeps a blank before the "=": no key.
  EXPECT_EQ(Read84("[OPTIONS]\nCURRENCY =EUR\n").Netwerk->Valuta, "");
}

// A Boolean of the history keys is "True"/"False" in any case or a number
// in the platform's number grammar (leading blanks allowed, nothing after
// it); anything else ends the read.
TEST(DorvPosReadHeader, ABooleanThatIsNoneEndsTheRead) {
  EXPECT_TRUE(Read83("[PROPERTIES]\nASKHISTORY= 1\n").Netwerk->Eigenschappen->HistorieVragen);
  for (const char* value : {"ja", "WAAR", "", " true", "true ", "1 "}) {
    for (const char* key : {"ASKHISTORY", "SAVEHISTORY"}) {
      const std::string body = std::string("[PROPERTIES]\n") + key + "=" + value + "\n";
      try {
        Read83(body);
        ADD_FAILURE() << body;
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(value) + "' is not a valid boolean value");
      }
    }
  }
}

TEST(DorvPosReadHeader, LineSectionsAndCases) {
  TReadResult r = Read84(
      "[COMMENT]\neen\n\n* ster\n  twee\n[HYPERLINKS]\nh\n[VARIABLES]\nv\n"
      "[CASE]\nCALCULATION=XX\nNAME=Weg\nDATE=45000\nCALCULATION = lf\nNAME = Loadflow\nDATE=45000.5 rest\n"
      "Extra = 1 \nCALCULATION=SC\nDATE=nee\n");
  EXPECT_EQ(r.Failed, 0);
  EXPECT_EQ(r.Netwerk->Commentaar, (TStrings{"een", "", "* ster", "  twee"}));
  EXPECT_EQ(r.Netwerk->Hyperlinks, TStrings{"h"});
  EXPECT_EQ(r.Netwerk->Variabelen, TStrings{"v"});
  const auto& cases = r.Netwerk->Cases;
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0]->Berekening, CodeToBerekening("LF"));
  EXPECT_EQ(cases[0]->Naam, "Loadflow");
  EXPECT_EQ(cases[0]->Datum, 45000.5);
  EXPECT_EQ(cases[0]->Strings, TStrings{"Extra = 1 "});
  EXPECT_EQ(cases[1]->Berekening, CodeToBerekening("SC"));
  EXPECT_EQ(cases[1]->Datum, 0);
}

}  // namespace v8_3

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
