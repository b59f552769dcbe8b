// The Ketmar positional header sections: options, properties, line
// sections and cases.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entry/loadutils_oud.h"
#include "entry/versions.h"
#include "formats/common/posreader.h"
#include "formats/ketmar/read/possections.h"
#include "formats/ketmar/versions.h"
#include "model/nieuw.h"
#include "netdump.h"
#include "platform/errors.h"
#include "posrecords.h"
#include "postest.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT {
namespace {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;
using TStrings = std::vector<std::string>;
using testing::Read94;
using testing::Read95;
using testing::ReadBoth;

TEST(PosReadHeader, OptionsAndProperties) {
  // Each value is all that follows the first "=", so "customer=Klant=A" gives "Klant=A", and the
  // lower-case key still matches.
  const std::string body =
      "[OPTIONS]\nCURRENCY=EUR\n[PROPERTIES]\ncustomer=Klant=A\nPLACE =X\nDESCRIPTION=a=b\nDATE=45000,5\n"
      "INVISIBLE=Naam\nINVISIBLE=NAAM\nHISTORY=h\nHISTORY=h\nUSER=Piet\nUSER=piet\nASKHISTORY=true\n"
      "SAVEHISTORY=1\n*PROJECT=p\n\nSTATE= s\n";
  for (TReadResult& r : ReadBoth(body)) {
    EXPECT_EQ(r.Failed, 0);
    const TNetwerkEigenschappen& e = *r.Netwerk->Eigenschappen;
    EXPECT_EQ(r.Netwerk->Valuta, "EUR");
    EXPECT_EQ(e.Klant, "Klant=A");
    EXPECT_EQ(e.Plaats, "");  // the key "PLACE " is no key
    EXPECT_EQ(e.Omschrijving, "a=b");
    // The file writes a decimal comma: "45000,5" is read as 45000.5.
    EXPECT_DOUBLE_EQ(e.Datum, 45000.5);
    // INVISIBLE and USER drop a repeat that differs only in case and keep the first spelling;
    // HISTORY keeps even identical lines.
    EXPECT_EQ(e.OnzichtbareKenmerken, TStrings{"Naam"});
    EXPECT_EQ(e.Historie, (TStrings{"h", "h"}));
    EXPECT_EQ(e.Gebruikers, TStrings{"Piet"});
    EXPECT_TRUE(e.HistorieVragen);
    EXPECT_TRUE(e.HistorieAltijd);
    // The starred line sets nothing, and the blank line after it does not end the section: STATE
    // is still read, with its leading blank.
    EXPECT_EQ(e.Project, "");
    EXPECT_EQ(e.Status, " s");
  }
  // A currency with a blank before the "=" sets nothing; a bad date is 0.
  TReadResult r = Read95("[OPTIONS]\nCURRENCY =EUR\n[PROPERTIES]\nDATE=x\nASKHISTORY=FALSE\nSAVEHISTORY=0\n");
  EXPECT_EQ(r.Netwerk->Valuta, "");
  EXPECT_EQ(r.Netwerk->Eigenschappen->Datum, 0);
  EXPECT_FALSE(r.Netwerk->Eigenschappen->HistorieVragen);
}

// A bad date becomes 0, but a bad boolean throws out of the read instead of adding a message to
// Errors.
TEST(PosReadHeader, ABooleanThatIsNoneEndsTheRead) {
  for (const char* line : {"ASKHISTORY=ja", "SAVEHISTORY=", "ASKHISTORY=WAAR"}) {
    // For "SAVEHISTORY=" this is the empty string, so the message must begin with two adjacent
    // quotes.
    const std::string value = std::string(line).substr(std::string(line).find('=') + 1);
    for (const TReaderEntry entry : {ReaderOf(K94), ReaderOf(K95)}) {
      try {
        ReadWith(entry, TextLines(std::string("NETWORK\n[PROPERTIES]\n") + line + "\n"));
        // Reached only when the read returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << line;
      } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + value + "' is not a valid boolean value");
      }
    }
  }
}

TEST(PosReadHeader, LineSectionsAndCases) {
  const std::string body =
      "[COMMENT]\nline 1\n\n* starred\n[HYPERLINKS]\nhttp://a\n[VARIABLES]\nA=1\n"
      "[CASE]\nNAME=ignored\nCALCULATION=lf\nNAME= Case 1 \nDATE=45000,5 x\nEXTRA = y\nCALCULATION=??\nNAME=lost\n";
  for (TReadResult& r : ReadBoth(body)) {
    EXPECT_EQ(r.Failed, 0);
    // Here blank and starred lines are content and are kept.
    EXPECT_EQ(r.Netwerk->Commentaar, (TStrings{"line 1", "", "* starred"}));
    EXPECT_EQ(r.Netwerk->Hyperlinks, TStrings{"http://a"});
    EXPECT_EQ(r.Netwerk->Variabelen, TStrings{"A=1"});
    // Must stop the test on failure, since the lines below index Cases[0].
    ASSERT_EQ(r.Netwerk->Cases.size(), 1u);
    EXPECT_EQ(r.Netwerk->Cases[0]->Naam, "Case 1");
    // The text behind the blank in "45000,5 x" is ignored.
    EXPECT_DOUBLE_EQ(r.Netwerk->Cases[0]->Datum, 45000.5);
    // A line with no known key is kept whole, blanks included, whereas the name was trimmed.
    EXPECT_EQ(r.Netwerk->Cases[0]->Strings, TStrings{"EXTRA = y"});
  }
  // A comment line that starts with "[" ends the section and is reported.
  TReadResult r = Read94("[COMMENT]\na\n[b] c\n");
  EXPECT_EQ(r.Netwerk->Commentaar, TStrings{"a"});
  // The message holds only the bracketed part, in upper case; " c" is left out.
  EXPECT_EQ(r.Errors, TStrings{"Onbekende gegevens: [B]"});
}

}  // namespace
}  // namespace norvath::inline NORVATH_PRODUCT
