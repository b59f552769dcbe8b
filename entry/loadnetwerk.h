// The load dispatcher: recognises a network file's version, reads its lines
// in the right encoding and hands them to the reader of that version.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace norvath::inline NORVATH_PRODUCT {

struct TNetwerk;

// Result: 0 the reader ran without error; 1 the file could not be opened or
// read, its version tag is unusable or its second data line is not
// "NETWORK" (the reader was not called); 2 the reader reported errors.
int32_t LoadNetwerk(TNetwerk& Netwerk, const std::string& FileName, TStringList& Errors, TStringList& Warnings,
                    void* Hook, uint8_t Option);

// The one error of a load that memory is too short for, with a full stop
// after it.
inline constexpr std::string_view LoadNoMemoryError = "Het netwerkbestand past niet in het geheugen";

// Adds an error for each object of the loaded network that no file written
// from it would hold (deleted once the file is read); the load's last step.
void ReportObjectsThatWouldBeLost(const TNetwerk& Netwerk, TStringList& Errors);

// The name step for URL names: this library downloads nothing, so the local
// name is the name itself.
bool UrlToLocalName(const std::string& FileName, std::string& LocalName);

}  // namespace norvath::inline NORVATH_PRODUCT
