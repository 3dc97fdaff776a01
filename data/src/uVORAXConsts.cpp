/*
 * Maps VORAX error codes to their Hungarian message texts. The texts are written as a flat list of
 * code and UTF-8 text; BuildTable passes each through rtl::W and gathers them in a map, which
 * VORAXMessage creates at its first call and reads from then on. CheckVORAXResult and the
 * descriptor file reader take their texts from here before raising an error, so a code needs its
 * row here before it can be raised that way.
 */
#include "uVORAXConsts.h"

#include <map>

#include "rtl/Cp1250.h"

namespace vorax {
namespace {

std::map<std::int32_t, std::string> BuildTable() {
  // Each %s is a place for a value supplied where the error is raised, so the number and order of
  // places must match the callers: VORAX_ERR_FIELD_TYPE_ACCESS takes a field and then a type,
  // VORAX_ERR_DATABASE_OPEN a single value. A CR inside a text separates its lines. The text of
  // VORAX_ERR_INTEGRITY_VIOLATION ends in a colon because CheckVORAXResult appends a CR and the
  // diagnostic records to it.
  const std::pair<std::int32_t, const char*> utf8[] = {
      // Failed results of the access library.
      {VORAX_HANDLE_NOT_CREATED, "Nem sikerült egy azonosító létrehozása"},
      {VORAX_ERROR, "Azonosítatlan adatkapcsolati hiba"},
      {VORAX_INVALID_HANDLE, "Az azonosító ismeretlen"},
      {VORAX_ERR_INTERNAL, "VORAX belső hiba"},
      {VORAX_ERR_NO_SUCH_COLUMN, "Nem létező oszlopszám"},
      {VORAX_ERR_TYPE_MISMATCH, "Nem megfelelő adattípus"},
      {VORAX_ERR_LENGTH_MISMATCH, "Nem megfelelő adathossz"},
      {VORAX_ERR_NULL_TARGET, "A cél nem lehet NULL mutató"},
      {VORAX_ERR_NO_SUCH_STATEMENT, "Nem létező SQL mondat"},
      {VORAX_ERR_NOT_EXECUTED, "A lekérdezésnek legalább végrehajtott státuszban kell lennie"},
      {VORAX_ERR_NOT_PREPARED, "A lekérdezésnek legalább előkészített státuszban kell lennie"},
      {VORAX_ERR_UNKNOWN_RESULT, "Ismeretlen VORAX hibakód"},
      {VORAX_ERR_NEEDS_DATA, "További adat szükséges"},
      {VORAX_ERR_INTEGRITY_VIOLATION, "Adatbázis integritás megsértés történt\rEredeti üzenet:"},
      {VORAX_ERR_CONNECT_REFUSED,
       "Nem sikerült kapcsolódni az adatbázishoz!\rKérem ellenőrizze a felhasználói nevét és jelszavát!"},
      {VORAX_ERR_LINK_FAILURE, "A kapcsolat az adatbáziskezelővel megszakadt!\rIndítsa újra a programot!"},
      {VORAX_ERR_INVALID_CURSOR_STATE, "Érvénytelen kurzor állapot"},
      // Faults the components and controls find themselves.
      {VORAX_ERR_DATABASE_OPEN, "Ez a művelet nem hajtható végre nyitott adatbázison. Adatbázis: %s"},
      {VORAX_ERR_EMPTY_ALIAS, "Az adatforrás neve nem lehet üres. Adatbázis: %s"},
      {VORAX_ERR_DATABASE_CLOSED, "Ez a művelet csak nyitott adatbázison hajtható végre. Adatbázis: %s"},
      {VORAX_ERR_FIELD_TYPE_ACCESS, "'%s' mező nem érhető el mint %s típus"},
      {VORAX_ERR_DATASET_OPEN, "Ez a művelet nem hajtható végre nyitott adathalmazon. Adathalmaz: %s"},
      {VORAX_ERR_NO_SQL, "Nincs megadva SQL mondat. Adathalmaz: %s"},
      {VORAX_ERR_NO_SEARCH_FIELD, "A keresőmezőt kötelező megadni. Adathalmaz: %s"},
      {VORAX_ERR_NOT_SEARCHABLE, "Ez a lekérdezés nem alkalmas keresésre. Adathalmaz: %s"},
      {VORAX_ERR_NO_FROM, "FROM megadása kötelező. Adathalmaz: %s"},
      {VORAX_ERR_NO_PRIMARY_KEY, "Elsődleges kulcs meghatározása kötelező. Adathalmaz: %s"},
      {VORAX_ERR_FIELD_NOT_FOUND, "A mező nem található. Tábla: %s Mező: %s"},
      {VORAX_ERR_EMPTY_FIELD_NAME, "A mezőnév megadása kötelező. Adathalmaz: %s"},
      {VORAX_ERR_DUPLICATE_FIELD_NAME, "Ez a mezőnév már szerepel a listában. Mező: %s"},
      {VORAX_ERR_UNKNOWN_DATA_TYPE, "Ismeretlen adattípus. Adattípus: %s"},
      {VORAX_ERR_UNSUPPORTED_DATA_TYPE, "Nem támogatott adattípus: %s"},
      {VORAX_ERR_FIELD_NAME_TOO_LONG, "Túl hosszú a mező neve. Mezőhossz: %s"},
      {VORAX_ERR_NO_DATABASE, "Nem történt adatbázis hozzárendelés. Adathalmaz: %s"},
      {VORAX_ERR_DATASET_CLOSED, "Ez a művelet csak nyitott adathalmazon hajtható végre. Adathalmaz: %s"},
      {VORAX_ERR_ROW_BEYOND_CACHE, "A sor száma nagyobb, mint a gyorsítótár mérete"},
      {VORAX_ERR_NO_DESCRIPTOR_FILE, "Nincs megadva leíró fájl. Adathalmaz: %s"},
      {VORAX_ERR_NO_DESCRIPTOR_FIELDS, "A leírófájlban a mezők száma 0. Komponens: %s"},
      {VORAX_ERR_NO_DATASET, "Nem történt adathalmaz hozzárendelés. Komponens: %s"},
      {VORAX_ERR_NOT_EDITING, "Az adathalmaz nincs szerkesztés módban. Adathalmaz: %s"},
      {VORAX_ERR_DAMAGED_DESCRIPTOR_FILE, "Sérült VORAX leírófájl: %s"},
      {VORAX_ERR_INVALID_GUID, "Érvénytelen GUID érték: %s"},
      {VORAX_ERR_EMPTY_PRIMARY_KEY, "Elsődleges kulcs értéke nem lehet üres"},
      {VORAX_ERR_ALREADY_EDITING, "Az adathalmaz már szerkesztés módban van. Adathalmaz: %s"},
      {VORAX_ERR_NOT_UPDATABLE, "Ez az adathalmaz nem szerkeszthető. Adathalmaz: %s"},
      {VORAX_ERR_NOT_INSERTABLE, "Ebbe az adathalmazba nem illeszthető új adat. Adathalmaz: %s"},
      {VORAX_ERR_SEARCH_FIELD_REFUSED, "Nem adhat meg keresőmezőt ehhez a lekérdezéshez. Adathalmaz: %s"},
      {VORAX_ERR_NOT_SUPPORTED_YET, "Még nem támogatott funkció. Keresd a frissítést! (%s)"},
      {VORAX_ERR_BAD_SORT_DIRECTION, "Nem megfelelő sorbarendezési irány: %s"},
      {VORAX_ERR_NO_DETAIL_FIELD, "Kapcsolómező értéke üres. Adathalmaz: %s"},
      {VORAX_ERR_NO_MASTER_FIELD, "Főtábla azonosító értéke üres. Adathalmaz: %s"},
      {VORAX_ERR_INCOMPATIBLE_LINK, "A kapcsolódó mezők nem kompatibilisek. Adathalmaz: %s"},
      {VORAX_ERR_NOT_PERMITTED, "Ön nem jogosult ezen adatok megváltoztatására."},
      {VORAX_ERR_DATE_NOT_STORABLE, "A megadott dátumot a rendszer nem tudja tárolni"},
      {VORAX_ERR_INVALID_DATE_TIME, "Érvénytelen dátum, vagy idő: %s"},
      {VORAX_ERR_FIELD_READ_ONLY, "A mező nem módosítható: %s"},
      {VORAX_ERR_EMPTY_DATASET, "Üres adathalmaz nem módosítható"},
      // The stored form of a text that a cipher manager made longer than its column.
      {VORAX_ERR_ENCODED_TOO_LONG, "A kódolt érték nem fér el a mezőben: %s"},
      // An UPDATE that found its row no more (deleted or its key changed meanwhile).
      {VORAX_ERR_ROW_TO_UPDATE_GONE, "A módosítandó sor nem található. Adathalmaz: %s"},
      // A master that is the detail itself, closes a circle of masters, or has no row cache.
      {VORAX_ERR_INVALID_MASTER, "Érvénytelen főtábla. Adathalmaz: %s"},
  };
  std::map<std::int32_t, std::string> table;
  // The conversion runs once per text here, so lookups return finished strings. emplace keeps an
  // entry that is already there: if two rows had the same code, the first would win and the second
  // would vanish without an error.
  for (const auto& [code, text] : utf8) table.emplace(code, rtl::W(text));
  return table;
}

}  // namespace

// Returns the text with its %s places still unfilled. The reference points into the static table,
// which does not change once built, so it can be kept without a copy until the program's statics
// are destroyed.
const std::string& VORAXMessage(std::int32_t code) {
  // The language runs this initialisation once even when several threads arrive together, and
  // tries again at the next call if BuildTable throws. Since the map is const afterwards, reading
  // it needs no lock.
  static const std::map<std::int32_t, std::string> table = BuildTable();
  // A code without a row makes at() throw std::out_of_range, which would then replace the error
  // the caller meant to report. CheckVORAXResult looks up most failed results under their own
  // value, so a code added to CarriesDiagnostics needs a row too; VORAX_NEED_DATA is first
  // exchanged for VORAX_ERR_NEEDS_DATA, the code listed above.
  return table.at(code);
}

}  // namespace vorax
