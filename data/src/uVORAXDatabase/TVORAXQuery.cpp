#include "uVORAXDatabase/TVORAXQuery.h"

#include "cipher/TCipherManager.h"
#include "rtl/ClassBuilder.h"
#include "rtl/ClassRegistry.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXIntegerField.h"
#include "uVORAXDatabase/TVORAXSQL.h"

namespace vorax {

const rtl::TClassInfo& TVORAXQuery::StaticClass() {
  using T = TVORAXQuery;
  static const rtl::TClassInfo info =
      rtl::TClassBuilder<T, TVORAXDataset>("TVORAXQuery")
          .Property("AutoEdit", &T::AutoEdit, &T::AutoEdit)
          .Property("AutoOpen", &T::AutoOpen, &T::AutoOpen)
          .Property("Cached", &T::Cached, &T::SetCached, true)
          .Property("CacheSize", &T::CacheSize, &T::SetCacheSize, 20)
          .Property("CursorType", &T::CursorType, &T::SetCursorType, ctDynamic)
          .Property("CipherManager", &T::CipherManager, &T::SetCipherManager)
          .Property("Database", &T::Database, &T::SetDatabase)
          .Property("IniKomponens", &T::IniKomponens, &T::SetIniKomponens)
          .Property("LocateAfterInsert", &T::LocateAfterInsert, &T::LocateAfterInsert, true)
          .Property("MasterSource", &T::MasterSource, &T::SetMasterSource)
          .Property("MasterField", &T::MasterField, &T::SetMasterField)
          .Property("DetailField", &T::DetailField, &T::SetDetailField)
          .Property("Options", &T::Options, &T::SetOptions,
                    TVORAXDatasetOptions{dsoSearchable, dsoInsertable, dsoDeletable, dsoUpdatable})
          .Property("PrimaryKey", &T::PrimaryKey, &T::PrimaryKey)
          .Property("SearchField", &T::SearchField, &T::SetSearchField)
          .Property("SearchDirection", &T::SearchDirection, &T::SetSearchDirection)
          .Property("SQL", &T::SQL, nullptr)
          .Property("ReadOnly", &T::ReadOnly, &T::ReadOnly)
          .Property("RowCount", &T::RowCount, nullptr)
          .Property("OnNewRecord", &T::OnNewRecord, &T::OnNewRecord)
          .Property("OnDeleteRecord", &T::OnDeleteRecord, &T::OnDeleteRecord)
          .Property("OnStateChange", &T::OnStateChange, &T::OnStateChange)
          .Property("OnDataChange", &T::OnDataChange, &T::OnDataChange)
          .Property("BeforeOpen", &T::BeforeOpen, &T::BeforeOpen)
          .Property("AfterOpen", &T::AfterOpen, &T::AfterOpen)
          .Property("BeforeClose", &T::BeforeClose, &T::BeforeClose)
          .Property("AfterClose", &T::AfterClose, &T::AfterClose)
          .Property("BeforeScroll", &T::BeforeScroll, &T::BeforeScroll)
          .Property("AfterScroll", &T::AfterScroll, &T::AfterScroll)
          .Property("BeforeEdit", &T::BeforeEdit, &T::BeforeEdit)
          .Property("AfterEdit", &T::AfterEdit, &T::AfterEdit)
          .Property("BeforeInsert", &T::BeforeInsert, &T::BeforeInsert)
          .Property("AfterInsert", &T::AfterInsert, &T::AfterInsert)
          .Property("BeforePost", &T::BeforePost, &T::BeforePost)
          .Property("AfterPost", &T::AfterPost, &T::AfterPost)
          .Property("BeforeCancel", &T::BeforeCancel, &T::BeforeCancel)
          .Property("AfterCancel", &T::AfterCancel, &T::AfterCancel)
          .Property("BeforeDelete", &T::BeforeDelete, &T::BeforeDelete)
          .Property("AfterDelete", &T::AfterDelete, &T::AfterDelete)
          .Build();
  return info;
}

const rtl::TClassInfo& TVORAXQuery::ClassType() const { return StaticClass(); }

void InitializeVORAXDatabase() {
  rtl::RegisterClasses({&TVORAXIntegerField::StaticClass(), &TVORAXQuery::StaticClass()});
}

}  // namespace vorax
