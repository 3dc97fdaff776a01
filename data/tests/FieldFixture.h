// A dataset with fields and a row cache, put into the state that opening and editing reach, so
// that the fields' reads and writes run through their real cache items.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TemporaryErrorLog.h"
#include "rtl/Component.h"
#include "rtl/Cp1250.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXCache.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax::testing {

// A query whose state a test sets directly.
class StateQuery : public TVORAXQuery {
 public:
  using TVORAXQuery::SetDesigning;
  using TVORAXQuery::TVORAXQuery;
  void SetState(TVORAXPrepareState Prepare, TVORAXDataMode Mode) {
    SetPrepareState(Prepare);
    dataMode_ = Mode;
  }
};

// The message of an EVORAXError raised at Caller on behalf of Component.
inline std::string Raised(const std::string& message, const std::string& component, const std::string& caller) {
  return message + "\r\nKomponens: " + component + rtl::W(" Hívó: ") + caller;
}

class FieldFixture : public ::testing::Test {
 protected:
  FieldFixture() {
    owner_->SetName("Module");
    query_->SetName("qySQL");
    query_->SetOptions({});
  }
  // Closed again without the close operation, which this dataset has no statements for.
  ~FieldFixture() override { query_->SetState(std::min(query_->PrepareState(), psCacheCreated), dsInactive); }

  // A field of the class that SQLType maps to, with a cache item of Size.
  template <typename Field = TVORAXField>
  Field* Add(const char* column, std::int16_t sqlType, std::int32_t size = 0) {
    TVORAXField* field = query_->CreateField(column, sqlType, static_cast<std::int16_t>(query_->Fields()->Count()), 0,
                                             1, size, query_->Fields()->Count());
    return dynamic_cast<Field*>(field);
  }

  // The cache is built for the fields added so far; the dataset is open and editing.
  void Edit() {
    query_->CreateCache();
    query_->SetState(psPositioned, dsEdit);
  }

  TVORAXCacheItem& Item(const TVORAXField* field) const { return query_->Cache()->Items(field->FieldIndex()); }

  TemporaryErrorLog log_;
  std::unique_ptr<rtl::TComponent> owner_ = std::make_unique<rtl::TComponent>(nullptr);
  StateQuery* query_ = new StateQuery(owner_.get());
};

}  // namespace vorax::testing
