// The positional record tokenizer. A positional record line holds its values
// in a fixed order, separated by blanks or TAB characters; a reader takes the
// line apart by calling these routines again and again on the same cursor
// (TTokenCursor) or line variable. Each call takes the next token and returns
// it, converted to the type the field needs. A cursor only moves forward, so
// a whole line costs time linear in its length; the forms on a line variable
// remove the token from the front of the line (for one or two tokens).
//
// Separators: a run of blanks counts as one separator; a TAB separates once,
// so two TABs in a row enclose an empty field. A TAB that ends the line leaves
// a single blank behind, so the record's last, empty field still comes out as
// one more empty token.
//
// The error flag is set to true on an empty or unreadable token and never
// reset, so one flag collects the errors of every field of a record.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// A position in one record line. It does not own the text, which must
// outlive it.
class TTokenCursor {
 public:
  explicit TTokenCursor(std::string_view line) : text_(line) {}

  // The next token as CutToken and CutTabToken give it.
  std::string Next() { return std::string(Cut(false)); }
  std::string NextTab() { return std::string(Cut(true)); }
  // The same as views into the text, valid as long as the text.
  std::string_view NextView() { return Cut(false); }
  std::string_view NextTabView() { return Cut(true); }

  // What is left of the line: what the line variable of CutToken would hold.
  std::string_view Rest() const { return trailingTab_ ? std::string_view(" ") : text_.substr(pos_); }
  // Stores the rest into a line variable.
  void StoreRest(std::string& line) const;

 private:
  std::string_view Cut(bool tabSeparatedOnly);
  std::string_view Quoted(size_t at, char close, bool keepDelimiters);
  void SkipSeparatorFrom(size_t at);

  std::string_view text_;
  size_t pos_ = 0;
  // A TAB ended the line: one more (empty) token is due.
  bool trailingTab_ = false;
  // The last place each closing character was found at or after (npos: not
  // after `closeFrom_`), so unclosed quotes never rescan the line.
  size_t closeAt_[3] = {0, 0, 0};
  size_t closeFrom_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
};

// The next token of the line. At its start an apostrophe quotes up to the next
// apostrophe (the token is the text between them; with no closing apostrophe
// the token is empty and only the apostrophe is consumed); "[" and '"' quote up
// to the next "]" or '"' with both delimiters kept in the token (unclosed: the
// token is the opening character alone). Any other token runs to the next
// blank or TAB. An empty line, or one of blanks only, gives an empty token and
// is emptied.
std::string CutToken(std::string& line);

// As CutToken, but an unquoted token runs to the next TAB (or the end of the
// line) and keeps the blanks it holds, trailing ones included.
std::string CutTabToken(std::string& line);

// The next token as a float: every ',' becomes '.', then the token is read as
// point text. Empty or unreadable: 0, error set.
double TokenAsFloat(std::string& line, bool& error);
double TokenAsFloat(TTokenCursor& line, bool& error);
double TokenAsFloatOrZero(std::string& line);
double TokenAsFloatOrZero(TTokenCursor& line);

// A token already cut from its line, read as TokenAsFloat and TokenAsInteger
// read the next token. Empty or unreadable: 0, error set.
double TokenTextAsFloat(std::string_view token, bool& error);
int32_t TokenTextAsInteger(std::string_view token, bool& error);

// The next token as integer text. Empty or unreadable: 0, error set.
int32_t TokenAsInteger(std::string& line, bool& error);
int32_t TokenAsInteger(TTokenCursor& line, bool& error);
int32_t TokenAsIntegerOrZero(std::string& line);
int32_t TokenAsIntegerOrZero(TTokenCursor& line);

// TokenAsInteger, then clamped to the type's range without an error: a
// small-integer field holding 40000 reads as 32767.
int16_t TokenAsSmallInt(std::string& line, bool& error);
int16_t TokenAsSmallInt(TTokenCursor& line, bool& error);
int8_t TokenAsShortInt(std::string& line, bool& error);
int8_t TokenAsShortInt(TTokenCursor& line, bool& error);
uint16_t TokenAsWord(std::string& line, bool& error);
uint16_t TokenAsWord(TTokenCursor& line, bool& error);

// "1", "TRUE", "WAAR", "WAHR" give true; "0", "FALSE", "ONWAAR", "UNWAHR" give
// false; the words in any ASCII case. Anything else: false, error set.
bool TokenAsBoolean(std::string& line, bool& error);
bool TokenAsBoolean(TTokenCursor& line, bool& error);
bool TokenAsBooleanOrFalse(std::string& line);
bool TokenAsBooleanOrFalse(TTokenCursor& line);

// A data line is not blank (blank: nothing but characters up to and including
// the blank, such as TAB and control characters) and does not begin with '*'.
// A line of blanks followed by '*' is a data line.
bool IsDataLine(std::string_view line);

// The boolean words of both record formats: "1", "TRUE", "WAAR", "WAHR" give
// True and "0", "FALSE", "ONWAAR", "UNWAHR" give False, in any case. False
// when the text is none of them.
bool ReadBooleanWord(std::string_view text, bool& value);

// Reads lines until a data line is found: true, with that line in `line`. At
// the end of the file false, with `line` holding the last line read (unchanged
// when nothing was read). A CR before the line end is dropped.
bool ReadDataLine(std::istream& file, std::string& line);

}  // namespace norvath::inline NORVATH_PRODUCT
