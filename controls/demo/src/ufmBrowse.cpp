#include "ufmBrowse.h"

#include "controls/VORAXControls.h"
#include "rtl/ClassBuilder.h"
#include "uVORAXDatabase/TVORAXQuery.h"

namespace vorax::browse {

void RegisterFormResources();

const rtl::TClassInfo& TfmBrowse::StaticClass() {
  using T = TfmBrowse;
  static const rtl::TClassInfo info = rtl::TClassBuilder<T, vcl::TForm>("TfmBrowse")
                                          .Field("dbRaktar", &T::dbRaktar)
                                          .Field("qyCikk", &T::qyCikk)
                                          .Field("lbKereses", &T::lbKereses)
                                          .Field("seKereso", &T::seKereso)
                                          .Field("lbSorrend", &T::lbSorrend)
                                          .Field("icSorrend", &T::icSorrend)
                                          .Field("nvCikk", &T::nvCikk)
                                          .Field("grCikk", &T::grCikk)
                                          .Field("lbCikkszam", &T::lbCikkszam)
                                          .Field("edCikkszam", &T::edCikkszam)
                                          .Field("lbMegnevezes", &T::lbMegnevezes)
                                          .Field("edMegnevezes", &T::edMegnevezes)
                                          .Field("lbEgysegar", &T::lbEgysegar)
                                          .Field("edEgysegar", &T::edEgysegar)
                                          .Field("lbFelvetel", &T::lbFelvetel)
                                          .Field("edFelvetel", &T::edFelvetel)
                                          .Build();
  return info;
}

const rtl::TClassInfo& TfmBrowse::ClassType() const { return StaticClass(); }

void TfmBrowse::OpenArticles(const std::vector<std::string>& Login) {
  for (const std::string& line : Login) dbRaktar->Params()->Add(line);
  dbRaktar->Open();
  qyCikk->Open();
}

void RegisterBrowseWindow() {
  InitializeVORAXDatabase();
  InitializeVORAXControls();
  RegisterFormResources();
}

}  // namespace vorax::browse
