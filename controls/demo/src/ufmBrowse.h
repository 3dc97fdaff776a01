// TfmBrowse: the browse demo's window, read from its form resource: the articles of the demo's
// database in a grid, with a search edit, an order selector and a navigator above it and bound
// edits of the current article below it, all over one searchable, insertable query.
#pragma once

#include "controls/TVORAXEdit.h"
#include "controls/TVORAXGrid.h"
#include "controls/TVORAXIndexChange.h"
#include "controls/TVORAXNavigator.h"
#include "controls/TVORAXSearchEdit.h"
#include "uVORAXDatabase/TVORAXDatabase.h"
#include "uVORAXDatabase/TVORAXQuery.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

namespace vorax::browse {

class TfmBrowse : public vcl::TForm {
 public:
  explicit TfmBrowse(rtl::TComponent* AOwner) : TForm(AOwner) {}

  static const rtl::TClassInfo& StaticClass();
  const rtl::TClassInfo& ClassType() const override;

  // Logs in with the login's parameter lines and opens the articles.
  void OpenArticles(const std::vector<std::string>& Login);

  TVORAXDatabase* dbRaktar = nullptr;
  TVORAXQuery* qyCikk = nullptr;
  vcl::TLabel* lbKereses = nullptr;
  TVORAXSearchEdit* seKereso = nullptr;
  vcl::TLabel* lbSorrend = nullptr;
  TVORAXIndexChange* icSorrend = nullptr;
  TVORAXNavigator* nvCikk = nullptr;
  TVORAXGrid* grCikk = nullptr;
  vcl::TLabel* lbCikkszam = nullptr;
  TVORAXEdit* edCikkszam = nullptr;
  vcl::TLabel* lbMegnevezes = nullptr;
  TVORAXEdit* edMegnevezes = nullptr;
  vcl::TLabel* lbEgysegar = nullptr;
  TVORAXEdit* edEgysegar = nullptr;
  vcl::TLabel* lbFelvetel = nullptr;
  TVORAXEdit* edFelvetel = nullptr;
};

// Registers the window's form resource (compiled in from forms/ufmBrowse.dfm) and the classes
// it names.
void RegisterBrowseWindow();

}  // namespace vorax::browse
