#include "uVORAXConsts.h"

#include <map>

#include "rtl/Cp1250.h"

namespace vorax {
namespace {

std::map<std::int32_t, std::string> BuildTable() {
  const std::pair<std::int32_t, const char*> utf8[] = {
      // Failed results of the access library.
      {-1, "Nem sikerült egy azonosító létrehozása"},
      {-2, "Azonosítatlan adatkapcsolati hiba"},
      {-3, "Az azonosító ismeretlen"},
      {-60004, "VORAX belső hiba"},
      {-60007, "Nem létező oszlopszám"},
      {-60008, "Nem megfelelő adattípus"},
      {-60009, "Nem megfelelő adathossz"},
      {-60010, "A cél nem lehet NULL mutató"},
      {-60012, "Nem létező SQL mondat"},
      {-60013, "A lekérdezésnek legalább végrehajtott státuszban kell lennie"},
      {-60015, "A lekérdezésnek legalább előkészített státuszban kell lennie"},
      {-70028, "Ismeretlen VORAX hibakód"},
      {-70037, "További adat szükséges"},
      {-80001, "Adatbázis integritás megsértés történt\rEredeti üzenet:"},
      {-80002, "Nem sikerült kapcsolódni az adatbázishoz!\rKérem ellenőrizze a felhasználói nevét és jelszavát!"},
      {-80003, "A kapcsolat az adatbáziskezelővel megszakadt!\rIndítsa újra a programot!"},
      {-80004, "Érvénytelen kurzor állapot"},
      // Faults the components and controls find themselves.
      {-70001, "Ez a művelet nem hajtható végre nyitott adatbázison. Adatbázis: %s"},
      {-70002, "Az adatforrás neve nem lehet üres. Adatbázis: %s"},
      {-70004, "Ez a művelet csak nyitott adatbázison hajtható végre. Adatbázis: %s"},
      {-70005, "'%s' mező nem érhető el mint %s típus"},
      {-70006, "Ez a művelet nem hajtható végre nyitott adathalmazon. Adathalmaz: %s"},
      {-70007, "Nincs megadva SQL mondat. Adathalmaz: %s"},
      {-70008, "A keresőmezőt kötelező megadni. Adathalmaz: %s"},
      {-70009, "Ez a lekérdezés nem alkalmas keresésre. Adathalmaz: %s"},
      {-70010, "FROM megadása kötelező. Adathalmaz: %s"},
      {-70012, "Elsődleges kulcs meghatározása kötelező. Adathalmaz: %s"},
      {-70013, "A mező nem található. Tábla: %s Mező: %s"},
      {-70014, "A mezőnév megadása kötelező. Adathalmaz: %s"},
      {-70015, "Ez a mezőnév már szerepel a listában. Mező: %s"},
      {-70016, "Ismeretlen adattípus. Adattípus: %s"},
      {-70017, "Nem támogatott adattípus: %s"},
      {-70018, "Túl hosszú a mező neve. Mezőhossz: %s"},
      {-70019, "Nem történt adatbázis hozzárendelés. Adathalmaz: %s"},
      {-70020, "Ez a művelet csak nyitott adathalmazon hajtható végre. Adathalmaz: %s"},
      {-70022, "A sor száma nagyobb, mint a gyorsítótár mérete"},
      {-70023, "Nincs megadva leíró fájl. Adathalmaz: %s"},
      {-70024, "A leírófájlban a mezők száma 0. Komponens: %s"},
      {-70025, "Nem történt adathalmaz hozzárendelés. Komponens: %s"},
      {-70026, "Az adathalmaz nincs szerkesztés módban. Adathalmaz: %s"},
      {-70027, "Sérült VORAX leírófájl: %s"},
      {-70029, "Érvénytelen GUID érték: %s"},
      {-70030, "Elsődleges kulcs értéke nem lehet üres"},
      {-70032, "Az adathalmaz már szerkesztés módban van. Adathalmaz: %s"},
      {-70033, "Ez az adathalmaz nem szerkeszthető. Adathalmaz: %s"},
      {-70034, "Ebbe az adathalmazba nem illeszthető új adat. Adathalmaz: %s"},
      {-70038, "Nem adhat meg keresőmezőt ehhez a lekérdezéshez. Adathalmaz: %s"},
      {-70039, "Még nem támogatott funkció. Keresd a frissítést! (%s)"},
      {-70040, "Nem megfelelő sorbarendezési irány: %s"},
      {-70041, "Kapcsolómező értéke üres. Adathalmaz: %s"},
      {-70042, "Főtábla azonosító értéke üres. Adathalmaz: %s"},
      {-70043, "A kapcsolódó mezők nem kompatibilisek. Adathalmaz: %s"},
      {-70048, "Ön nem jogosult ezen adatok megváltoztatására."},
      {-70050, "A megadott dátumot a rendszer nem tudja tárolni"},
      {-70051, "Érvénytelen dátum, vagy idő: %s"},
      {-70052, "A mező nem módosítható: %s"},
      {-70053, "Üres adathalmaz nem módosítható"},
      // The stored form of a text that a cipher manager made longer than its column.
      {-70054, "A kódolt érték nem fér el a mezőben: %s"},
      // An UPDATE that found its row no more (deleted or its key changed meanwhile).
      {-70055, "A módosítandó sor nem található. Adathalmaz: %s"},
      // A master that is the detail itself, closes a circle of masters, or has no row cache.
      {-70056, "Érvénytelen főtábla. Adathalmaz: %s"},
  };
  std::map<std::int32_t, std::string> table;
  for (const auto& [code, text] : utf8) table.emplace(code, rtl::W(text));
  return table;
}

}  // namespace

const std::string& VORAXMessage(std::int32_t code) {
  static const std::map<std::int32_t, std::string> table = BuildTable();
  return table.at(code);
}

}  // namespace vorax
