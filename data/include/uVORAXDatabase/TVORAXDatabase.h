// TVORAXDatabase: the connection component. It owns one ODBC environment and one connection,
// both made and freed through the access library; connects to the data source AliasName with
// the further items of Params; applies the isolation level and the current catalog; and keeps
// the datasets attached to it, which it resets when it closes or switches catalog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VoraxOdbc.h"
#include "rtl/Component.h"
#include "rtl/Strings.h"

namespace vorax {

class TVORAXDataset;
class TVORAXDatabase;

using TVORAXDatabaseNotifyEvent = std::function<void(TVORAXDatabase* Database)>;

enum TVORAXTransIsolation : std::uint8_t {
  tiReadUncommitted,
  tiReadCommitted,
  tiRepeatableRead,
  tiSerializable,
};

class TVORAXDatabase : public rtl::TComponent {
 public:
  // Creates the environment and the connection, with autocommit on and read-committed
  // isolation; a failure raises EVORAXError and leaves nothing behind.
  explicit TVORAXDatabase(rtl::TComponent* AOwner);
  ~TVORAXDatabase() override;

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // BeforeOpen fires always; an open connection stays as it is and AfterOpen does not fire.
  void Open();
  // Close: InternalClose(1).
  void Close();
  // Commits every connection of the environment, then switches autocommit on again.
  void CommitTransaction();

  // Called by the dataset when its Database is set and when it is destroyed.
  void RegisterDataset(TVORAXDataset* Dataset);
  void UnregisterDataset(TVORAXDataset* Dataset);
  const std::vector<TVORAXDataset*>& Datasets() const { return datasets_; }

  // The databases the login can switch to, in the server's order, read on a temporary second
  // connection; -70004 while closed.
  void GetCatalogs(rtl::TStrings* List);
  // GetCatalogs' work; clears List itself.
  void GetCatalogList(rtl::TStrings* List);
  // The user and system tables of the current catalog (of the login's default database when
  // CurrentCatalog is empty), by name, read on a temporary second connection; -70004 while
  // closed.
  void GetTableNames(rtl::TStrings* List);

  // Mode 1 from Close, 2 from the destructor, which also frees the attached datasets and goes
  // on releasing whatever fails.
  void InternalClose(int Mode);

  const std::string& AliasName() const { return aliasName_; }
  void SetAliasName(const std::string& Value);
  bool GetConnected() const { return connState_ != 0; }
  void SetConnected(bool Value);
  const std::string& CurrentCatalog() const { return currentCatalog_; }
  void SetCurrentCatalog(const std::string& Value);
  const std::string& VORAXFile() const { return voraxFile_; }
  void SetVORAXFile(const std::string& Value);
  rtl::TStrings* Params() const { return params_.get(); }
  void SetParams(const rtl::TStrings* Value);
  TVORAXTransIsolation TransIsolation() const { return transIsolation_; }
  void SetTransIsolation(TVORAXTransIsolation Value);

  SQLHENV EnvironmentHandle() const { return environmentHandle_; }
  // The datasets create their statements on this handle, through its address.
  SQLHDBC& ConnectionHandle() { return connectionHandle_; }

  // Set while the catalog listing switches the catalog of a temporary connection: switching
  // then leaves the attached datasets alone.
  bool CatalogScan = false;

  TVORAXDatabaseNotifyEvent BeforeOpen;
  TVORAXDatabaseNotifyEvent AfterOpen;
  TVORAXDatabaseNotifyEvent BeforeClose;
  TVORAXDatabaseNotifyEvent AfterClose;

 protected:
  void Loaded() override;
  virtual void DoBeforeOpen();
  virtual void DoAfterOpen();
  virtual void DoBeforeClose();
  virtual void DoAfterClose();

 private:
  // What closing and a catalog switch do to every attached dataset, first to last.
  void ResetDatasets();
  // InternalClose(2): closes and frees the attached datasets and disconnects, going on past
  // every failure.
  void ReleaseConnection() noexcept;
  void FreeHandles() noexcept;
  void CheckClosed(const char* Caller) const;

  std::string aliasName_;
  std::uint8_t connState_ = 0;
  bool streamedConnected_ = false;
  SQLHENV environmentHandle_ = SQL_NULL_HENV;
  SQLHDBC connectionHandle_ = SQL_NULL_HDBC;
  std::unique_ptr<rtl::TStringList> params_;
  TVORAXTransIsolation transIsolation_ = tiReadUncommitted;
  std::string currentCatalog_;
  std::string voraxFile_;
  std::vector<TVORAXDataset*> datasets_;
};

}  // namespace vorax
