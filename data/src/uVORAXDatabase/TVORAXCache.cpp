// The row cache's construction: its items with their bindings, and the primary key's buffer
// and parameters.
#include "uVORAXDatabase/TVORAXCache.h"

#include <algorithm>
#include <string>

#include "rtl/Exceptions.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/TFieldList.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/TVORAXField.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace vorax {
namespace {

// -70039: a key type the relocation of a posted row cannot search for yet.
[[noreturn]] void RefuseKeyType(const char* Type, int Check, const std::string& Component) {
  RaiseVORAXErrorFmt(VORAX_ERR_NOT_SUPPORTED_YET, VORAXMessage(VORAX_ERR_NOT_SUPPORTED_YET), Type,
                     "TVORAXCache.InitItems>" + std::to_string(Check), Component);
}

}  // namespace

TVORAXCache::TVORAXCache(TVORAXDataset* Dataset, std::int32_t Size) : dataset_(Dataset), size_(std::max(Size, 1)) {
  InitItems();
}

void TVORAXCache::RaiseIndexError(int Index) {
  throw rtl::EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TVORAXCache::InitItems() {
  rowValid_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size_));
  const TFieldList* fields = dataset_->Fields();
  for (int k = 0; fields != nullptr && k < fields->Count(); ++k) {
    const TVORAXField& field = *fields->Items(k);
    items_.push_back(std::make_unique<TVORAXCacheItem>(field.DataType(), field.SQLType(), field.ColumnIndex(),
                                                       field.Size(), size_, this, field.FieldName(), k));
  }
  // The relocate statement numbers its equality marker after the text's own markers, the
  // master value of a detail among them.
  InitPrimaryKey(dataset_->MasterSource() != nullptr ? BindMasterSource() : CountParams() + 1);
}

std::int32_t TVORAXCache::CountParams() const {
  std::int32_t count = 0;
  bool quoted = false;
  for (const std::string* text : {&dataset_->SelectFrom(), &dataset_->WhereClause()}) {
    for (const char c : *text) {
      if (c == '\'') {
        quoted = !quoted;
      } else if (c == '?' && !quoted) {
        ++count;
      }
    }
  }
  return count;
}

void TVORAXCache::InitPrimaryKey(std::int32_t RelocateKeyNumber) {
  TVORAXDataset& dataset = *dataset_;
  const std::string& component = dataset.Name();
  if (!dataset.PrimaryKey.empty()) {
    const TVORAXField* key = dataset.FindField(dataset.PrimaryKey);
    if (key == nullptr) RaiseFieldNotFound(component, dataset.PrimaryKey, "TVORAXCache.InitItems>1", component);
    pkIndex_ = key->FieldIndex();
  }
  const TVORAXDatasetOptions options = dataset.Options();
  if (options.Contains(dsoInsertable)) {
    TVORAXCacheItem& key = Items(pkIndex_);
    switch (key.BufferType()) {
      case 1:
      case 4:
      case -11:
        // A character key also keeps the terminator the relocation's text needs.
        pkBuffer_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(key.ColumnSize() + 1));
        break;
      case 5: RefuseKeyType("Smallint primary key", 2, component);
      case 6: RefuseKeyType("Float primary key", 3, component);
      case 8: RefuseKeyType("Double  primary key", 4, component);
      case 11: RefuseKeyType("Timestamp primary key", 5, component);
      case -2: RefuseKeyType("Binary primary key", 6, component);
      default:
        RaiseVORAXErrorFmt(VORAX_ERR_UNSUPPORTED_DATA_TYPE, VORAXMessage(VORAX_ERR_UNSUPPORTED_DATA_TYPE),
                           std::to_string(key.BufferType()) + "/InitItems", "TVORAXCache.InitItems>7", component);
    }
    if (SQLHSTMT relocate = dataset.RelocateStatement(); relocate != SQL_NULL_HSTMT && dataset.RelocatePrepared()) {
      CheckVORAXResult(
          htStatement, &relocate,
          VORAXBindParameter(&relocate, static_cast<std::int16_t>(RelocateKeyNumber), SQL_PARAM_INPUT, key.BufferType(),
                             key.BufferType(), static_cast<std::uint32_t>(key.ColumnSize()), 0, pkBuffer_.get(),
                             key.ColumnSize(), &PKLength, 0),
          "TVORAXCache.InitItems>8", component);
    }
  }
  const auto bindKey = [&](SQLHSTMT statement, std::int32_t number, const char* caller) {
    TVORAXCacheItem& key = Items(pkIndex_);
    CheckVORAXResult(
        htStatement, &statement,
        VORAXBindParameter(&statement, static_cast<std::int16_t>(number), SQL_PARAM_INPUT, key.BufferType(),
                           key.BufferType(), static_cast<std::uint32_t>(key.ColumnSize()), 0, key.Value(),
                           key.ColumnSize(), &key.Indicator, 1),
        caller, component);
  };
  if (options.Contains(dsoUpdatable) && dataset.UpdateStatement() != SQL_NULL_HSTMT) {
    TVORAXCacheItem& key = Items(pkIndex_);
    editKey_ = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(key.BufferSize()));
    SQLHSTMT update = dataset.UpdateStatement();
    CheckVORAXResult(
        htStatement, &update,
        VORAXBindParameter(&update, static_cast<std::int16_t>(dataset.UpdateKeyParam()), SQL_PARAM_INPUT,
                           key.BufferType(), key.BufferType(), static_cast<std::uint32_t>(key.ColumnSize()), 0,
                           editKey_.get(), key.ColumnSize(), &editKeyLength_, 1),
        "TVORAXCache.InitItems>9", component);
  }
  if (options.Contains(dsoDeletable) && dataset.DeleteStatement() != SQL_NULL_HSTMT) {
    bindKey(dataset.DeleteStatement(), 1, "TVORAXCache.InitItems>10");
  }
}

}  // namespace vorax
