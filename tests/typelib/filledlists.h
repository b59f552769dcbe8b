// What the type-library tests share: cables of named parts and a fixture
// whose filled lists the lookups and steps search while it lives.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/data.h"
#include "typelib/zoektype.h"

namespace norvath::typelibtest {

// A cable of parts whose type records carry the given names and nothing else.
inline std::unique_ptr<TKabel> KabelMetDelen(const std::vector<std::string>& namen) {
  auto kabel = std::make_unique<TKabel>();
  for (const std::string& naam : namen) {
    auto deel = std::make_unique<TKabeldeel>();
    deel->Kabeltype = std::make_unique<TKabeltype>();
    deel->Kabeltype->Naam = naam;
    kabel->Kabeldelen.push_back(std::move(deel));
  }
  return kabel;
}

// Filled lists for one test, searched instead of the (empty) process-wide
// lists while the fixture lives. The fixture owns the entries.
class FilledLists : public ::testing::Test {
 protected:
  std::vector<std::unique_ptr<TObject>> entries;
  TTypeLijsten lijsten;
  TTypeLijstenOverride override_{lijsten};

  template <class T>
  T* Add(TRefList<T>& lijst, const std::string& naam) {
    auto entry = std::make_unique<T>();
    entry->Naam = naam;
    T* raw = entry.get();
    entries.push_back(std::move(entry));
    lijst.push_back(raw);
    return raw;
  }
  template <class T>
  T* Add(TRefList<T>& lijst, const std::string& naam, double unom) {
    T* entry = Add(lijst, naam);
    entry->Unom = unom;
    return entry;
  }
  TTrafotype* AddTrafo(const std::string& naam, double unom1, double unom2) {
    TTrafotype* t = Add(lijsten.TrafoTypeLijst, naam);
    t->Unom1 = unom1;
    t->Unom2 = unom2;
    t->Snom = 0.4;
    return t;
  }
  void AddAlias(TRefList<TAliasType>& lijst, const std::string& alias, const std::string& naam) {
    auto entry = std::make_unique<TAliasType>();
    entry->Alias = alias;
    entry->Naam = naam;
    lijst.push_back(entry.get());
    entries.push_back(std::move(entry));
  }
};

}  // namespace norvath::typelibtest
