// The harness of the Ketmar keyword 9.6 drawing and network-wide cases that
// both section files share: the network they read over and its reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "entry/loadnetwerk.h"
#include "entry/versions.h"
#include "formats/common/kwwriter.h"
#include "formats/ketmar/read/kwheaders.h"
#include "formats/ketmar/read/kwsections.h"
#include "formats/ketmar/versions.h"
#include "model/data.h"
#include "model/kernel.h"
#include "model/nieuw.h"
#include "norvath.h"
#include "platform/errors.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing::v9_6_drawing {

using testing::ReadWith;
using testing::TextLines;
using testing::TReadResult;

// Sheet 1 with the nodes 1 and 2 (10 kV) and 3 (0.4 kV) drawn, the lines 3
// and 4 and the cable 12 between 1 and 2.
inline const std::string kBase96 =
    "K9.6\nNETWORK\n[NODE]\n"
    "#General Number:1 Name:a Unom:10\n#Presentation SheetNumber:1 X:0 Y:0\n"
    "#General Number:2 Name:b Unom:10\n#Presentation SheetNumber:1 X:100 Y:0\n"
    "#General Number:3 Name:c Unom:0.4\n#Presentation SheetNumber:1 X:0 Y:100\n[]\n"
    "[LINE]\n"
    "#General Number:3 NodeNumber1:1 NodeNumber2:2 Name:V3\n#LinePart R:0.1 X:0.2 C:10 Inom1:200 Length:100\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n"
    "#General Number:4 NodeNumber1:1 NodeNumber2:2 Name:V4\n#LinePart R:0.1 X:0.2 C:10 Inom1:200 Length:100\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n"
    "[CABLE]\n#General Number:12 NodeNumber1:1 NodeNumber2:2 Name:K12\n#CablePart Length:1 CableType:c\n"
    "#CableType Unom:10 R:0.2 X:0.1 Inom0:200\n"
    "#Presentation SheetNumber:1 FirstCorners:'{(0 0) }' SecondCorners:'{(100 0) }'\n[]\n";

inline TReadResult Read96(std::string_view Body) {
  return ReadWith(ReaderOf(K96), TextLines(kBase96 + std::string(Body)));
}

inline std::string FirstError(const TReadResult& R) { return R.Errors.empty() ? std::string() : R.Errors[0]; }

// Read96 of a body that must load without a message.
inline TReadResult ReadClean96(std::string_view Body) {
  TReadResult r = Read96(Body);
  EXPECT_EQ(r.Errors, (TStringList{})) << FirstError(r);
  EXPECT_EQ(r.Failed, 0);
  return r;
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing::v9_6_drawing
