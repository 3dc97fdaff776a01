#include "uVORAXDatabase/TVORAXDatabase.h"

#include <string.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "HexText.h"
#include "rtl/ClassBuilder.h"
#include "uVORAXConsts.h"
#include "uVORAXDatabase/ConnectionText.h"
#include "uVORAXDatabase/TVORAXDataset.h"
#include "uVORAXDatabase/VORAXErrors.h"

namespace rtl {
template <>
const TEnumInfo& EnumInfo<vorax::TVORAXTransIsolation>() {
  static const TEnumInfo info("TVORAXTransIsolation",
                              {"tiReadUncommitted", "tiReadCommitted", "tiRepeatableRead", "tiSerializable"});
  return info;
}
}  // namespace rtl

namespace vorax {
namespace {

SQLPOINTER IntegerAttribute(std::uintptr_t value) { return reinterpret_cast<SQLPOINTER>(value); }

// SQL_ATTR_TXN_ISOLATION values of the isolation levels.
std::uintptr_t IsolationAttribute(TVORAXTransIsolation level) {
  switch (level) {
    case tiReadUncommitted: return SQL_TXN_READ_UNCOMMITTED;
    case tiReadCommitted: return SQL_TXN_READ_COMMITTED;
    case tiRepeatableRead: return SQL_TXN_REPEATABLE_READ;
    case tiSerializable: return SQL_TXN_SERIALIZABLE;
  }
  return SQL_TXN_READ_COMMITTED;
}

// The connection text holds the password: nothing of it stays in memory after use.
void Wipe(std::string& text) {
  explicit_bzero(text.data(), text.size());
  text.clear();
}
void Wipe(std::vector<char>& buffer) { explicit_bzero(buffer.data(), buffer.size()); }

}  // namespace

const rtl::TClassInfo& TVORAXDatabase::StaticClass() {
  using T = TVORAXDatabase;
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<T, rtl::TComponent>("TVORAXDatabase")
          .Property("AliasName", &T::AliasName, &T::SetAliasName)
          .Property("Connected", &T::GetConnected, &T::SetConnected)
          .Property("CurrentCatalog", &T::CurrentCatalog, &T::SetCurrentCatalog)
          .Property("VORAXFile", &T::VORAXFile, &T::SetVORAXFile)
          .Property("Params", &T::Params, nullptr)
          .Property("TransIsolation", &T::TransIsolation, &T::SetTransIsolation, tiReadCommitted)
          .Property("BeforeOpen", &T::BeforeOpen, &T::BeforeOpen)
          .Property("AfterOpen", &T::AfterOpen, &T::AfterOpen)
          .Property("BeforeClose", &T::BeforeClose, &T::BeforeClose)
          .Property("AfterClose", &T::AfterClose, &T::AfterClose)
          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXDatabase::ClassType() const { return StaticClass(); }

TVORAXDatabase::TVORAXDatabase(rtl::TComponent* AOwner) : TComponent(AOwner) {
  try {
    CheckVORAXResult(htEnvironment, &environmentHandle_, VORAXCreateEnvironment(&environmentHandle_),
                     "TVORAXDatabase.Create>1", Name());
    CheckVORAXResult(htEnvironment, &environmentHandle_, VORAXCreateConnection(&environmentHandle_, &connectionHandle_),
                     "TVORAXDatabase.Create>2", Name());
    CheckVORAXResult(
        htConnection, &connectionHandle_,
        VORAXSetConnectionParameters(&connectionHandle_, SQL_ATTR_AUTOCOMMIT, IntegerAttribute(SQL_AUTOCOMMIT_ON)),
        "TVORAXDatabase.Create>3", Name());
    params_ = std::make_unique<rtl::TStringList>();
    SetTransIsolation(tiReadCommitted);
  } catch (...) {
    // No destructor runs for a half-made component: give back the handles made so far.
    FreeHandles();
    throw;
  }
}

TVORAXDatabase::~TVORAXDatabase() {
  if (GetConnected()) ReleaseConnection();
  // Datasets still attached to a connection that was not open stay alive, detached: they
  // must not reach the freed handles.
  for (TVORAXDataset* dataset : datasets_) dataset->database_ = nullptr;
  datasets_.clear();
  FreeHandles();
}

void TVORAXDatabase::FreeHandles() noexcept {
  if (connectionHandle_ != SQL_NULL_HDBC) {
    SQLHDBC handle = connectionHandle_;
    connectionHandle_ = SQL_NULL_HDBC;
    try {
      CheckVORAXResult(htConnection, &handle, VORAXFreeConnection(handle), "TVORAXDatabase.Destroy>1", Name());
    } catch (...) {
      LogHandledException(Name(), "TVORAXDatabase.Destroy>1");
    }
  }
  if (environmentHandle_ != SQL_NULL_HENV) {
    SQLHENV handle = environmentHandle_;
    environmentHandle_ = SQL_NULL_HENV;
    try {
      CheckVORAXResult(htEnvironment, &handle, VORAXFreeEnvironment(handle), "TVORAXDatabase.Destroy>2", Name());
    } catch (...) {
      LogHandledException(Name(), "TVORAXDatabase.Destroy>2");
    }
  }
}

void TVORAXDatabase::Open() {
  DoBeforeOpen();
  if (GetConnected()) return;
  if (aliasName_.empty())
    RaiseVORAXErrorFmt(VORAX_ERR_EMPTY_ALIAS, VORAXMessage(VORAX_ERR_EMPTY_ALIAS), Name(), "TVORAXDatabase.Open>1",
                       Name());

  std::string text = BuildConnectionText(aliasName_, *params_);
  std::vector<char> buffer(text.size() + 1);
  StrToBuf(buffer, text);
  Wipe(text);
  // The capacity travels as a 16-bit count; the driver writes back at most that much.
  auto capacity = static_cast<std::int16_t>(
      std::min<std::size_t>(buffer.size(), static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())));
  const ResultCode result = VORAXConnect(&connectionHandle_, buffer.data(), &capacity, nullptr);
  // The completed connection string that the driver wrote back holds the password too.
  Wipe(buffer);
  CheckVORAXResult(htConnection, &connectionHandle_, result, "TVORAXDatabase.Open>2", Name());

  connState_ = 1;
  DoAfterOpen();
}

void TVORAXDatabase::Close() { InternalClose(1); }

void TVORAXDatabase::ResetDatasets() {
  for (std::size_t i = 0; i < datasets_.size(); ++i) {
    TVORAXDataset* dataset = datasets_[i];
    if (dataset->GetActive()) dataset->Close();
    dataset->DestroyCache();
    dataset->DestroyFields();
    dataset->DestroyStatement();
  }
}

void TVORAXDatabase::InternalClose(int Mode) {
  if (Mode == 2) {
    ReleaseConnection();
    return;
  }
  DoBeforeClose();
  if (!GetConnected()) return;
  ResetDatasets();
  CheckVORAXResult(htConnection, &connectionHandle_, VORAXDisconnect(connectionHandle_),
                   "TVORAXDatabase.InternalClose>1", Name());
  connState_ = 0;
  DoAfterClose();
}

void TVORAXDatabase::ReleaseConnection() noexcept {
  // Every step runs whatever the one before it raised; each failure is in the error log.
  const auto guarded = [this](const char* caller, const auto& step) {
    try {
      step();
    } catch (...) {
      LogHandledException(Name(), caller);
    }
  };
  guarded("TVORAXDatabase.InternalClose", [this] { DoBeforeClose(); });
  if (!GetConnected()) return;
  for (TVORAXDataset* dataset : datasets_) {
    if (dataset->GetActive()) guarded("TVORAXDatabase.InternalClose", [dataset] { dataset->Close(); });
    guarded("TVORAXDatabase.InternalClose", [dataset] {
      dataset->DestroyCache();
      dataset->DestroyFields();
    });
    dataset->ReleaseStatements();
  }
  while (!datasets_.empty()) delete datasets_.back();  // each leaves the list as it goes
  guarded("TVORAXDatabase.InternalClose>1", [this] {
    CheckVORAXResult(htConnection, &connectionHandle_, VORAXDisconnect(connectionHandle_),
                     "TVORAXDatabase.InternalClose>1", Name());
  });
  connState_ = 0;
  guarded("TVORAXDatabase.InternalClose", [this] { DoAfterClose(); });
}

void TVORAXDatabase::SetConnected(bool Value) {
  if (ComponentState().Contains(rtl::csLoading)) {
    streamedConnected_ = Value;
    return;
  }
  if (Value == GetConnected()) return;
  if (Value) {
    Open();
  } else {
    Close();
  }
}

void TVORAXDatabase::Loaded() {
  TComponent::Loaded();
  if (streamedConnected_) Open();
}

void TVORAXDatabase::CheckClosed(const char* Caller) const {
  if (GetConnected())
    RaiseVORAXErrorFmt(VORAX_ERR_DATABASE_OPEN, VORAXMessage(VORAX_ERR_DATABASE_OPEN), Name(), Caller, Name());
}

void TVORAXDatabase::SetParams(const rtl::TStrings* Value) {
  CheckClosed("TVORAXDatabase.SetParams>1");
  if (Value == params_.get()) return;
  if (Value == nullptr) {
    params_->Clear();
  } else {
    params_->Assign(*Value);
  }
}

void TVORAXDatabase::SetAliasName(const std::string& Value) {
  CheckClosed("TVORAXDatabase.SetAliasName>1");
  if (Value != aliasName_) aliasName_ = Value;
}

void TVORAXDatabase::SetVORAXFile(const std::string& Value) {
  CheckClosed("TVORAXDatabase.SetVORAXFile>1");
  if (Value != voraxFile_) voraxFile_ = Value;
}

void TVORAXDatabase::SetTransIsolation(TVORAXTransIsolation Value) {
  if (Value == transIsolation_) return;
  CheckVORAXResult(htConnection, &connectionHandle_,
                   VORAXSetConnectionParameters(&connectionHandle_, SQL_ATTR_TXN_ISOLATION,
                                                IntegerAttribute(IsolationAttribute(Value))),
                   "TVORAXDatabase.SetTransIsolation>1", Name());
  transIsolation_ = Value;
}

void TVORAXDatabase::SetCurrentCatalog(const std::string& Value) {
  if (Value == currentCatalog_) return;
  currentCatalog_ = Value;
  std::vector<char> catalog(Value.begin(), Value.end());
  catalog.push_back('\0');
  CheckVORAXResult(htConnection, &connectionHandle_,
                   VORAXSetConnectionParameters(&connectionHandle_, SQL_ATTR_CURRENT_CATALOG, catalog.data()),
                   "TVORAXDatabase.SetCurrentCatalog>1", Name());
  if (!CatalogScan) ResetDatasets();
}

void TVORAXDatabase::CommitTransaction() {
  if (!GetConnected()) {
    RaiseVORAXErrorFmt(VORAX_ERR_DATABASE_CLOSED, VORAXMessage(VORAX_ERR_DATABASE_CLOSED), Name(),
                       "TVORAXDatabase.CommitTransaction>3", Name());
  }
  CheckVORAXResult(htEnvironment, &environmentHandle_, VORAXCommit(htEnvironment, &environmentHandle_),
                   "TVORAXDatabase.CommitTransaction>1", Name());
  CheckVORAXResult(
      htConnection, &connectionHandle_,
      VORAXSetConnectionParameters(&connectionHandle_, SQL_ATTR_AUTOCOMMIT, IntegerAttribute(SQL_AUTOCOMMIT_ON)),
      "TVORAXDatabase.CommitTransaction>2", Name());
}

void TVORAXDatabase::RegisterDataset(TVORAXDataset* Dataset) {
  if (std::find(datasets_.begin(), datasets_.end(), Dataset) == datasets_.end()) datasets_.push_back(Dataset);
}

void TVORAXDatabase::UnregisterDataset(TVORAXDataset* Dataset) { std::erase(datasets_, Dataset); }

void TVORAXDatabase::DoBeforeOpen() {
  if (BeforeOpen) BeforeOpen(this);
}
void TVORAXDatabase::DoAfterOpen() {
  if (AfterOpen) AfterOpen(this);
}
void TVORAXDatabase::DoBeforeClose() {
  if (BeforeClose) BeforeClose(this);
}
void TVORAXDatabase::DoAfterClose() {
  if (AfterClose) AfterClose(this);
}

}  // namespace vorax
