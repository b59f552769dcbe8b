// The host side of the Dorv conversion tests that read their outputs back: a
// fixture converted through the shared library to a Dorv target and read
// back through that target's reader.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "entry/convert_support.h"
#include "entry/versions.h"
#include "formats/dorv/versions.h"
#include "testsupport.h"

namespace norvath::inline NORVATH_PRODUCT::testing {

// Converts the fixture into Dir/out.dnf with the target's Tag: result 0,
// nothing printed and a file that starts with the tag and "NETWORK". The
// file read back through Reader with no error; no network when there is
// no such file.
inline TReadResult ConvertAndReadBack(const std::filesystem::path& Dir, std::string_view Fixture,
                                      const std::string& Tag, TReaderEntry Reader) {
  std::filesystem::remove(Dir / "out.dnf");
  const norvath_test::TRun Run = norvath_test::Convert(FixturePath(Fixture), Dir.string(), "out.dnf", Tag);
  EXPECT_EQ(Run.Result, 0) << Run.Output;
  EXPECT_EQ(Run.Output, "");
  const std::string Written = norvath_test::ReadFile(Dir / "out.dnf");
  if (Written.rfind(Tag + "\r\nNETWORK\r\n", 0) != 0) {
    ADD_FAILURE() << "no " << Tag << " file: " << Run.Output;
    return {};
  }
  return ReadClean(Reader, TextLines(Written), "output");
}

}  // namespace norvath::inline NORVATH_PRODUCT::testing
